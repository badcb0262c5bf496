// SPDX-License-Identifier: MIT
// The web build in a real browser: Debian's chromium, headless, driven by puppeteer-core. The page
// loads, the menu's pixels are the desktop build's, the first tutorial level is won by its stored
// solution, a death puts the run's score into a full table and its replay beside it (the replay of
// the entry that fell off removed), after a reload the table is read back from the browser's
// storage and shown and the run watched from it to the picture it ended on, the levels reached and
// a changed setting are stored (the tutorial then opens its practice page), a held finger walks
// the player, the fullscreen button fills the screen at a whole scale, and the page copes without
// IndexedDB and without WebAssembly. Screenshots of the page go to the artefact folder.
//
// Usage: node browser_test.js URL DESKTOP_MENU.png LEVELS_DIR ARTEFACT_DIR
// (NODE_PATH must reach puppeteer-core; MORVANE_SCORE_SCRAMBLE_KEY gives the build's score key, 165
// by default; CHROMIUM may name the browser, /usr/bin/chromium by default.)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {launchChromium, sleep, fail, canvasPixels, comparePixels, menuUp, hintPixels, hintShown, waitFor,
       press, countNear, saveShotsIn} = require('./page');

const [url, desktopMenuPng, levelsDir, artefacts] = process.argv.slice(2);
if (!artefacts) {
  console.error('usage: node browser_test.js URL DESKTOP_MENU.png LEVELS_DIR ARTEFACT_DIR');
  process.exit(2);
}
fs.mkdirSync(artefacts, {recursive: true});
saveShotsIn(artefacts);

const kScoreKey = Number(process.env.MORVANE_SCORE_SCRAMBLE_KEY || 165);

// The 8-bit RGB or RGBA, non-interlaced PNG that xwd_probe writes, as RGBA rows.
function readPng(file) {
  const bytes = fs.readFileSync(file);
  let pos = 8, width = 0, height = 0, channels = 0;
  const compressed = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos);
    const type = bytes.toString('latin1', pos + 4, pos + 8);
    const body = bytes.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) fail(`${file}: not a plain 8-bit PNG`);
      channels = body[9] === 2 ? 3 : 4;
    }
    if (type === 'IDAT') compressed.push(body);
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const rgba = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? row[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      row[i] = (row[i] + add) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let c = 0; c < 3; ++c) rgba[(y * width + x) * 4 + c] = row[x * channels + c];
      rgba[(y * width + x) * 4 + 3] = 255;
    }
    previous = row;
  }
  return {width, height, rgba};
}

// What the menu screen always shows, whatever the start: the menu picture with its texts, the HUD's
// top rows and its bottom strip with the corner button. (Player 0 waits on a random cell behind
// the menu; the grass around the picture may show it, or its head, in the top row's HUD.)
const kMenuAreas = [[40, 40, 240, 160], [0, 0, 320, 14], [0, 220, 320, 20]];

const newScoreShown = (s) => countNear(s, [255, 0, 0], 40, 100, 70, 60, 13) > 0;
const oldScoreShown = (s) => countNear(s, [0, 120, 230], 12, 100, 70, 60, 13) > 0 && !newScoreShown(s);

const kArrows = {U: 'ArrowUp', D: 'ArrowDown', L: 'ArrowLeft', R: 'ArrowRight'};
async function playMoves(page, file) {
  const moves = fs.readFileSync(path.join(levelsDir, file), 'utf8').trim();
  for (const move of moves) {
    if (!kArrows[move]) fail(`${file}: unknown move "${move}"`);
    await press(page, kArrows[move]);
  }
  return moves.length;
}

// A level starts with its hint; play begins once the get-ready banner and its hint are gone and
// "GO" has shown for 0.3 s. (Steel blocks have near-white edges too: the hint has gone when that
// many white pixels fewer are left.)
// The HUD's "Level: N" at the bottom left, to tell one level from the next.
const levelShown = (s) => {
  const rows = [];
  for (let y = 222; y < 238; ++y) rows.push(s.rgba.subarray((y * s.width + 50) * 4, (y * s.width + 110) * 4).toString('hex'));
  return rows.join('');
};
let lastLevelShown = '';

