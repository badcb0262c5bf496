// SPDX-License-Identifier: MIT
// The page's service worker: keeps one version of the site's files so that, after one visit, the
// game starts with no network. The page itself comes from the server whenever it answers, so a
// new version shows on the next visit; the game's files are named by their content (web/site.cmake),
// so the page always gets its own. The kept copy of a new version replaces the old one once no
// page of the old version is open. The build fills in the version and the list of files.
'use strict';
const kVersion = '@SITE_VERSION@';
const kFiles = [@SITE_FILES@];
const kCache = 'morvane-' + kVersion;
const kNamedByContent = /(^|\/)morvane-[0-9a-f]{12}\.(js|wasm|data)$/;

// Files named by their content never change, so the browser's HTTP cache may give them (the page
// has just loaded them); every other file is asked of the server afresh.
function freshRequest(name) {
  return new Request(name, {cache: kNamedByContent.test(name) ? 'default' : 'no-cache'});
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles.map(freshRequest))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('morvane-') && name !== kCache).map((name) => caches.delete(name)))));
});

// The server's answer, or the kept copy when the server cannot be reached or fails.
async function serverFirst(request, keptName) {
  try {
    const answer = await fetch(request.url, {cache: 'no-cache'});
    if (answer.ok) return answer;
    return (await caches.match(keptName, {cacheName: kCache})) || answer;
  } catch (error) {
    const kept = await caches.match(keptName, {cacheName: kCache});
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(serverFirst(request, 'index.html'));
  } else if (kNamedByContent.test(new URL(request.url).pathname)) {
    // Any kept copy is the right one: a name stands for one content only.
    event.respondWith(caches.match(request).then((kept) => kept || fetch(request)));
  } else {
    event.respondWith(serverFirst(request, request));
  }
});
