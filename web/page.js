// The page around the game: owns the profile for this tab, checks the browser's storage, fetches
// the program and the asset packs with a progress bar, and fits the page to phones (fullscreen,
// the rotate overlay, the back gesture, the canvas's pixel budget). The program's side is
// game/app/WebPage.cpp; the save's own plumbing is web/pre.js. Texts come from page-texts.js.
(function () {
  'use strict';
  var texts = (function () {
    var all = window.ngPageTexts;
    function pick(name) {
      document.documentElement.lang = name;
      return all[name];
    }
    var wanted = (navigator.languages || [navigator.language || '']).map(function (tag) { return String(tag); });
    for (var i = 0; i < wanted.length; i++) {
      for (var name in all) if (name.toLowerCase() === wanted[i].toLowerCase()) return pick(name);
      for (var other in all) if (other.split('-')[0] === wanted[i].split('-')[0].toLowerCase()) return pick(other);
    }
    return pick(wanted.some(function (tag) { return tag; }) ? 'en' : 'zh-CN');
  })();
  function say(name, values) {
    return texts[name].replace(/\{(\w+)\}/g, function (all, key) { return values && key in values ? values[key] : all; });
  }
  function byId(id) { return document.getElementById(id); }
  function show(id, shown) { byId(id).hidden = !shown; }

  // --- The phone-shaped page --------------------------------------------------------------------
  var phone = matchMedia('(pointer: coarse)').matches && Math.min(screen.width, screen.height) < 600;
  document.documentElement.classList.toggle('phone', phone);
  byId('fullscreen').setAttribute('aria-label', texts.fullscreen);
  byId('fullscreen').title = texts.fullscreen;
  byId('rotate-title').textContent = texts.rotate;
  byId('rotate-detail').textContent = texts.rotateDetail;
  document.title = texts.title;
  byId('title').textContent = texts.title;
  byId('help').textContent = texts.help;

  // Every pixel of the canvas costs time in a phone's browser: past one and a half times the
  // game's own picture (480 x 800, so 720 x 1200) a battle no longer holds 60 frames a second at
  // 3x, and looks hardly sharper. The canvas's pixel ratio stays within that; the engine reads it
  // through the browser's devicePixelRatio.
  var kMostPixelsPerDesignPoint = 1.5;
  var realRatio = window.devicePixelRatio || 1;
  function cappedRatio() {
    var main = byId('stage');
    var width = main.clientWidth || innerWidth, height = main.clientHeight || innerHeight;
    var pictureWidth = Math.min(width, height * 480 / 800);
    return Math.max(1, Math.min(realRatio, (kMostPixelsPerDesignPoint * 480) / Math.max(1, pictureWidth)));
  }
  try {
    Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: cappedRatio });
  } catch (error) {
    // a browser that keeps the ratio read-only draws at its own
  }

  function isFullscreen() { return !!(document.fullscreenElement || document.webkitFullscreenElement); }
  // Asked from the tap or the key itself: browsers grant fullscreen only inside a user's gesture.
  function toggleFullscreen() {
    var root = document.documentElement;
    if (isFullscreen()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return;
    var asked = request.call(root, { navigationUI: 'hide' });
    if (asked && asked.then) {
      asked.then(function () {
        if (phone && screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function () {});
      }, function () {});
    }
  }
  byId('fullscreen').addEventListener('click', toggleFullscreen);
  // F11 fills the screen at once, not at the next click the engine would wait for.
  addEventListener('keydown', function (event) {
    if (event.key !== 'F11') return;
    event.preventDefault();
    event.stopImmediatePropagation();
    toggleFullscreen();
  }, true);
  function fullscreenChanged() { document.documentElement.classList.toggle('fullscreen', isFullscreen()); }
  document.addEventListener('fullscreenchange', fullscreenChanged);
  document.addEventListener('webkitfullscreenchange', fullscreenChanged);

  // The game leaves the foreground as when the window loses focus: a battle pauses, the save is
  // written. The page tells the engine through the same window events.
  var pausedByPage = false;
  function pauseGame(paused) {
    if (paused === pausedByPage || !window.Module || !Module.calledRun) return;
    pausedByPage = paused;
    if (paused) {
      dispatchEvent(new FocusEvent('focus'));
      dispatchEvent(new FocusEvent('blur'));
    } else {
      dispatchEvent(new FocusEvent('focus'));
    }
  }
  // A phone held sideways shows the rotate overlay; desktop windows of any shape letterbox.
  var landscape = matchMedia('(orientation: landscape)');
  function orientationChanged() {
    var sideways = phone && landscape.matches && Math.min(innerWidth, innerHeight) < 600;
    show('rotate', sideways);
    pauseGame(sideways);
  }
  landscape.addEventListener ? landscape.addEventListener('change', orientationChanged) : landscape.addListener(orientationChanged);
  addEventListener('resize', orientationChanged);

  // The browser's back (a phone's back gesture) is the game's back key while it runs; only from
  // the main menu with nothing to close does it leave the page.
  function watchBack() {
    history.pushState({ nebulaGuard: true }, '');
    addEventListener('popstate', function () {
      if (!window.Module || !Module.calledRun || stopped) return;
      var acted = Module.ccall('ng_back', 'number') === 1;
      if (!acted && Module.ccall('ng_screen', 'string') === 'MainScene') {
        history.back();
        return;
      }
      history.pushState({ nebulaGuard: true }, '');
    });
  }

  // On a touch screen a small button takes touches within the usual 44 CSS px finger size around
  // it (the engine keeps such areas off other controls and off the craft's grab in a battle).
  var kFingerPixels = 44;
  var touchScreen = matchMedia('(pointer: coarse)').matches || matchMedia('(any-pointer: coarse)').matches;
  function fitTouchTargets() {
    if (!touchScreen || !window.Module || !Module.calledRun) return;
    var main = byId('stage');
    var pictureWidth = Math.min(main.clientWidth, main.clientHeight * 480 / 800);
    if (pictureWidth > 0) Module.ccall('ng_set_touch_target', null, ['number'], [kFingerPixels * 480 / pictureWidth]);
  }
  addEventListener('resize', fitTouchTargets);

  // --- Notices and pages ------------------------------------------------------------------------
  function notice(text) {
    byId('notice-text').textContent = text;
    show('notice', true);
  }
  byId('notice-close').addEventListener('click', function () { show('notice', false); });
  function tabPage(title, detail, button, action) {
    byId('tab-title').textContent = title;
    byId('tab-detail').textContent = detail || '';
    var control = byId('tab-button');
    control.hidden = !button;
    control.textContent = button || '';
    control.onclick = action || null;
    show('tab', true);
  }

  // --- The progress bar -------------------------------------------------------------------------
  var progress = { total: 0, done: {} };
  function drawProgress() {
    var done = 0;
    for (var key in progress.done) done += progress.done[key];
    var share = progress.total ? Math.min(1, done / progress.total) : 0;
    byId('progress-fill').style.width = (share * 100).toFixed(1) + '%';
    byId('progress-text').textContent = say('progress', {
      percent: Math.floor(share * 100),
      done: (done / 1e6).toFixed(1),
      total: (progress.total / 1e6).toFixed(1),
    });
    if (share >= 1 && started) show('loader', false);
  }

  // Fetches a file whole, counting its bytes into the bar as they come.
  function fetchCounted(url, size) {
    progress.done[url] = 0;
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          progress.done[url] = size;
          drawProgress();
          return new Uint8Array(buffer);
        });
      }
      var reader = response.body.getReader();
      var parts = [], length = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) return;
          parts.push(step.value);
          length += step.value.length;
          progress.done[url] = Math.min(size, length);
          drawProgress();
          return next();
        });
      }
      return next().then(function () {
        var bytes = new Uint8Array(length), at = 0;
        parts.forEach(function (part) { bytes.set(part, at); at += part.length; });
        progress.done[url] = size;
        drawProgress();
        return bytes;
      });
    });
  }

  // --- Asset packs ------------------------------------------------------------------------------
  var index = null;          // packs.json
  var where = {};            // asset name -> [pack, offset, length] for the packs not yet in
  var packsIn = {};
  var fetchedAlone = [];     // assets the game asked for before their pack was in
  var started = false, stopped = false;

  function installPack(pack, bytes) {
    pack.files.forEach(function (entry) {
      var path = '/assets/' + entry[0];
      if (!(entry[0] in where)) return;   // fetched alone already
      delete where[entry[0]];
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes.subarray(entry[1], entry[1] + entry[2]));
    });
    packsIn[pack.name] = true;
  }

  // The game asks for a file whose pack is not in yet: it comes alone, at once (a range of its
  // pack, fetched synchronously: the game's file reads cannot wait).
  function fetchAssetNow(name) {
    name = name.replace(/^\.\//, '');
    // A language overlay's version comes with it, as the two come in the same pack.
    var fetched = false;
    (index.overlays || []).forEach(function (folder) {
      if (where[folder + '/' + name]) fetched = fetchOneNow(folder + '/' + name) || fetched;
    });
    return fetchOneNow(name) || fetched;
  }

  function fetchOneNow(name) {
    var entry = where[name];
    if (!entry) return false;
    try {
      var request = new XMLHttpRequest();
      request.open('GET', entry[0].url, false);
      request.setRequestHeader('Range', 'bytes=' + entry[1] + '-' + (entry[1] + entry[2] - 1));
      request.overrideMimeType('text/plain; charset=x-user-defined');
      request.send(null);
      if (request.status !== 206 && request.status !== 200) return false;
      var text = request.responseText;
      var offset = request.status === 200 ? entry[1] : 0;
      var bytes = new Uint8Array(entry[2]);
      for (var i = 0; i < entry[2]; i++) bytes[i] = text.charCodeAt(offset + i) & 0xff;
      var path = '/assets/' + name;
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes);
      delete where[name];
      fetchedAlone.push(name);
      return true;
    } catch (error) {
      console.warn('nebula-guard: ' + name + ' could not be fetched (' + error + ')');
      return false;
    }
  }

  function fetchRestInOrder(packs) {
    var chain = Promise.resolve();
    packs.forEach(function (pack) {
      chain = chain.then(function () {
        return fetchCounted(pack.url, pack.size).then(function (bytes) { installPack(pack, bytes); });
      });
    });
    return chain.then(function () {
      show('loader', false);
      registerWorker();
    }, function (error) {
      console.warn('nebula-guard: a pack could not be fetched (' + error + '); its files come one by one');
      show('loader', false);
    });
  }

  // --- The service worker: the installed game plays offline ------------------------------------
  var workerReady = null;
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    workerReady = navigator.serviceWorker.register('sw.js').then(function () { return navigator.serviceWorker.ready; });
    workerReady.catch(function (error) { console.warn('nebula-guard: no offline copy (' + error + ')'); });
  }
  // A new build waiting to replace the one this page came from takes over before anything loads,
  // so the page never mixes the two.
  function newBuildFirst() {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) return Promise.resolve(false);
    return navigator.serviceWorker.getRegistration().then(function (registration) {
      if (!registration || !registration.waiting) return false;
      return new Promise(function (done) {
        navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); done(true); });
        registration.waiting.postMessage('activate');
      });
    }).catch(function () { return false; });
  }

  // --- Owning the profile -----------------------------------------------------------------------
  // One tab at a time plays a profile, so two copies never overwrite each other's progress. With
  // the browser's Web Locks (HTTPS and localhost) the lock is held for as long as the tab plays;
  // elsewhere (plain HTTP on a LAN address) tabs agree over a BroadcastChannel.
  var kLock = 'nebula-guard-profile';
  var tabId = Math.random().toString(36).slice(2) + Date.now().toString(36);
  var channel = 'BroadcastChannel' in window ? new BroadcastChannel('nebula-guard-profile') : null;
  var locks = navigator.locks && navigator.locks.request ? navigator.locks : null;
  var owning = false, releaseLock = null;

  function holdLock(options) {
    return new Promise(function (granted, refused) {
      locks.request(kLock, options, function (lock) {
        if (!lock) { granted(false); return; }
        owning = true;
        granted(true);
        return new Promise(function (release) { releaseLock = release; });
      }).catch(function (error) {
        if (owning) lostProfile();   // stolen by a tab that could not wait for this one
        else refused(error);
      });
    });
  }

  function claimProfile() {
    // A tab closed a moment ago may hold the lock a little longer: a few tries before saying busy.
    if (locks) {
      var tries = 0;
      var attempt = function () {
        return holdLock({ ifAvailable: true }).then(function (held) {
          if (held || ++tries >= 4) return held;
          return new Promise(function (again) { setTimeout(again, 300); }).then(attempt);
        });
      };
      return attempt();
    }
    if (!channel) { owning = true; return Promise.resolve(true); }
    return new Promise(function (done) {
      var answered = false, yielded = false;
      function listen(event) {
        var message = event.data || {};
        if (message.type === 'owner') answered = true;
        // Two tabs asking at once: the one with the smaller id goes on.
        if (message.type === 'who' && message.from < tabId) yielded = true;
      }
      channel.addEventListener('message', listen);
      channel.postMessage({ type: 'who', from: tabId });
      setTimeout(function () {
        channel.removeEventListener('message', listen);
        owning = !answered && !yielded;
        done(owning);
      }, 300);
    });
  }

  // Asks the tab that plays to save and stop, then owns the profile once it has let go (its last
  // save stored), or after a while when it does not answer (a frozen or closed tab).
  function takeOver() {
    tabPage(texts.waitingForOtherTab);
    if (channel) channel.postMessage({ type: 'take-over', from: tabId });
    if (locks) {
      var controller = 'AbortController' in window ? new AbortController() : null;
      var waiting = holdLock(controller ? { signal: controller.signal } : {}).catch(function () { return false; });
      var late = new Promise(function (done) { setTimeout(done, 8000); }).then(function () {
        if (owning) return true;
        if (controller) controller.abort();
        return holdLock({ steal: true });
      });
      return Promise.race([waiting.then(function (held) { return held || late; }), late]);
    }
    return new Promise(function (done) {
      function listen(event) {
        if ((event.data || {}).type === 'released') finish();
      }
      function finish() {
        channel && channel.removeEventListener('message', listen);
        owning = true;
        done(true);
      }
      if (channel) channel.addEventListener('message', listen);
      setTimeout(finish, 8000);
    });
  }

  // Another tab asked for the profile: this one saves, stops and says so, then lets go.
  function yieldProfile() {
    if (!owning) return;
    var running = window.Module && Module.calledRun;
    if (running && !stopped) {
      try { Module.ccall('ng_save_now', null); } catch (error) { console.warn('nebula-guard: the last save failed (' + error + ')'); }
    }
    stopGame();
    var stored = running && Module.ngSaveStored ? new Promise(function (done) {
      (function wait() { Module.ngSaveStored() ? done() : setTimeout(wait, 20); })();
    }) : Promise.resolve();
    stored.then(function () {
      owning = false;
      if (releaseLock) releaseLock();
      releaseLock = null;
      if (channel) channel.postMessage({ type: 'released', from: tabId });
    });
  }

  // The lock went to another tab without this one letting go: nothing more is written here.
  function lostProfile() {
    owning = false;
    stopGame();
  }

  function stopGame() {
    stopped = true;
    if (window.Module) {
      Module.ngOwnsProfile = false;
      if (Module.pauseMainLoop && Module.calledRun) Module.pauseMainLoop();
      var audio = Module.SDL2 && Module.SDL2.audioContext;
      if (audio && audio.suspend) audio.suspend();
    }
    show('loader', false);
    tabPage(texts.takenOver, '', texts.takeBack, function () {
      sessionStorage.setItem('nebula-guard-take-over', '1');
      location.reload();
    });
  }

  if (channel) {
    channel.addEventListener('message', function (event) {
      var message = event.data || {};
      if (message.from === tabId) return;
      if (message.type === 'who' && owning) channel.postMessage({ type: 'owner', from: tabId });
      if (message.type === 'take-over' && owning) yieldProfile();
    });
  }

  // --- Storage ----------------------------------------------------------------------------------
  // Whether the save can be kept: IndexedDB there and usable (blocked cookies and some private
  // modes refuse it).
  function probeStorage() {
    var database;
    try {
      database = window.indexedDB;
    } catch (error) {
      return Promise.resolve({ ok: false, reason: texts.storageBlocked });
    }
    if (!database) return Promise.resolve({ ok: false, reason: texts.noIndexedDb });
    return new Promise(function (done) {
      var request;
      try {
        request = database.open('nebula-guard-probe');
      } catch (error) {
        done({ ok: false, reason: texts.storageBlocked });
        return;
      }
      request.onsuccess = function () { request.result.close(); done({ ok: true }); };
      request.onerror = function (event) {
        if (event && event.preventDefault) event.preventDefault();
        done({ ok: false, reason: texts.storageBlocked });
      };
      request.onblocked = function () { done({ ok: true }); };
    });
  }

  // --- Starting ---------------------------------------------------------------------------------
  function fetchJson(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      return response.json();
    });
  }

  function loadProgram(storage) {
    show('tab', false);
    show('loader', true);
    var boot = index.packs[0];
    var rest = index.packs.slice(1);
    progress.total = index.sizes['index.js'] + index.sizes['index.wasm'];
    index.packs.forEach(function (pack) { progress.total += pack.size; });
    drawProgress();
    index.packs.forEach(function (pack) {
      pack.files.forEach(function (entry) { where[entry[0]] = [pack, entry[1], entry[2]]; });
    });

    var wasm = fetchCounted('index.wasm', index.sizes['index.wasm']);
    var bootBytes = fetchCounted(boot.url, boot.size);
    var script = fetchCounted('index.js', index.sizes['index.js']);
    var failed = function (error) {
      console.error('nebula-guard: the page could not load (' + error + ')');
      byId('progress-text').textContent = texts.loadFailed;
    };

    window.Module = {
      canvas: byId('canvas'),
      ngStorage: storage,
      ngOwnsProfile: true,
      ngNotice: notice,
      ngNoticeText: function (reason) { return say('noStorage', { reason: reason }); },
      ngStoreFailedText: texts.storeFailed,
      ngPackReady: function (name) { return !!packsIn[name]; },
      ngFetchAsset: fetchAssetNow,
      ngGameClosed: function () { tabPage(texts.closed); },
      setStatus: function () {},
      monitorRunDependencies: function () {},
      noImageDecoding: true,
      noAudioDecoding: true,
      instantiateWasm: function (imports, done) {
        wasm.then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
          .then(function (made) { done(made.instance, made.module); }, failed);
        return {};
      },
      preRun: [],
      onRuntimeInitialized: function () {
        started = true;
        byId('loader').classList.add('strip');
        watchBack();
        orientationChanged();
        fitTouchTargets();
        drawProgress();
        fetchRestInOrder(rest);
      },
    };
    // The boot pack is in the file system before the program starts.
    Module.preRun.push(function () {
      (index.folders || []).forEach(function (folder) { FS.mkdirTree('/assets/' + folder); });
      addRunDependency('boot pack');
      bootBytes.then(function (bytes) {
        installPack(boot, bytes);
        removeRunDependency('boot pack');
      }, failed);
    });
    // The program's script as fetched (and counted), run in place: no second request.
    script.then(function (bytes) {
      var element = document.createElement('script');
      element.text = new TextDecoder().decode(bytes);
      document.body.appendChild(element);
    }, failed);
  }

  function begin() {
    Promise.all([fetchJson('packs.json'), probeStorage(), newBuildFirst()]).then(function (answers) {
      if (answers[2]) return;   // reloading into the new build
      index = answers[0];
      var storage = answers[1];
      var taking = sessionStorage.getItem('nebula-guard-take-over') === '1';
      sessionStorage.removeItem('nebula-guard-take-over');
      return claimProfile().then(function (owned) {
        if (owned) return loadProgram(storage);
        var play = function () { takeOver().then(function () { loadProgram(storage); }); };
        if (taking) return play();
        tabPage(texts.otherTab, texts.otherTabDetail, texts.playHere, play);
      });
    }).catch(function (error) {
      console.error('nebula-guard: the page could not start (' + error + ')');
      show('loader', true);
      byId('progress-text').textContent = texts.loadFailed;
    });
  }

  // For scripts looking in (the browser test, the load benchmark): resolves once the service
  // worker holds the whole build, or at once where there is none.
  window.ngPage = {
    offlineReady: function () {
      return new Promise(function (done) {
        (function wait() {
          if (workerReady) workerReady.then(function () { done(true); }, function () { done(false); });
          else if (!('serviceWorker' in navigator) || !window.isSecureContext) done(false);
          else setTimeout(wait, 100);
        })();
      });
    },
    packsIn: function () { return Object.keys(packsIn); },
    fetchedAlone: function () { return fetchedAlone.slice(); },
  };

  byId('loader-title').textContent = texts.loading;
  drawProgress();
  begin();
})();
