// SPDX-License-Identifier: MIT
// Figures of the web build in Debian's chromium, printed and never judged (timings on a shared
// machine vary too much to fail a check on): the time from navigation to the game's first frame
// (the splash) and to the menu's, with a cold cache, from the local server and again over the
// browser's emulated "Fast 4G" link with the processor slowed four times; and the share of one
// core the page's main thread takes over ten seconds with the menu idle and standing in a level,
// from the browser's own performance metrics.
//
// Usage: node measure.js URL   (NODE_PATH must reach puppeteer-core; CHROMIUM may name the
// browser, /usr/bin/chromium by default.)
'use strict';
const {PredefinedNetworkConditions} = require('puppeteer-core');
const {launchChromium, sleep, fail, hintPixels, hintShown, menuUp, waitFor, press} = require('./page');

const url = process.argv[2];
if (!url) {
  console.error('usage: node measure.js URL');
  process.exit(2);
}
const kWindowMs = 10000;

// Notes the page's time (from navigation) of the first frame put on the canvas.
function noteFirstFrame() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (window.firstFrameAt === undefined) window.firstFrameAt = performance.now();
    return put.apply(this, args);
  };
}

// A visit with an empty cache: seconds to the first frame and to the menu.
async function startTimes(browser, slowed) {
  const profile = await browser.createBrowserContext();
  const page = await profile.newPage();
  await page.setCacheEnabled(false);
  if (slowed) {
    await page.emulateNetworkConditions(PredefinedNetworkConditions['Fast 4G']);
    await page.emulateCPUThrottling(4);
  }
  await page.evaluateOnNewDocument(noteFirstFrame);
  await page.goto(url, {waitUntil: 'load'});
  await waitFor(page, 'the menu did not come up', 60, menuUp);
  const menuAt = await page.evaluate(() => performance.now());
  const firstFrameAt = await page.evaluate(() => window.firstFrameAt);
  return {page, profile, first: firstFrameAt / 1000, menu: menuAt / 1000};
}

// The main thread's busy time over the window, as a share of the window.
async function coreShare(page) {
  const before = await page.metrics();
  const start = Date.now();
  await sleep(kWindowMs);
  const after = await page.metrics();
  return (after.TaskDuration - before.TaskDuration) / ((Date.now() - start) / 1000);
}

const percent = (share) => `${(share * 100).toFixed(1)} %`;

async function main() {
  const browser = await launchChromium();
  try {
    const local = await startTimes(browser, false);
    await sleep(1000);
    const idle = await coreShare(local.page);
    for (const key of ['Enter', 'ArrowDown', 'Enter']) await press(local.page, key);
    const ready = await waitFor(local.page, 'the first level did not start', 10, hintShown);
    await waitFor(local.page, 'the get-ready screen did not end', 20, (s) => hintPixels(s) < hintPixels(ready) - 100);
    await sleep(600);
    const play = await coreShare(local.page);
    await local.profile.close();
    const slowed = await startTimes(browser, true);
    await slowed.profile.close();
    if (!(local.first > 0 && slowed.first > 0)) fail('no frame was put on the canvas');
    console.log(`first frame ${local.first.toFixed(2)} s (menu after the splash ${local.menu.toFixed(2)} s); ` +
                `Fast 4G and 4x slower processor: ${slowed.first.toFixed(2)} s (menu ${slowed.menu.toFixed(2)} s); ` +
                `main thread: menu idle ${percent(idle)}, in a level ${percent(play)} of a core`);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(`measuring failed: ${error.message}`);
  process.exit(1);
});
