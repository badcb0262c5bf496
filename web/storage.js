// The player's files in a page: the game runs in the in-memory folder /game, where its default
// data is preloaded; the files it rewrites (the score table, the settings, the pack progress) are
// copied into an IndexedDB-backed folder after every save and back before the game starts, so they
// outlive a reload and a new visit. When the browser refuses the storage (some private windows) the game
// plays as on a first visit: an empty table, the default settings, no error.
(function () {
  var kept = ['highscores.dat', 'settings.txt', 'progress.txt'];
  var saves = '/saves';
  var syncing = false, again = false;

  function flush() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function () {
      syncing = false;
      if (again) { again = false; flush(); }
    });
  }

  // Emscripten's IndexedDB file system aborts the whole program when the browser has no
  // IndexedDB at all, so it is used only where one is offered (reading it can throw, too).
  var offered = false;
  try { offered = !!window.indexedDB; } catch (e) {}

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    try { FS.mkdir('/game'); } catch (e) {}
    FS.chdir('/game');
    if (!offered) return;
    FS.mkdir(saves);
    FS.mount(IDBFS, {}, saves);
    addRunDependency('morvane-saves');
    FS.syncfs(true, function (error) {
      if (!error) {
        kept.forEach(function (name) {
          try { FS.writeFile('/game/' + name, FS.readFile(saves + '/' + name)); } catch (e) {}
        });
      }
      removeRunDependency('morvane-saves');
    });
  });

  // Called by the game once it has replaced one of its files in the working folder.
  Module.keepFile = function (path) {
    var name = path.split('/').pop();
    if (!offered || kept.indexOf(name) < 0) return;
    try { FS.writeFile(saves + '/' + name, FS.readFile('/game/' + name)); } catch (e) { return; }
    flush();
  };
})();