async function startLevel(page, name) {
  const ready = await waitFor(page, `${name}: its hint did not appear`, 10, hintShown);
  if (levelShown(ready) === lastLevelShown) fail(`${name}: the HUD still shows the level before`);
  lastLevelShown = levelShown(ready);
  const withHint = hintPixels(ready);
  await waitFor(page, `${name}: the get-ready screen did not end`, 20, (s) => hintPixels(s) < withHint - 100);
  await sleep(600);
}

// A file as the browser's storage holds it (web/storage.js), as bytes; null when none is stored.
// Read in page, which may be any page of the profile (the storage is shared).
async function storedBytes(page, name) {
  return page.evaluate((name) => new Promise((resolve) => {
    const request = indexedDB.open('/saves');
    // No database yet: nothing stored, and none is made here.
    request.onupgradeneeded = () => request.transaction.abort();
    request.onerror = () => resolve(null);
    request.onsuccess = () => {
      const db = request.result;
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/saves/' + name);
      get.onsuccess = () => resolve(get.result && get.result.contents ? Array.from(get.result.contents) : null);
      get.onerror = () => resolve(null);
      get.transaction.oncomplete = () => db.close();
    };
  }), name);
}

async function storedText(page, name) {
  const bytes = await storedBytes(page, name);
  return bytes ? Buffer.from(bytes).toString('latin1') : '';
}

// The score table as the browser's storage holds it: [life, level, score] rows, best first.
async function storedScores(page) {
  const bytes = await storedBytes(page, 'highscores.dat');
  if (!bytes) return null;
  const numbers = String.fromCharCode(...bytes.map((b) => b ^ kScoreKey)).trim().split(/\s+/).map(Number);
  const rows = [];
  for (let i = 0; i + 2 < numbers.length; i += 3) rows.push(numbers.slice(i, i + 3));
  return rows;
}

// Stores files as web/storage.js does, from a page of the site that is not the game's (before the
// game's first start): name -> bytes.
async function storeFiles(page, files) {
  await page.goto(url + 'manifest.webmanifest');
  await page.evaluate((files) => new Promise((resolve, reject) => {
    const request = indexedDB.open('/saves', 21);
    request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    request.onerror = () => reject(new Error('cannot open the storage'));
    request.onsuccess = () => {
      const transaction = request.result.transaction('FILE_DATA', 'readwrite');
      for (const [name, bytes] of Object.entries(files))
        transaction.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33206, contents: new Uint8Array(bytes), version: 1},
                                                 '/saves/' + name);
      transaction.oncomplete = () => { request.result.close(); resolve(); };
    };
  }), Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, Array.from(bytes)])));
}

// A full table of low scores whose last entry kept a replay: the run played below takes the first
// place and that entry falls off, its replay with it.
const kLowScores = Array.from({length: 20}, (_, i) => [5, 1, 20 - i]);
const kFallingReplay = 'replays/run-7.mvr';
const kFullTable = {
  'highscores.dat': Buffer.from(kLowScores.map((e) => e.join(' ') + ' ').join(''), 'latin1').map((b) => b ^ kScoreKey),
  'replays/index.txt': Buffer.from('19 1 1 5 run-7.mvr\n'),
  [kFallingReplay]: Buffer.from('MVRP'),
};

// The band at the bottom of a watched replay: black, with its white "Replay 1x" line.
const bandShown = (s) => countNear(s, [0, 0, 0], 8, 96, 222, 128, 16) > 1200 && countNear(s, [255, 255, 255], 40, 96, 222, 128, 16) > 30;
// Everything but the bottom strip, where the band is drawn over the HUD.
const kAboveBand = [[0, 0, 320, 220]];

// The picture once it has stood still for half a second.
async function stillPicture(page, what, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = await canvasPixels(page), still = 0;
  while (still < 5) {
    if (Date.now() > end) fail(`${what} did not stand still`);
    await sleep(100);
    const shot = await canvasPixels(page);
    still = comparePixels(shot, last, kAboveBand).count === 0 ? still + 1 : 0;
    last = shot;
  }
  return last;
}

