// The page's side of the web platform, run before the program: the data folder kept in
// IndexedDB, and sound allowed to start on the first tap.
//
// The data folder (/data) lives in memory while the page runs. It is read from IndexedDB
// before main() starts, and written back (FS.syncfs, one IndexedDB transaction for every
// changed file, so a tab killed half-way keeps the old or the new copy of the folder) a
// moment after any file in it changes, at once when the tab is hidden or closed.
//
// One tab at a time holds the folder (a Web Lock for the page's life): a second tab's copy in
// memory would write over the first one's progress. The second waits, says so, and starts
// with the saved folder once the first has closed.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('arcanepaws-data');
  function load() {
    FS.syncfs(true, function (err) {
      if (err) console.warn('arcanepaws: the saved data could not be read from IndexedDB (' + err + '); starting without it');
      removeRunDependency('arcanepaws-data');
      Module['arcanepawsDataLoaded'] = true;
    });
  }
  var locks = typeof navigator !== 'undefined' && navigator.locks;
  if (!locks) { load(); return; }
  var status = Module['setStatus'];
  var held = function () {
    if (status) Module['setStatus'] = status;
    load();
    return new Promise(function () {});
  };
  locks.request('arcanepaws-data', { ifAvailable: true }, function (lock) {
    if (lock) return held();
    if (status) {
      // The line stays up while the download's progress would write over it.
      var waiting = 'Arcane Paws is open in another tab; it starts here when that one closes.';
      status(waiting);
      Module['setStatus'] = function () { status(waiting); };
    }
    locks.request('arcanepaws-data', held);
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
    if (Module['calledRun'] && Module['_arcanepaws_web_background']) Module['_arcanepaws_web_background']();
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
