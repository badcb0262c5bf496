// SPDX-License-Identifier: MIT
// The web build on a phone: Debian's chromium, headless, with a phone's screen (390 x 844 CSS
// pixels at three device pixels each) and touch, held sideways and upright. The picture's size and
// place on the screen, the sound unlocked by the first key or touch, a held and dragged finger
// that walks the player while the page neither scrolls nor zooms, and a standard-mapping gamepad
// (a stand-in for the browser's Gamepad API) that walks, opens the menu and chooses.
// Screenshots of the page go to the artefact folder.
//
// Usage: node phone_test.js URL LEVELS_DIR ARTEFACT_DIR   (NODE_PATH must reach puppeteer-core;
// CHROMIUM may name the browser, /usr/bin/chromium by default.)
'use strict';
const fs = require('fs');
const path = require('path');
const {launchChromium, sleep, fail, canvasPixels, comparePixels, countNear, menuUp, hintPixels, hintShown,
       waitFor, press, saveShotsIn} = require('./page');

const [url, levelsDir, artefacts] = process.argv.slice(2);
if (!artefacts) {
  console.error('usage: node phone_test.js URL LEVELS_DIR ARTEFACT_DIR');
  process.exit(2);
}
fs.mkdirSync(artefacts, {recursive: true});
saveShotsIn(artefacts);

const kDeviceRatio = 3;
// scale: device pixels per game pixel, the largest whole number that fits; unlock: what the first
// input of the visit is, after which the sound must be running.
const kPhones = [
  {name: 'sideways', width: 844, height: 390, scale: 4, unlock: 'key'},
  {name: 'upright', width: 390, height: 844, scale: 3, unlock: 'touch'},
];
// The field, below the HUD's top row and above its bottom strip; the menu's panel of items.
const kField = [[8, 22, 306, 198]];
const kMenuPanel = [[90, 80, 130, 105]];
const menuOpen = (s) => countNear(s, [8, 16, 24], 12, 90, 160, 130, 25) > 2500;

// Installed before the page's own scripts: every audio context the page makes starts suspended, as
// a phone's browser keeps it until the visitor's first key or touch (headless chromium lets any
// page play at once), and is kept where the test can read its state; navigator.getGamepads answers with one standard-mapping pad whose
// buttons and axes the test sets through window.testPad.
function standIns() {
  const Original = window.AudioContext;
  window.audioContexts = [];
  window.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      this.suspend();
      window.audioContexts.push(this);
    }
  };
  window.testPad = {buttons: new Array(17).fill(0), axes: [0, 0, 0, 0], timestamp: 1};
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value: () => [{
      id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
      timestamp: window.testPad.timestamp, axes: window.testPad.axes.slice(),
      buttons: window.testPad.buttons.map((value) => ({pressed: value > 0.5, touched: value > 0, value})),
    }],
  });
}

// Holds a pad button or pushes an axis for a moment, as a thumb does, then lets go.
async function padPress(page, kind, index, value) {
  const set = (kind, index, value) => {
    window.testPad[kind][index] = value;
    window.testPad.timestamp += 1;
  };
  await page.evaluate(set, kind, index, value);
  await sleep(120);
  await page.evaluate(set, kind, index, 0);
  await sleep(700);
}

async function levelBegun(page, name) {
  const ready = await waitFor(page, `${name}: the level's hint did not appear`, 10, hintShown);
  const withHint = hintPixels(ready);
  await waitFor(page, `${name}: the get-ready screen did not end`, 20, (s) => hintPixels(s) < withHint - 100);
  await sleep(600);
}

async function walked(page, what, before) {
  const after = await canvasPixels(page);
  if (comparePixels(after, before, kField).count === 0) fail(`${what} did not walk the player`);
  return after;
}

// Where the picture is, in CSS pixels, and what the page around it does.
async function layout(page) {
  return page.evaluate(() => {
    const box = (selector) => {
      const r = document.querySelector(selector).getBoundingClientRect();
      return {left: r.left, top: r.top, width: r.width, height: r.height, bottom: r.bottom};
    };
    const turn = document.getElementById('turn');
    return {
      canvas: box('#canvas'), heading: box('h1'), turn: box('#turn'),
      turnShown: getComputedStyle(turn).display !== 'none',
      touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
      selectable: getComputedStyle(document.getElementById('stage')).userSelect !== 'none',
      scrollY: window.scrollY, zoom: window.visualViewport.scale,
      scrollable: document.scrollingElement.scrollHeight > window.innerHeight,
    };
  });
}

function checkPlace(phone, seen) {
  const {canvas} = seen;
  const side = (n) => n * phone.scale / kDeviceRatio;
  const near = (a, b) => Math.abs(a - b) < 0.5;
  const problems = [];
  if (!near(canvas.width, side(320)) || !near(canvas.height, side(240)))
    problems.push(`the picture is ${canvas.width} x ${canvas.height} CSS pixels, not ${side(320)} x ${side(240)}`);
  if (!near(canvas.left, (phone.width - canvas.width) / 2)) problems.push(`the picture starts at x ${canvas.left}`);
  if (phone.name === 'sideways') {
    if (!near(canvas.top, (phone.height - canvas.height) / 2)) problems.push(`the picture starts at y ${canvas.top}`);
    if (seen.heading.top < phone.height) problems.push(`the heading shows on the screen at y ${seen.heading.top}`);
    if (seen.turnShown) problems.push('the page asks to turn a phone already held sideways');
  } else {
    if (!near(canvas.top, 0)) problems.push(`the picture starts at y ${canvas.top}, not at the top`);
    if (!seen.turnShown || seen.turn.top < canvas.bottom || seen.turn.bottom > phone.height)
      problems.push(`the hint to turn the phone is not shown under the picture (${JSON.stringify(seen.turn)})`);
  }
  // The browser decides on panning and zooming from touch-action before the page's own handlers run.
  if (seen.touchAction !== 'none' || seen.selectable) problems.push(`a finger on the game may pan, zoom or select ` +
                                                                     `(touch-action ${seen.touchAction})`);
  if (!seen.scrollable) problems.push('the page is too short to scroll, so the test of scrolling proves nothing');
  if (problems.length) fail(`${phone.name}: ${problems.join('; ')}`);
}