// A tab the player looks at: the browser slows the timers of the others.
async function openPage(page) {
  await page.bringToFront();
  await page.goto(url, {waitUntil: 'load'});
  return waitFor(page, 'the menu did not come up after the splash', 20, menuUp);
}

// Keys from the menu: New Game -> the tutorial pack (its level 1 counts as reached and is stored
// in "progress.txt"); Settings -> Sound, toggled (stored in "settings.txt"); Settings -> the
// colour-blind labels, toggled.
const kReachPack = ['Enter', 'ArrowDown', 'Enter'];
const kToggleSound = ['ArrowDown', 'Enter', 'Enter'];
const kToggleLabels = ['ArrowDown', 'Enter', 'ArrowDown', 'Enter'];

async function pressAll(page, keys) {
  await page.bringToFront();
  for (const key of keys) await press(page, key);
}

async function expectStored(page, what, name, pattern) {
  let text = '';
  for (let i = 0; i < 30; ++i, await sleep(100)) {
    text = await storedText(page, name);
    if (pattern.test(text)) return;
  }
  fail(`${what}: the stored ${name} is "${text}"`);
}

// Two tabs on one profile (a fresh one, empty storage), as a player opens them.
async function twoTabs(browser, problems) {
  const watch = (page, label) => page.on('pageerror', (error) => problems.push(`page error (${label}): ${error.message}`));
  const waitingSays = (page) => page.$eval('#message', (e) => e.textContent).catch(() => '');

  // One tab plays at a time: B waits, saying so, while A reaches a pack level; once A is closed B
  // starts with what A stored and toggles Sound; a fresh visit holds both files.
  let profile = await browser.createBrowserContext();
  const a = await profile.newPage();
  watch(a, 'tab A');
  await openPage(a);
  const b = await profile.newPage();
  watch(b, 'tab B');
  await b.goto(url, {waitUntil: 'load'});
  for (let i = 0; i < 50 && !/another tab/.test(await waitingSays(b)); ++i) await sleep(100);
  if (!/another tab/.test(await waitingSays(b))) fail(`the second tab says "${await waitingSays(b)}"`);
  await b.screenshot({path: path.join(artefacts, 'second-tab-waits.png')});
  await pressAll(a, kReachPack);
  await expectStored(a, 'tab A reached the pack', 'progress.txt', /^Tutorial 1$/m);
  await a.close();
  await waitFor(b, 'the waiting tab did not start once the first was closed', 20, menuUp);
  if (!(await b.$eval('#overlay', (e) => e.hidden))) fail('the waiting tab still shows its message');
  await pressAll(b, kToggleSound);
  await expectStored(b, 'tab B toggled Sound', 'settings.txt', /^sound off$/m);
  await b.close();
  const visit = await profile.newPage();
  await openPage(visit);
  await expectStored(visit, 'a fresh visit', 'progress.txt', /^Tutorial 1$/m);
  await expectStored(visit, 'a fresh visit', 'settings.txt', /^sound off$/m);
  const loaded = await visit.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/game/progress.txt')));
  if (!/^Tutorial 1$/m.test(loaded)) fail(`a fresh visit read the progress "${loaded}"`);
  await visit.close();
  console.log('two tabs: the second waits and says so, then starts with the first one\'s files; both kept');

  // A failed first load (the browser's storage errs on the first opening, and works again later)
  // never leads to losing a file: the tab plays with the defaults and stores nothing, and a reload
  // finds every file as it was.
  const failing = await profile.newPage();
  watch(failing, 'failed load');
  await failing.evaluateOnNewDocument(() => {
    const open = IDBFactory.prototype.open;
    let first = true;
    IDBFactory.prototype.open = function (...args) {
      if (!first) return open.apply(this, args);
      first = false;
      const request = {};
      setTimeout(() => request.onerror && request.onerror(new Event('error')), 0);
      return request;
    };
  });
  await openPage(failing);
  await pressAll(failing, kToggleLabels);
  await pressAll(failing, ['Escape', 'Escape', 'Escape']);
  await failing.close();
  const reload = await profile.newPage();
  await openPage(reload);
  await expectStored(reload, 'after a failed load', 'settings.txt', /^sound off\ncolour-blind off$/m);
  await expectStored(reload, 'after a failed load', 'progress.txt', /^Tutorial 1$/m);
  await reload.close();
  await profile.close();
  console.log('failed load: nothing stored by that tab; a reload keeps every file');

  // Without Web Locks both tabs play at once. Each stores only the file it saved; a save over a
  // file the other tab stored since this one read it is refused, and the newer file kept.
  profile = await browser.createBrowserContext();
  const noLocks = () => { delete Navigator.prototype.locks; };
  const c = await profile.newPage(), d = await profile.newPage();
  for (const [page, label] of [[c, 'tab C'], [d, 'tab D']]) {
    watch(page, label);
    await page.evaluateOnNewDocument(noLocks);
    await openPage(page);
  }
  await pressAll(c, kReachPack);
  await expectStored(c, 'tab C reached the pack', 'progress.txt', /^Tutorial 1$/m);
  await pressAll(d, kToggleSound);
  await expectStored(d, 'tab D toggled Sound', 'settings.txt', /^sound off\ncolour-blind off$/m);
  await expectStored(d, 'tab D saved only its settings', 'progress.txt', /^Tutorial 1$/m);
  await pressAll(d, ['ArrowDown', 'Enter']);
  await expectStored(d, 'tab D saves over its own file', 'settings.txt', /^sound off\ncolour-blind on$/m);
  // D's progress (the Challenge pack reached, over the empty table it read) and C's settings
  // (Sound toggled over the defaults it read) are both older than the stored files.
  await pressAll(d, ['ArrowDown', 'ArrowDown', 'Enter', 'ArrowUp', 'Enter', 'ArrowDown', 'ArrowDown', 'Enter']);
  await pressAll(c, ['Escape', 'Enter', 'Enter']);
  await sleep(1000);
  const ownFile = (page, name) => page.evaluate((name) => new TextDecoder().decode(Module.FS.readFile('/game/' + name)), name);
  if (!/^Challenge 1$/m.test(await ownFile(d, 'progress.txt'))) fail('tab D did not save its progress');
  if (!/^sound off\ncolour-blind off$/m.test(await ownFile(c, 'settings.txt'))) fail('tab C did not save its settings');
  const progress = await storedText(d, 'progress.txt');
  if (!/^Tutorial 1$/m.test(progress) || /Challenge/.test(progress)) fail(`tab D's stale progress was stored: "${progress}"`);
  await expectStored(c, 'tab C\'s stale settings', 'settings.txt', /^sound off\ncolour-blind on$/m);
  await c.screenshot({path: path.join(artefacts, 'no-locks-tab-c.png')});
  await d.screenshot({path: path.join(artefacts, 'no-locks-tab-d.png')});
  await c.close();
  await d.close();
  await profile.close();
  console.log('no Web Locks: each tab stores only its own file; a stale save is refused');
}

