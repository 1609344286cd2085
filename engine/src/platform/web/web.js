// The page's side of the web platform, run before the program: the data folder kept in
// IndexedDB, and sound allowed to start on the first tap.
//
// The data folder (/data) lives in memory while the page runs. It is read from IndexedDB
// before main() starts, and written back (FS.syncfs, one IndexedDB transaction for every
// changed file, so a tab killed half-way keeps the old or the new copy of the folder) a
// moment after any file in it changes, at once when the tab is hidden or closed.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('arcanepaws-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('arcanepaws: the saved data could not be read from IndexedDB (' + err + '); starting without it');
    removeRunDependency('arcanepaws-data');
    Module['arcanepawsDataLoaded'] = true;
  });
});

(function () {
  var persisted = '';   // what the folder looked like at the last write that started
  var running = false;  // a write is on its way
  var again = false;    // files changed while it was
  var writes = 0;

  // Names, sizes and change times of every file: what tells that something must be written.
  function fingerprint(dir) {
    var text = '';
    var names;
    try { names = FS.readdir(dir); } catch (e) { return ''; }
    names.sort().forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      var stat = FS.stat(path);
      if (FS.isDir(stat.mode)) text += fingerprint(path);
      else text += path + ':' + stat.size + ':' + stat.mtime.getTime() + ';';
    });
    return text;
  }

  function persist(force) {
    if (!Module['arcanepawsDataLoaded']) return;
    if (running) { again = true; return; }
    var now = fingerprint('/data');
    if (!force && now === persisted) return;
    running = true;
    persisted = now;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) { console.warn('arcanepaws: the data folder could not be written to IndexedDB (' + err + ')'); persisted = ''; }
      else ++writes;
      if (again) { again = false; persist(false); }
    });
  }
  Module['arcanepawsPersist'] = persist;
  Module['arcanepawsPersistCount'] = function () { return writes; };
  Module['arcanepawsPersistIdle'] = function () { return !running && fingerprint('/data') === persisted; };
  setInterval(function () { persist(false); }, 250);

  function leaving() {
    if (Module['_arcanepaws_web_background']) Module['_arcanepaws_web_background']();
    persist(true);
  }
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') leaving(); });
  window.addEventListener('pagehide', leaving);

  // Browsers start sound only inside a tap, a click or a key press; touchstart does not count.
  function unlockAudio() {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlockAudio, true);
  });
})();