// The page's audio contexts' states, and whether the game's SDL has opened its sound device.
const audioStates = (page) => page.evaluate(() => window.audioContexts.map((c) => c.state).join(' ') +
                                                  (window.SDL && window.SDL.audio ? '' : ' (no sound device open)'));

async function phoneVisit(browser, phone) {
  const profile = await browser.createBrowserContext();
  const page = await profile.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  await page.evaluateOnNewDocument(standIns);
  await page.setViewport({width: phone.width, height: phone.height, deviceScaleFactor: kDeviceRatio, isMobile: true,
                          hasTouch: true, isLandscape: phone.name === 'sideways'});
  await page.goto(url, {waitUntil: 'load'});
  await waitFor(page, `${phone.name}: the menu did not come up`, 20, menuUp);
  await page.screenshot({path: path.join(artefacts, `phone-${phone.name}.png`)});
  const seen = await layout(page);
  checkPlace(phone, seen);

  // The browser lets a page's sound start only after the visitor's first key or touch (the page
  // makes its audio context then).
  const before = await audioStates(page);
  if (/running/.test(before)) fail(`${phone.name}: before any input the sound is "${before}"`);
  const box = seen.canvas, unit = box.width / 320;
  const at = (x, y) => [box.left + x * unit, box.top + y * unit];
  if (phone.unlock === 'key') {
    await press(page, 'Enter');
  } else {
    // A tap on the menu chooses the highlighted "New Game", as Return does.
    await page.touchscreen.tap(...at(160, 120));
    await sleep(700);
  }
  let states = '';
  for (let i = 0; i < 20 && !/^running( running)*$/.test(states); ++i, await sleep(100)) states = await audioStates(page);
  if (!/^running( running)*$/.test(states)) fail(`${phone.name}: after the first ${phone.unlock} the sound is "${states}"`);

  // The first tutorial level; its solution opens with two steps up.
  await press(page, 'ArrowDown');
  await press(page, 'Enter');
  await levelBegun(page, `${phone.name}: Tutorial1`);
  let last = await canvasPixels(page);

  if (phone.name === 'sideways') {
    // The gamepad: the d-pad's up and the left stick pushed up walk; Start opens the menu, A
    // chooses its highlighted item (a page of the menu in place of another) and Start closes it.
    await padPress(page, 'buttons', 12, 1);
    last = await walked(page, 'the d-pad', last);
    await padPress(page, 'axes', 1, -1);
    last = await walked(page, 'the left stick', last);
    await padPress(page, 'buttons', 9, 1);
    const menu = await waitFor(page, 'Start on the gamepad did not open the menu', 3, menuOpen);
    await padPress(page, 'buttons', 0, 1);
    await waitFor(page, 'A on the gamepad did not choose', 3, (s) => comparePixels(s, menu, kMenuPanel).count > 0);
    await padPress(page, 'buttons', 9, 1);
    await waitFor(page, 'Start on the gamepad did not close the menu', 3, (s) => !menuOpen(s));
    last = await canvasPixels(page);
    console.log('gamepad: the d-pad and the stick walk, Start opens and closes the menu, A chooses');
  }

  // A finger held on the field and dragged up four cells, as one that would scroll the page,
  // walks the player; the page stays where it was, unzoomed.
  const [x, y] = at(8 + 18 * 8 + 9, 22 + 18 * 8 + 9);
  await page.touchscreen.touchStart(x, y);
  for (let step = 1; step <= 8; ++step) {
    await page.touchscreen.touchMove(x, y - step * 9 * unit);
    await sleep(40);
  }
  await sleep(2000);
  await page.touchscreen.touchEnd();
  await sleep(1500);
  await walked(page, `${phone.name}: a held finger`, last);
  const after = await layout(page);
  await page.screenshot({path: path.join(artefacts, `phone-${phone.name}-walked.png`)});
  if (after.scrollY !== 0 || after.zoom !== 1) fail(`${phone.name}: a finger on the game moved the page (scrolled ` +
                                                     `${after.scrollY}, zoom ${after.zoom})`);
  // The same drag beside the picture (sideways) or on the text (upright) scrolls to the text below.
  const [besideX, besideY] = phone.name === 'sideways' ? [40, phone.height - 40] : [phone.width / 2, phone.height - 60];
  await page.touchscreen.touchStart(besideX, besideY);
  for (let step = 1; step <= 8; ++step) {
    await page.touchscreen.touchMove(besideX, besideY - step * 20);
    await sleep(40);
  }
  await page.touchscreen.touchEnd();
  await sleep(500);
  if ((await layout(page)).scrollY === 0) fail(`${phone.name}: a finger beside the game does not scroll to the text`);
  if (problems.length) fail(problems.join('\n'));
  console.log(`${phone.name}: the picture is ${phone.scale} device pixels a pixel at (${seen.canvas.left}, ` +
              `${seen.canvas.top}); the sound starts on the first ${phone.unlock}; a held finger walks and the page stays`);
  await profile.close();
}

async function main() {
  const browser = await launchChromium();
  try {
    for (const phone of kPhones) await phoneVisit(browser, phone);
  } finally {
    await browser.close();
  }
}

main().then(
  () => console.log('PASS phone'),
  (error) => {
    console.error(`FAIL phone: ${error.message}`);
    process.exit(1);
  });