async function main() {
  const browser = await launchChromium(['--autoplay-policy=no-user-gesture-required', '--window-size=1000,800']);
  const problems = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1000, height: 800, hasTouch: true});
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error' && !/favicon/.test(message.text()) && !/Failed to load resource/.test(message.text()))
        problems.push(`console error: ${message.text()}`);
    });

    // The page and its menu, pixel for pixel the desktop's.
    await storeFiles(page, kFullTable);
    const menu = await openPage(page);
    const title = await page.title();
    if (title !== 'Morvane') fail(`the page's title is "${title}"`);
    for (const selector of ['#fullscreen', 'table', '#canvas'])
      if (!(await page.$(selector))) fail(`the page has no ${selector}`);
    const desktop = readPng(desktopMenuPng);
    if (desktop.width !== 320 || desktop.height !== 240) fail(`the desktop menu is ${desktop.width} x ${desktop.height}`);
    const differing = comparePixels(menu, desktop, kMenuAreas);
    await page.screenshot({path: path.join(artefacts, 'menu.png')});
    if (differing.count !== 0) fail(`the menu differs from the desktop's in ${differing.count} pixels (${differing.where})`);
    console.log('menu: the same pixels as the desktop build');

    // New Game -> Tutorial Levels: the first level, won by its stored solution.
    await press(page, 'Enter');
    await press(page, 'ArrowDown');
    await press(page, 'Enter');
    await startLevel(page, 'Tutorial1');
    const steps = await playMoves(page, 'Tutorial1.solution');
    await page.screenshot({path: path.join(artefacts, 'play.png')});
    await startLevel(page, 'Tutorial2 (after the win)');
    console.log(`Tutorial1: won in ${steps} steps`);

    // On to the purple mushrooms of level 4, eaten carelessly: the death ends the run.
    if (JSON.stringify(await storedScores(page)) !== JSON.stringify(kLowScores)) fail('the table changed before any run ended');
    await playMoves(page, 'Tutorial2.solution');
    await startLevel(page, 'Tutorial3');
    await playMoves(page, 'Tutorial3.solution');
    await startLevel(page, 'Tutorial4');
    await playMoves(page, 'Tutorial4.careless');
    // The end-of-run screen stands for five seconds: the picture a watched replay of the run ends on.
    const liveEnd = await stillPicture(page, 'the end of the run', 4);
    await page.screenshot({path: path.join(artefacts, 'run-end.png')});
    await waitFor(page, 'no new score at the top of the table after the death', 10, newScoreShown);
    await page.screenshot({path: path.join(artefacts, 'scores.png')});
    let stored = null;
    for (let i = 0; i < 50 && !stored; ++i, await sleep(100)) stored = await storedScores(page);
    if (!stored || !(stored[0][1] === 4 && stored[0][2] > 0)) fail(`the stored table does not hold the run: ${JSON.stringify(stored)}`);
    console.log(`death: level ${stored[0][1]}, score ${stored[0][2]} stored`);
    // The run's replay is stored beside the table, as the last run and as the first entry's; the
    // replay of the entry that fell off is gone.
    const [life, level, score] = stored[0];
    await expectStored(page, 'the run entered the table', 'replays/index.txt', new RegExp(`^0 ${level} ${score} ${life} run-8\\.mvr$`, 'm'));
    for (const name of ['replays/last.mvr', 'replays/run-8.mvr'])
      if (!(await storedText(page, name)).startsWith('MVRP')) fail(`no replay stored as ${name}`);
    if ((await storedBytes(page, kFallingReplay)) !== null) fail(`${kFallingReplay} fell off the table but is still stored`);
    if (/run-7/.test(await storedText(page, 'replays/index.txt'))) fail('the index still links the entry that fell off');
    console.log('replays: the run\'s stored beside the table, the one that fell off removed');

    // A reload reads the table back from the browser's storage; the menu's "High Scores" shows it.
    await openPage(page);
    const reloaded = await storedScores(page);
    if (JSON.stringify(reloaded) !== JSON.stringify(stored)) fail('the table changed across the reload');
    await press(page, 'ArrowDown');
    await press(page, 'ArrowDown');
    await press(page, 'Enter');
    const table = await waitFor(page, 'the reloaded table shows no score', 5, oldScoreShown);
    await page.screenshot({path: path.join(artefacts, 'scores-after-reload.png')});
    console.log('reload: the table is shown again');

    // Down picks the run's entry, Return watches it under the replay's band; at 4x (Right twice) it
    // ends on the picture the live run ended on, and Escape returns to the table, unchanged.
    await press(page, 'ArrowDown');
    await press(page, 'Enter');
    await waitFor(page, 'no replay band after Return on the picked entry', 10, bandShown);
    await page.screenshot({path: path.join(artefacts, 'watching.png')});
    await press(page, 'ArrowRight');
    await press(page, 'ArrowRight');
    // The replay ends on the first frame of the run's end, where the death's sparkle over the
    // grave (the field's first columns) has not yet faded as it had in the still live picture.
    const kRunEndAreas = [[0, 0, 320, 20], [40, 20, 280, 200]];
    const watchedEnd = await waitFor(page, 'the watched run never showed the live run\'s end', 120,
                                     (s) => comparePixels(s, liveEnd, kRunEndAreas).count === 0);
    await page.screenshot({path: path.join(artefacts, 'watched-end.png')});
    if (!bandShown(watchedEnd)) fail('no replay band at the end of the watched run');
    await press(page, 'Escape');
    await waitFor(page, 'ending the watching did not return to the table', 5,
                  (s) => comparePixels(s, table, [[40, 40, 240, 25]]).count === 0 && !bandShown(s));
    if (JSON.stringify(await storedScores(page)) !== JSON.stringify(stored)) fail('watching changed the stored table');
    console.log('watching: the run plays again to the picture it ended on, the table as it was');

    // A setting is kept in the browser's storage as soon as it changes: "Sound" on the settings page.
    await press(page, 'Escape');
    await press(page, 'ArrowUp');
    await press(page, 'Enter');
    await press(page, 'Enter');
    const settings = await storedText(page, 'settings.txt');
    if (!/^sound off$/m.test(settings)) fail(`the stored settings are "${settings}"`);
    console.log('settings: "sound off" stored');

    // Touch: a finger held on a cell walks the player there (the first level again, which has no
    // creature that could change the field meanwhile).
    // The levels reached were kept across the reload too, so the tutorial opens its practice page,
    // where the first item is the full run from level 1.
    const progress = await storedText(page, 'progress.txt');
    if (!/^Tutorial 4$/m.test(progress)) fail(`the stored progress is "${progress}"`);
    console.log('progress: "Tutorial 4" stored');
    for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowUp', 'Enter', 'ArrowDown', 'Enter', 'Enter'])
      await press(page, key);
    await startLevel(page, 'Tutorial1 (again)');
    const before = await canvasPixels(page);
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return {x: r.left, y: r.top, scale: r.width / 320};
    });
    // The middle of cell (8, 5): cells are 18 pixels apart from (8, 22).
    await page.touchscreen.touchStart(box.x + (8 + 18 * 8 + 9) * box.scale, box.y + (22 + 18 * 5 + 9) * box.scale);
    await sleep(2500);
    await page.touchscreen.touchEnd();
    await sleep(2500);
    const walked = comparePixels(await canvasPixels(page), before, [[8, 22, 306, 198]]);
    if (walked.count === 0) fail('a finger held on the field did not walk the player');
    await page.screenshot({path: path.join(artefacts, 'touch-walk.png')});
    console.log('touch: a held finger walks the player');

    // The fullscreen button: the stage fills the screen at a whole scale.
    await page.click('#fullscreen');
    await sleep(500);
    const full = await page.evaluate(() => ({
      fullscreen: document.fullscreenElement && document.fullscreenElement.id,
      width: document.getElementById('canvas').getBoundingClientRect().width,
    }));
    await page.screenshot({path: path.join(artefacts, 'fullscreen.png')});
    if (full.fullscreen !== 'stage' || full.width % 320 !== 0) fail(`fullscreen: ${JSON.stringify(full)}`);
    console.log(`fullscreen: the canvas is ${full.width / 320} times the game's size`);

    if (problems.length) fail(problems.join('\n'));
    await page.close();

    await twoTabs(browser, problems);
    if (problems.length) fail(problems.join('\n'));

    // A browser without the storage: the game still starts and plays, with no error.
    const refused = await browser.newPage();
    refused.on('pageerror', (error) => problems.push(`page error without storage: ${error.message}`));
    await refused.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', {value: undefined}));
    await openPage(refused);
    await press(refused, 'Enter');
    await press(refused, 'ArrowDown');
    await press(refused, 'Enter');
    lastLevelShown = '';
    await startLevel(refused, 'Tutorial1 without storage');
    if (problems.length) fail(problems.join('\n'));
    console.log('no storage: the game plays all the same');
    await refused.close();

    // A browser without WebAssembly: the page says so instead of failing silently.
    const old = await browser.newPage();
    await old.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await old.goto(url, {waitUntil: 'load'});
    const said = await old.$eval('#message', (e) => e.textContent);
    if (!/WebAssembly/.test(said)) fail(`without WebAssembly the page says "${said}"`);
    await old.screenshot({path: path.join(artefacts, 'no-webassembly.png')});
    console.log('no WebAssembly: the page explains');
  } finally {
    await browser.close();
  }
}

main().then(
  () => console.log('PASS browser'),
  (error) => {
    console.error(`FAIL browser: ${error.message}`);
    process.exit(1);
  });
