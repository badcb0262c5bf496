// SPDX-License-Identifier: MIT
// The web build as an installed app, in Debian's chromium: the browser finds the manifest valid
// and the page installable, and every icon loads; after one visit, with the server gone, a reload
// starts the game and plays a level; a new version on the server shows on the next visit, all of
// its files and none of the old, and is the one kept for the next start without a network. The
// test serves the two versions itself (SITE and NEW_SITE, as web/site.cmake makes them) and
// stands for a network that is down by dropping every connection.
//
// Usage: node offline_test.js SITE NEW_SITE ARTEFACT_DIR   (NODE_PATH must reach puppeteer-core;
// CHROMIUM may name the browser, /usr/bin/chromium by default.)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const {launchChromium, sleep, fail, canvasPixels, comparePixels, hintPixels, hintShown, menuUp, waitFor,
       press, saveShotsIn} = require('./page');

const [site, newSite, artefacts] = process.argv.slice(2);
if (!artefacts) {
  console.error('usage: node offline_test.js SITE NEW_SITE ARTEFACT_DIR');
  process.exit(2);
}
fs.mkdirSync(artefacts, {recursive: true});
saveShotsIn(artefacts);

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ico': 'image/x-icon',
};

// A static server of one folder, which can be switched to another or taken off the network.
function startServer() {
  const server = {root: site, online: true, missing: []};
  server.http = http.createServer((request, response) => {
    if (!server.online) return request.socket.destroy();
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
    const file = path.join(server.root, path.normalize(name));
    fs.readFile(file, (error, body) => {
      if (error) {
        server.missing.push(name);
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'}).end(body);
    });
  });
  return new Promise((resolve) => server.http.listen(0, '127.0.0.1', () => {
    server.url = `http://127.0.0.1:${server.http.address().port}/`;
    resolve(server);
  }));
}

// The game script a site's page names, which names the rest of its files.
const gameScriptOf = (folder) => /morvane-[0-9a-f]{12}\.js/.exec(fs.readFileSync(path.join(folder, 'index.html'), 'utf8'))[0];

// The game's files the page loaded, by name.
const gameFilesLoaded = (page) => page.evaluate(() =>
  performance.getEntriesByType('resource').map((e) => e.name.split('/').pop()).filter((n) => /^morvane-/.test(n)).sort());

async function visit(page, server, what) {
  await page.goto(server.url, {waitUntil: 'load'});
  await waitFor(page, `${what}: the menu did not come up`, 20, menuUp);
}

// The service worker of the visited page is running with its files kept.
async function keptFor(page) {
  return page.evaluate(async () => {
    // (ready never settles on a page that registered no service worker.)
    const registration = await Promise.race([navigator.serviceWorker.ready, new Promise((resolve) => setTimeout(resolve, 500))]);
    return {active: !!(registration && registration.active), caches: await caches.keys()};
  });
}

async function checkManifest(page, server) {
  const client = await page.createCDPSession();
  const manifest = await client.send('Page.getAppManifest');
  if (manifest.errors.length) fail(`the manifest has errors: ${JSON.stringify(manifest.errors)}`);
  const fields = JSON.parse(manifest.data);
  const theme = await page.$eval('meta[name=theme-color]', (e) => e.content);
  const plain = (fields.icons || []).filter((icon) => (icon.purpose || 'any') === 'any');
  const sizes = plain.map((icon) => icon.sizes).sort().join(' ');
  const maskable = (fields.icons || []).filter((icon) => icon.purpose === 'maskable');
  const wrong = [];
  if (!fields.name || !fields.short_name) wrong.push('no name or short name');
  if (!['fullscreen', 'standalone'].includes(fields.display)) wrong.push(`display ${fields.display}`);
  if (fields.orientation !== 'landscape') wrong.push(`orientation ${fields.orientation}`);
  if (fields.theme_color !== theme || !fields.background_color) wrong.push(`theme ${fields.theme_color}, page ${theme}`);
  if (sizes !== '192x192 512x512') wrong.push(`icon sizes ${sizes}`);
  if (maskable.length !== 1 || maskable[0].sizes !== '512x512') wrong.push(`maskable icons ${JSON.stringify(maskable)}`);
  if (wrong.length) fail(`the manifest: ${wrong.join('; ')}`);
  const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length) fail(`the browser would not install the page: ${JSON.stringify(installabilityErrors)}`);
  // Every icon the manifest and the page name loads at its size (the favicon as the browser asks for it).
  const icons = fields.icons.map((icon) => [icon.src, Number(icon.sizes.split('x')[0])]).concat([['/favicon.ico', 48]]);
  const loaded = await page.evaluate((icons) => Promise.all(icons.map(([src, size]) => new Promise((resolve) => {
    const image = new Image();
    image.onload = () => resolve(image.naturalWidth === size && image.naturalHeight === size ? '' : `${src} is ${image.naturalWidth}`);
    image.onerror = () => resolve(`${src} does not load`);
    image.src = src;
  }))), icons);
  if (loaded.join('')) fail(`icons: ${loaded.filter(Boolean).join('; ')}`);
  // A phone crops a maskable icon to its own shape, a circle at worst: it must be opaque, one
  // colour outside the middle circle of 80 % of its side, and the art must lie within.
  const mask = await page.evaluate(async (src) => {
    const image = new Image();
    image.src = src;
    await image.decode();
    const side = image.naturalWidth;
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = side;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const p = context.getImageData(0, 0, side, side).data;
    const colour = (i) => `${p[i]},${p[i + 1]},${p[i + 2]},${p[i + 3]}`;
    const corner = colour(0);
    let seeThrough = 0, outside = 0, inside = 0;
    for (let y = 0; y < side; ++y)
      for (let x = 0; x < side; ++x) {
        const i = (y * side + x) * 4;
        if (p[i + 3] !== 255) ++seeThrough;
        const safe = Math.hypot(x + 0.5 - side / 2, y + 0.5 - side / 2) <= 0.4 * side;
        if (colour(i) !== corner) safe ? ++inside : ++outside;
      }
    return {seeThrough, outside, inside};
  }, maskable[0].src);
  if (mask.seeThrough || mask.outside || mask.inside < 1000)
    fail(`the maskable icon: ${mask.seeThrough} see-through pixels, ${mask.outside} of the art outside the safe circle, ${mask.inside} inside`);
  const home = await page.goto(new URL('icon-512.png', server.url).href);
  await page.screenshot({path: path.join(artefacts, 'home-screen-icon.png')});
  if (!home.ok()) fail('the home-screen icon does not load');
  console.log(`manifest: valid, installable, icons ${sizes}, a maskable one within its safe circle and the favicon load`);
}

