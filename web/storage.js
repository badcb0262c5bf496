// SPDX-License-Identifier: MIT
// The player's files in a page: the game runs in the in-memory folder /game, where its default
// data is preloaded; the files it rewrites (the score table, the settings, the pack progress, and
// the replays kept with the scores in /game/replays) are read from the browser's IndexedDB before
// the game starts, and each save stores exactly the file saved, as one record of its own. A replay
// the game removes (its entry fell off the table) is removed from the storage too.
//
// Two tabs of one browser share that storage. One tab plays at a time: a page holds the Web Lock
// "morvane-player" from before it reads the files until it closes; a second tab says so and starts,
// reading the files afresh, once the first has gone. So no tab ever plays on copies older than the
// stored ones and no save a player makes is thrown away. Where the browser offers no Web Locks
// (pages not served over https or from this computer), each stored file's version guards it: a tab
// writes or removes a file only when the stored one is the version it read or last wrote itself,
// so a stale tab never writes back an older file nor removes a newer one (it leaves that file alone
// from then on). A tab that could not read the storage writes nothing to it. When the browser
// refuses the storage (some private windows) the game plays as on a first visit: an empty table,
// the default settings, no error.
(function () {
  var kept = ['highscores.dat', 'settings.txt', 'progress.txt'];
  // The replays' folder holds only names the game makes (replay/kept_replays.h).
  var kReplays = 'replays/';
  var replayName = /^replays\/(index\.txt|last\.mvr|run-[0-9]{1,9}\.mvr)$/;
  function isKept(name) { return kept.indexOf(name) >= 0 || replayName.test(name); }
  // The layout of Emscripten's IndexedDB file system, which earlier pages stored the files with, so
  // that their saves load: database "/saves", one record per file under the key "/saves/NAME".
  var kDatabase = '/saves', kDatabaseVersion = 21, kStore = 'FILE_DATA', kKeyFolder = '/saves/';
  var kFileMode = 33206;  // a plain file, as the file system stored it
  var database = null;
  // The version of each file this tab read or last stored (0: none stored), once the storage was
  // read; and the files another tab stored since, which this tab leaves alone.
  var versions = {};
  var foreign = {};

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

  // Reads every stored file, the replays included, and notes its version; done(found) once all are
  // read, found holding the records by name (an empty object when nothing could be read). A read
  // that fails leaves database null, so this tab never writes.
  function loadFiles(done) {
    openDatabase(function (db) {
      if (!db) return done({});
      var found = {};
      var transaction;
      try {
        transaction = db.transaction([kStore], 'readonly');
        var store = transaction.objectStore(kStore);
        kept.forEach(function (name) {
          var get = store.get(kKeyFolder + name);
          get.onsuccess = function () { found[name] = get.result || null; };
        });
        var folder = kKeyFolder + kReplays;
        var list = store.openCursor(IDBKeyRange.bound(folder, folder + '\uffff'));
        list.onsuccess = function () {
          var cursor = list.result;
          if (!cursor) return;
          var name = String(cursor.key).slice(kKeyFolder.length);
          if (replayName.test(name)) found[name] = cursor.value;
          cursor.continue();
        };
      } catch (e) {
        return done({});
      }
      transaction.oncomplete = function () {
        Object.keys(found).forEach(function (name) {
          var record = found[name];
          versions[name] = record ? record.version || 0 : 0;
        });
        database = db;
        done(found);
      };
      transaction.onabort = function () { done({}); };
    });
  }

  // Runs change(store, key, version) on the stored record of name when its version is the one this
  // tab knows; change returns the version the record has after it (0: removed).
  function update(name, change) {
    if (!database || foreign[name]) return;
    try {
      var transaction = database.transaction([kStore], 'readwrite');
      var store = transaction.objectStore(kStore);
      var key = kKeyFolder + name;
      var get = store.get(key);
      get.onsuccess = function () {
        var stored = get.result ? get.result.version || 0 : 0;
        var known = versions[name] || 0;
        if (foreign[name] || stored !== known) {
          // Another tab stored a newer file: this tab's copy is older and must not replace it.
          foreign[name] = true;
          console.warn('Morvane: ' + name + ' was saved by another tab; this tab no longer saves it');
          return;
        }
        var next = change(store, key, stored);
        versions[name] = next;
        // A write the browser fails (a full quota) changed nothing: the version stays the old one.
        transaction.onabort = function () { if (versions[name] === next) versions[name] = known; };
      };
    } catch (e) {}
  }

  // Stores /game/NAME over the version this tab knows.
  function storeFile(name) {
    var contents;
    try {
      contents = FS.readFile('/game/' + name);
    } catch (e) {
      return;
    }
    update(name, function (store, key, stored) {
      store.put({timestamp: new Date(), mode: kFileMode, contents: contents, version: stored + 1}, key);
      return stored + 1;
    });
  }

  // Removes the stored NAME when it is the version this tab knows.
  function dropFile(name) {
    update(name, function (store, key) {
      store.delete(key);
      return 0;
    });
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
    try { FS.mkdir('/game/' + kReplays); } catch (e) {}
    FS.chdir('/game');
    if (!offered) return;
    var put = function () {
      Object.keys(found).forEach(function (name) {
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

  // The game tells the page the whole path of each file it replaced or removed; only the player's
  // own files in /game are kept (a watched replay's scratch folder is not).
  function keptName(path) {
    var name = path.indexOf('/game/') === 0 ? path.slice('/game/'.length) : '';
    return isKept(name) ? name : null;
  }
  Module.keepFile = function (path) {
    var name = keptName(path);
    if (name) storeFile(name);
  };
  Module.dropFile = function (path) {
    var name = keptName(path);
    if (name) dropFile(name);
  };
})();
