// Runs inside the page's module before the program starts: where the assets and the save are.
// The save folder lives in IndexedDB; the program starts only once the stored save is back in it.
// Where the browser stores nothing (no IndexedDB, or storage blocked) the save lives in memory for
// this visit, and the page says so (web/page.js probed the storage first).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.NG_ASSET_ROOT = '/assets';
  ENV.NEBULA_GUARD_DATA_DIR = '/save';
  // The browser's languages, best first: the game's language until the player chooses one.
  var languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
  ENV.NG_BROWSER_LANGUAGES = Array.prototype.join.call(languages, ',');
  FS.mkdir('/save');
  var storage = Module.ngStorage || { ok: true };
  if (!storage.ok) {
    Module.ngStoring = false;
    if (Module.ngNotice) Module.ngNotice(Module.ngNoticeText(storage.reason));
    return;
  }
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('stored save');
  FS.syncfs(true, function (error) {
    if (error) {
      // What is stored could not be read: it must not be overwritten by a new profile.
      console.warn('nebula-guard: the stored save could not be read (' + error + '); this visit is not saved');
      Module.ngStoring = false;
      if (Module.ngNotice) Module.ngNotice(Module.ngNoticeText(Module.ngStoreFailedText));
    }
    removeRunDependency('stored save');
  });
});

// Copies the save folder to IndexedDB after each save: one copy at a time, and one more after it
// when a save came in meanwhile, so the last save is always the one stored.
(function () {
  var storing = false, again = false, warned = false;
  // Whether every save so far is stored (the browser test waits for it before reloading).
  Module.ngSaveStored = function () { return !storing && !again; };
  Module.ngStoreSave = function () {
    // Nothing is stored once the browser cannot, or once another tab owns the profile.
    if (Module.ngStoring === false || Module.ngOwnsProfile === false) return;
    if (storing) { again = true; return; }
    storing = true;
    FS.syncfs(false, function (error) {
      storing = false;
      if (error) {
        console.error('nebula-guard: the save could not be stored in the browser (' + error + ')');
        if (!warned && Module.ngNotice) Module.ngNotice(Module.ngNoticeText(Module.ngStoreFailedText));
        warned = true;
      }
      if (again) { again = false; Module.ngStoreSave(); }
    });
  };
})();