// From the menu: New Game, the tutorial pack; its first level is played: two steps up walk.
async function playFirstLevel(page, what) {
  for (const key of ['Enter', 'ArrowDown', 'Enter']) await press(page, key);
  const ready = await waitFor(page, `${what}: the first level did not start`, 10, hintShown);
  await waitFor(page, `${what}: the get-ready screen did not end`, 20, (s) => hintPixels(s) < hintPixels(ready) - 100);
  await sleep(600);
  const before = await canvasPixels(page);
  await press(page, 'ArrowUp');
  await press(page, 'ArrowUp');
  if (comparePixels(await canvasPixels(page), before, [[8, 22, 306, 198]]).count === 0) fail(`${what}: the player did not walk`);
}

async function main() {
  const server = await startServer();
  const browser = await launchChromium();
  try {
    // The browser's own profile (a fresh one each launch): the browser installs no app from a private one.
    const profile = browser.defaultBrowserContext();
    let page = await profile.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));

    // The first visit: the page keeps its files once the game runs.
    await visit(page, server, 'the first visit');
    let kept = null;
    for (let i = 0; i < 50 && !(kept && kept.active && kept.caches.length === 1); ++i, await sleep(100)) kept = await keptFor(page);
    if (!kept.active || kept.caches.length !== 1) fail(`after the first visit the kept files are ${JSON.stringify(kept)}`);
    await checkManifest(page, server);
    if (server.missing.length) fail(`the server was asked for files it does not have: ${server.missing.join(' ')}`);

    // No network: a reload starts the game and plays.
    server.online = false;
    await visit(page, server, 'offline');
    await playFirstLevel(page, 'offline');
    await page.screenshot({path: path.join(artefacts, 'offline-start.png')});
    console.log('offline: after one visit the game starts and plays with no network');

    // A new version on the server: the next visit shows it, every game file of it.
    server.online = true;
    server.root = newSite;
    await visit(page, server, 'the visit after the update');
    const wanted = gameScriptOf(newSite);
    const allNew = (files) => files.length === 3 && files.includes(wanted) &&
                              files.every((name) => fs.existsSync(path.join(newSite, name)));
    let files = await gameFilesLoaded(page);
    if (!allNew(files))
      fail(`the visit after the update loaded ${files.join(' ')}, not the new version's ${wanted} and its files`);
    // Once no page of the old version is open the new one is kept, alone, for starts offline.
    await page.close();
    page = await profile.newPage();
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    await visit(page, server, 'the visit after that');
    server.online = false;
    await visit(page, server, 'offline after the update');
    files = await gameFilesLoaded(page);
    if (!allNew(files))
      fail(`offline after the update the page loaded ${files.join(' ')}, not the new version's`);
    kept = await keptFor(page);
    if (kept.caches.length !== 1) fail(`the old version is still kept beside the new: ${kept.caches.join(' ')}`);
    if (problems.length) fail(problems.join('\n'));
    console.log('update: the next visit shows the new version, and it alone is kept for starts offline');
  } finally {
    await browser.close();
    server.http.close();
  }
}

main().then(
  () => console.log('PASS offline'),
  (error) => {
    console.error(`FAIL offline: ${error.message}`);
    process.exit(1);
  });
