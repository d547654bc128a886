// BrowserSaves: the web build's preference folder, kept in the browser's
// IndexedDB (emscripten's IDBFS), linked into the program with --pre-js.
//
// Before the program starts, the folder SDL gives for preferences in a
// browser (/libsdl, SDL_GetPrefPath's root) is mounted on IndexedDB and
// filled from it; the start waits for that. The page holds a Web Lock on the
// folder for as long as it lives, so a second tab of the same origin finds it
// held and the program says so instead of playing on the same saves.
//
// Every commit of the preference store (commit()) starts a copy of the folder
// into IndexedDB beside the frames (IDBFS.syncfs of its mount): one at a time, the next one
// started as soon as the last ends when commits came meanwhile. IndexedDB
// stores each copy in one transaction, so what it holds is always the folder
// as it was after some commit. `kept` counts the commits whose copy has been
// stored; the program waits for it where a result must not be lost (a
// purchase). Hiding or leaving the page starts a copy at once.
//
// The user's cache folder (the pictures painted and the sounds made, kept so
// that a later visit reads them back instead of making them again) is kept
// too, in an IndexedDB database of its own, apart from the preferences: it is
// copied a few seconds after the start, when the loading screen has made
// them, again later, and when the page is hidden or left; never per commit.
//
// A folder that cannot be mounted or stored (no IndexedDB, a private window,
// the quota) sets `problem` once; the program tells the player and plays on.
var BrowserSaves = {
  folder: '/libsdl',
  // emscripten's HOME for a page is /home/web_user; the caches go in HOME/.cache.
  cacheFolder: '/home/web_user/.cache',
  prefsMount: null,
  cacheMount: null,
  cacheCopying: false,
  mounted: false,
  heldElsewhere: false,
  problem: '',
  problemTold: false,
  full: false,     // the problem is the browser's quota
  failing: false,  // the latest copy failed
  committed: 0,
  kept: 0,
  copying: false,
  again: false,
  copies: 0,

  fail: function (what, error) {
    var text = what + (error && error.message ? ': ' + error.message : error ? ': ' + error : '');
    if (!BrowserSaves.problem) {
      BrowserSaves.problem = text;
      BrowserSaves.full = !!error && (error.name === 'QuotaExceededError' || /quota/i.test(String(error.message)));
    }
    err('BrowserSaves: ' + text);
  },

  // A commit reached the folder: its number; a copy into IndexedDB starts.
  commit: function () {
    BrowserSaves.committed++;
    BrowserSaves.copy();
    return BrowserSaves.committed;
  },

  copy: function () {
    if (!BrowserSaves.mounted) return;
    if (BrowserSaves.copying) {
      BrowserSaves.again = true;
      return;
    }
    BrowserSaves.copying = true;
    var upTo = BrowserSaves.committed;
    IDBFS.syncfs(BrowserSaves.prefsMount, false, function (error) {
      BrowserSaves.copying = false;
      BrowserSaves.failing = !!error;
      if (error) {
        BrowserSaves.fail('progress could not be stored in this browser', error);
      } else {
        BrowserSaves.kept = Math.max(BrowserSaves.kept, upTo);
        BrowserSaves.copies++;
      }
      if (BrowserSaves.again) {
        BrowserSaves.again = false;
        BrowserSaves.copy();
      }
    });
  },

  // Stores the cache folder as it is now (beside the frames, one copy at a time).
  copyCache: function () {
    if (!BrowserSaves.mounted || !BrowserSaves.cacheMount || BrowserSaves.cacheCopying) return;
    BrowserSaves.cacheCopying = true;
    IDBFS.syncfs(BrowserSaves.cacheMount, false, function (error) {
      BrowserSaves.cacheCopying = false;
      if (error) err('BrowserSaves: the cache could not be stored: ' + (error.message || error));
    });
  },

  // Both copies now (the page is being hidden or left).
  copyAll: function () {
    BrowserSaves.copy();
    BrowserSaves.copyCache();
  },

  // Mounts the folders on IndexedDB and reads what they hold; then `done`.
  load: function (done) {
    try {
      FS.mkdirTree(BrowserSaves.folder);
      BrowserSaves.prefsMount = FS.mount(IDBFS, {}, BrowserSaves.folder).mount;
      FS.mkdirTree(BrowserSaves.cacheFolder);
      BrowserSaves.cacheMount = FS.mount(IDBFS, {}, BrowserSaves.cacheFolder).mount;
    } catch (e) {
      BrowserSaves.fail('this browser gives the game no storage', e);
      done();
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) {
        BrowserSaves.fail('this browser gives the game no storage', error);
      } else {
        BrowserSaves.mounted = true;
        setTimeout(BrowserSaves.copyCache, 8000);
        setTimeout(BrowserSaves.copyCache, 30000);
      }
      done();
    });
  },

  start: function () {
    addRunDependency('BrowserSaves');
    var done = function () { removeRunDependency('BrowserSaves'); };
    if (typeof indexedDB === 'undefined') {
      BrowserSaves.fail('this browser gives the game no storage', 'no IndexedDB');
      done();
      return;
    }
    addEventListener('pagehide', BrowserSaves.copyAll);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') BrowserSaves.copyAll();
    });
    if (!navigator.locks) {
      // Without Web Locks (an older browser, a page not served securely) two
      // tabs are not kept apart; the saves still are.
      BrowserSaves.load(done);
      return;
    }
    navigator.locks.request('saves ' + location.pathname + ' ' + BrowserSaves.folder, { ifAvailable: true },
      function (lock) {
        if (!lock) {
          BrowserSaves.heldElsewhere = true;
          done();
          return undefined;
        }
        BrowserSaves.load(done);
        return new Promise(function () {});  // held until the page goes
      }).catch(function (e) {
        BrowserSaves.fail('the saves could not be locked', e);
        BrowserSaves.load(done);
      });
  },
};

if (!Module['preRun']) Module['preRun'] = [];
if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
Module['preRun'].push(BrowserSaves.start);
Module['BrowserSaves'] = BrowserSaves;
