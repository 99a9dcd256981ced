// The page's side of the web build: the page address's query as the game's command line, the
// data folder on IndexedDB, sound after the first touch, the browser's back button as the back
// key, and a few figures for tools/test-web.sh (Module.runchase).
(function () {
  var status = document.getElementById('status');
  function show(text) {
    if (status) status.textContent = text;
  }

  // ?seed=N&autoplay=1&match=KKR+MI&set=KEY=VALUE (repeatable)&log=1 (the event log on the console)
  var query = new URLSearchParams(window.location.search);
  var args = ['--data-dir', '/runchase-data'];
  if (query.has('seed')) args.push('--seed', query.get('seed'));
  var autoplay = query.get('autoplay');
  if (autoplay === '1' || autoplay === 'true') args.push('--autoplay');
  if (query.has('match')) {
    var teams = query.get('match').split(/[\s+,]+/).filter(Boolean);
    if (teams.length === 2) args.push('--match', teams[0], teams[1]);
    else console.warn('runchase: match takes two teams (match=KKR+MI), not "' + query.get('match') + '"; ignored');
  }
  query.getAll('set').forEach(function (kv) { args.push('--set', kv); });
  // ?code=K7QD-...: a friend's challenge code opens on its card (a bad one says so there).
  if (query.has('code')) args.push('--set', 'code=' + query.get('code'));
  if (query.get('log') === '1') args.push('--log', '-');
  // The browser paces the frames; the game must not wait for the display itself.
  args.push('--set', 'max-fps=0');
  Module.arguments = args;

  var stats = { firstFrame: 0, frames: 0, busyMs: 0, syncs: 0, syncBusy: false, ended: null };
  Module.runchase = stats;
  Module.runchaseFrame = function (busyMs) {
    if (stats.frames === 0) {
      stats.firstFrame = performance.now();
      show('');
    }
    stats.frames++;
    stats.busyMs += busyMs;
  };
  Module.runchaseEnded = function (code) {
    stats.ended = code;
    show(code === 0 ? 'Thanks for playing. Reload the page to play again.' : 'The game stopped (' + code + ').');
  };

  // The preferences store lives in /runchase-data, kept in IndexedDB. It is read before the game starts
  // and written back after every save; saves that come while one is being written are folded into one.
  var syncing = false, again = false;
  Module.runchaseSync = function () {
    stats.syncBusy = true;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('runchase: cannot keep the saved data in the browser: ' + err);
      else stats.syncs++;
      if (again) { again = false; Module.runchaseSync(); }
      else stats.syncBusy = false;
    });
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.RUNCHASE_RESOURCES = '/resources';
    FS.mkdir('/runchase-data');
    FS.mount(IDBFS, {}, '/runchase-data');
    addRunDependency('runchase-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('runchase: no saved data could be read from the browser (' + err + '); starting afresh');
      removeRunDependency('runchase-data');
    });
  });

  Module.setStatus = function (text) {
    if (stats.frames === 0 && text) show(text.replace(/\(.*\)/, '').trim() || 'Loading...');
  };
  Module.onAbort = function (what) {
    show('The game stopped: ' + what);
  };

  // Browsers start sound only after the player touches the page.
  function resumeSound() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, { capture: true, passive: true });
  });

  // The browser's back button is the game's back key; the page keeps one entry of its own in the
  // history so that pressing back does not leave it.
  window.addEventListener('load', function () {
    history.pushState({ runchase: true }, '');
  });
  window.addEventListener('popstate', function () {
    if (Module._runchase_back) Module._runchase_back();
    history.pushState({ runchase: true }, '');
  });
})();
