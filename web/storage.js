// SPDX-License-Identifier: MIT
// The player's files in a page: the game runs in the in-memory folder /game, where its default
// data is preloaded; the files it rewrites (the score table, the settings, the pack progress) are
// read from the browser's IndexedDB before the game starts, and each save stores exactly the file
// saved, as one record of its own. Nothing is ever deleted from the storage.
//
// Two tabs of one browser share that storage. One tab plays at a time: a page holds the Web Lock
// "morvane-player" from before it reads the files until it closes; a second tab says so and starts,
// reading the files afresh, once the first has gone. So no tab ever plays on copies older than the
// stored ones and no save a player makes is thrown away. Where the browser offers no Web Locks
// (pages not served over https or from this computer), each stored file's version guards it: a tab
// writes a file only over the version it read or last wrote itself, so a stale tab never writes
// back an older file (its save of that file is refused and the stored one kept). A tab that could
// not read the storage writes nothing to it. When the browser refuses the storage (some private
// windows) the game plays as on a first visit: an empty table, the default settings, no error.
(function () {
  var kept = ['highscores.dat', 'settings.txt', 'progress.txt'];
  // The layout of Emscripten's IndexedDB file system, which earlier pages stored the files with, so
  // that their saves load: database "/saves", one record per file under the key "/saves/NAME".
  var kDatabase = '/saves', kDatabaseVersion = 21, kStore = 'FILE_DATA', kKeyFolder = '/saves/';
  var kFileMode = 33206;  // a plain file, as the file system stored it
  var database = null;
  // The version of each file this tab read or last stored; a file missing here is never written.
  var versions = {};

  function openDatabase(done) {
    var request;
    try {
      request = window.indexedDB.open(kDatabase, kDatabaseVersion);
    } catch (e) {
      return done(null);
    }
    request.onupgradeneeded = function () {
      var db = request.result;
      var store = db.objectStoreNames.contains(kStore) ? request.transaction.objectStore(kStore)
                                                        : db.createObjectStore(kStore);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
    };
    request.onsuccess = function () { done(request.result); };
    request.onerror = function () { done(null); };
  }

  // Reads every stored file and notes its version; done(found) once all are read, found holding the
  // records by name (an empty object when nothing could be read). A read that fails leaves versions
  // empty, so this tab never writes.
  function loadFiles(done) {
    openDatabase(function (db) {
      if (!db) return done({});
      var found = {};
      var transaction;
      try {
        transaction = db.transaction([kStore], 'readonly');
        kept.forEach(function (name) {
          var get = transaction.objectStore(kStore).get(kKeyFolder + name);
          get.onsuccess = function () { found[name] = get.result || null; };
        });
      } catch (e) {
        return done({});
      }
      transaction.oncomplete = function () {
        kept.forEach(function (name) {
          var record = found[name];
          versions[name] = record ? record.version || 0 : 0;
        });
        database = db;
        done(found);
      };
      transaction.onabort = function () { done({}); };
    });
  }

  // Stores /game/NAME if the stored version is the one this tab knows; otherwise keeps the stored file.
  function storeFile(name) {
    if (!database || !(name in versions)) return;
    var contents;
    try {
      contents = FS.readFile('/game/' + name);
    } catch (e) {
      return;
    }
    try {
      var transaction = database.transaction([kStore], 'readwrite');
      var store = transaction.objectStore(kStore);
      var get = store.get(kKeyFolder + name);
      get.onsuccess = function () {
        var stored = get.result ? get.result.version || 0 : 0;
        if (!(name in versions) || stored !== versions[name]) {
          // Another tab stored a newer file: this tab's copy is older and must not replace it.
          delete versions[name];
          console.warn('Morvane: ' + name + ' was saved by another tab; this tab no longer saves it');
          return;
        }
        store.put({timestamp: new Date(), mode: kFileMode, contents: contents, version: stored + 1}, kKeyFolder + name);
        versions[name] = stored + 1;
        // A write the browser fails (a full quota) stored nothing: the version stays the old one.
        transaction.onabort = function () { if (versions[name] === stored + 1) versions[name] = stored; };
      };
    } catch (e) {}
  }

  // Emscripten's start waits on this until the files are read (and, with another tab playing,
  // until that tab has closed). The lock is held for the page's whole life.
  function start(ready) {
    var turn = function () {
      loadFiles(ready);
      return new Promise(function () {});
    };
    var locks = null;
    try { locks = navigator.locks || null; } catch (e) {}
    if (!locks) return loadFiles(ready);
    locks.request('morvane-player', {ifAvailable: true}, function (lock) {
      if (lock) return turn();
      if (Module.onOtherTab) Module.onOtherTab(true);
      locks.request('morvane-player', function () {
        if (Module.onOtherTab) Module.onOtherTab(false);
        return turn();
      });
    });
  }

  // Reading window.indexedDB can throw, and some browsers offer none at all.
  var offered = false;
  try { offered = !!window.indexedDB; } catch (e) {}

  // Opening the storage can take the browser half a second: it starts as this script runs, while
  // the game's code and data are still arriving, and the files go into /game once both are there.
  var found = null, whenFound = null;
  if (offered) {
    start(function (records) {
      found = records;
      if (whenFound) whenFound();
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    try { FS.mkdir('/game'); } catch (e) {}
    FS.chdir('/game');
    if (!offered) return;
    var put = function () {
      kept.forEach(function (name) {
        var record = found[name];
        if (record && record.contents) FS.writeFile('/game/' + name, record.contents);
      });
    };
    if (found) return put();
    addRunDependency('morvane-saves');
    whenFound = function () {
      put();
      removeRunDependency('morvane-saves');
    };
  });

  // Called by the game once it has replaced one of its files in the working folder.
  Module.keepFile = function (path) {
    var name = path.split('/').pop();
    if (kept.indexOf(name) >= 0) storeFile(name);
  };
})();
