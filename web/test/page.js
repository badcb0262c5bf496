// SPDX-License-Identifier: MIT
// What the browser tests share: chromium, the game's canvas read back as pixels, the checks that tell the
// menu and a level's hint on screen, waiting for one, and pressing a key as a player does.
'use strict';
const path = require('path');
const puppeteer = require('puppeteer-core');

// Debian's chromium (or the one CHROMIUM names), headless, with any further switches.
function launchChromium(args = []) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // As root, chromium runs only without its sandbox; nothing but this local page is opened.
    args: ['--no-sandbox', ...args],
  });
}

// Where waitFor leaves the page's picture when it gives up.
let shots = '.';
function saveShotsIn(folder) {
  shots = folder;
}

const kStepHoldMs = 90;
// A step slides the player one cell, 18 pixels at one a tick (33 ms); the next press waits for it.
const kStepRestMs = 620;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function fail(message) {
  throw new Error(message);
}

// The game's canvas, 320 x 240 RGBA, as it is (not as the page scales it).
async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 8192) text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
    return btoa(text);
  });
  return {width: 320, height: 240, rgba: Buffer.from(base64, 'base64')};
}

// Pixels of the rectangle within tolerance of the colour in every channel.
function countNear(image, [r, g, b], tolerance, x0, y0, w, h) {
  let n = 0;
  for (let y = y0; y < y0 + h; ++y)
    for (let x = x0; x < x0 + w; ++x) {
      const i = (y * image.width + x) * 4;
      const p = image.rgba;
      if (Math.abs(p[i] - r) <= tolerance && Math.abs(p[i + 1] - g) <= tolerance && Math.abs(p[i + 2] - b) <= tolerance) ++n;
    }
  return n;
}

// How many pixels of the areas differ, the rectangle around them and the first one.
function comparePixels(a, b, areas) {
  let count = 0, left = a.width, top = a.height, right = -1, bottom = -1, first = '';
  for (const [x0, y0, w, h] of areas)
  for (let y = y0; y < y0 + h; ++y)
  for (let x = x0; x < x0 + w; ++x) {
    const i = (y * a.width + x) * 4;
    if (a.rgba[i] === b.rgba[i] && a.rgba[i + 1] === b.rgba[i + 1] && a.rgba[i + 2] === b.rgba[i + 2]) continue;
    if (!count++) first = `(${x}, ${y}): ${a.rgba.subarray(i, i + 3).join(' ')} against ${b.rgba.subarray(i, i + 3).join(' ')}`;
    left = Math.min(left, x), right = Math.max(right, x), top = Math.min(top, y), bottom = Math.max(bottom, y);
  }
  return {count, where: count ? `x ${left}..${right}, y ${top}..${bottom}, first ${first}` : ''};
}

// The same checks as the desktop's end-to-end scripts: the menu's dark panel with "New Game" in
// red, the white hint text of a level's get-ready screen, a red (new) or blue score at the top
// of the table.
const menuUp = (s) => countNear(s, [8, 16, 24], 12, 90, 160, 130, 25) > 2500 && countNear(s, [255, 0, 0], 40, 120, 84, 100, 16) > 0;
const hintPixels = (s) => countNear(s, [255, 255, 255], 30, 40, 140, 240, 70);
const hintShown = (s) => hintPixels(s) > 100;
async function waitFor(page, what, seconds, test) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const shot = await canvasPixels(page);
    if (test(shot)) return shot;
    if (Date.now() > end) {
      await page.screenshot({path: path.join(shots, 'failure.png')});
      fail(`${what} (after ${seconds} s; page at ${path.join(shots, 'failure.png')})`);
    }
    await sleep(100);
  }
}

async function press(page, key) {
  await page.keyboard.down(key);
  await sleep(kStepHoldMs);
  await page.keyboard.up(key);
  await sleep(kStepRestMs);
}

module.exports = {launchChromium, sleep, fail, canvasPixels, countNear, comparePixels, menuUp, hintPixels, hintShown, waitFor, press,
                  kStepHoldMs, kStepRestMs, saveShotsIn};
