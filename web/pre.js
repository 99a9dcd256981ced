// The page's side of the web build: the page address's query as the game's command line, the
// loading card, the menus' and the match's files fetched in later stages, the store in IndexedDB, pausing when the page is hidden, sound after the
// first touch, the browser's back button as the back key, the end page, the turn-your-phone
// card, the app's service worker, and a few figures for tools/test-web.sh (Module.runchase).
(function () {
  var stats = { firstFrame: 0, frames: 0, busyMs: 0, ended: null,
                away: false, audioHeld: 0 };
  Module.runchase = stats;
  // What the build wrote into the page (its hash and the files' sizes: raw, gzip, brotli), as
  // the page's loader read it; the loader counts the first stage's bytes on the loading card.
  var load = Module.runchaseLoad || { build: {}, files: {}, started: 0, fallback: true };
  var build = load.build || {};
  function byId(id) { return document.getElementById(id); }
  function showCard(id, shown) {
    var card = byId(id);
    if (card) card.hidden = !shown;
  }

  // ---- the command line --------------------------------------------------------------------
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
  // RATE US: in a browser the game's own page stands for the store.
  args.push('--set', 'store-page=' + (build.page || window.location.href.split('?')[0]));
  Module.arguments = args;

  // ---- the loading card: kilobytes and seconds left ------------------------------------------
  // The page's loader (web/shell.html) fetches the runtime, the code and the first data and counts
  // them from their first byte; the runtime's own request for the code gets the loader's stream,
  // compiled as it comes. About a round trip before the first stage is in, the menus' files are
  // asked for (below).
  var files = build.files || {};
  var kAskAheadMs = 600;
  function wire(name) {
    var f = files[name];
    return f ? (f.br || f.gz || f.raw) : 0;
  }
  var fetchBefore = window.fetch;
  window.fetch = function (url) {
    var f = load.files['runchase.wasm'];
    if (!/runchase\.wasm$/.test(String(url)) || !f || f.failed || f.taken) return fetchBefore.apply(this, arguments);
    f.taken = true;
    var args = arguments, self = this;
    return f.response.then(function (response) {
      return new Response(f.body, { status: response.status, statusText: response.statusText, headers: response.headers });
    }, function () { return fetchBefore.apply(self, args); });
  };
  // The later stages' data: the runtime's own download tells how far it is.
  Module.setStatus = function () {
    if (stages[0].started) showStageProgress();
  };
  load.askAhead = { ms: kAskAheadMs, fn: function () { prefetchStage(stages[0]); } };

  // ---- the later stages: the menus' files, then the match's -----------------------------------
  // The first data holds only what the splash draws. The menus' pictures and sounds follow in
  // runchase-menus.data as soon as the game's code runs (while the splash shows), then the
  // cricketers' pictures and the match's sounds in runchase-match.data (while the menus run);
  // their loaders (.js) are emscripten's file packager's. A screen that needs a stage before it
  // is here waits under the loading card, which then tells how far it is. Each stage carries a
  // marker file, there once all its files are written.
  var stages = [
    { name: 'menu', file: 'runchase-menus', label: 'The menus' },
    { name: 'match', file: 'runchase-match', label: 'The match' },
  ];
  stages.forEach(function (s) { s.started = false; s.ready = false; s.wanted = false; s.startedAt = 0; });
  function stageNamed(name) { return stages.filter(function (s) { return s.name === name; })[0]; }
  // The menus' bytes and their loader are asked for about a round trip before the code is in (the
  // first data, much smaller and asked for with it, is in by then), so that they come while the
  // code compiles and the splash shows. The packager's loader then runs from
  // the text fetched here and takes the bytes from here too (Module.getPreloadedPackage) instead
  // of asking again.
  var early = {};
  function prefetchStage(stage) {
    var name = stage.file + '.data';
    if (early[name] || stage.started) return;
    var e = early[name] = { loaded: 0, total: (files[name] || {}).raw || 0, buffer: null, done: false, startedAt: performance.now() };
    stats[stage.name + 'FetchMs'] = [e.startedAt, 0];
    var loader = fetchBefore(stage.file + '.js').then(function (response) {
      return response.ok ? response.text() : null;
    }).then(function (code) { e.code = code; }, function () {});
    var bytes = fetchBefore(name).then(function (response) {
      if (!response.ok || !response.body) throw new Error('HTTP ' + response.status);
      var reader = response.body.getReader(), parts = [];
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) return;
          parts.push(part.value);
          e.loaded += part.value.length;
          showStageProgress();
          return pump();
        });
      }
      return pump().then(function () {
        var all = new Uint8Array(e.loaded), at = 0;
        parts.forEach(function (p) { all.set(p, at); at += p.length; });
        e.buffer = all.buffer;
      });
    }).catch(function (err) {
      console.warn('runchase: ' + name + ' not fetched ahead (' + err + '); its loader asks for it');
    });
    Promise.all([loader, bytes]).then(function () {
      stats[stage.name + 'FetchMs'][1] = performance.now();
      e.done = true;
      if (e.inject) e.inject();
    });
  }
  Module.getPreloadedPackage = function (name, size) {
    var e = early[name.split('/').pop()];
    if (!e || !e.buffer || e.buffer.byteLength !== size) return null;
    var buffer = e.buffer;
    e.buffer = null;
    return buffer;
  };
  function loadStage(stage) {
    if (!stage || stage.started) return;
    var e = early[stage.file + '.data'];
    if (e && !e.done) {
      // Its bytes are on their way: the loader comes once they are here.
      e.inject = function () { loadStage(stage); };
      return;
    }
    stage.started = true;
    stage.startedAt = e ? e.startedAt : performance.now();
    var script = document.createElement('script');
    if (e && e.code) {
      script.textContent = e.code;
    } else {
      script.src = stage.file + '.js';
      script.onerror = function () { console.error('runchase: ' + stage.file + '.js could not be fetched'); };
    }
    document.body.appendChild(script);
  }
  // Once the runtime runs (a loader that came sooner would hold the game's start back for its
  // data), the stages are fetched one after the other.
  Module.onRuntimeInitialized = function () { stats.runtimeMs = performance.now(); loadStage(stages[0]); };
  // The packager's loader holds a run dependency until its files are written.
  Module.monitorRunDependencies = function () {
    stages.forEach(function (stage, i) {
      if (!stage.started || stage.ready) return;
      try {
        if (!FS.analyzePath('/resources/stage-' + stage.name).exists) return;
      } catch (e) {
        return;
      }
      stage.ready = true;
      stats[stage.name + 'ReadyMs'] = performance.now();
      if (stage.wanted) showCard('loading', false);
      if (i + 1 < stages.length) loadStage(stages[i + 1]);
      else registerOfflineCopy();
    });
  };
  // The game's question (Application::ContentHere, ContentReady): whether stage NAME is here;
  // WANT: a screen waits for it, so the loading card shows how far it is.
  Module.runchaseContent = function (name, want) {
    var stage = stageNamed(name);
    if (!stage || stage.ready) return 1;
    if (want && !stage.wanted) {
      stage.wanted = true;
      loadStage(stage);
      // The splash waits for the menus' stage itself, with its own picture: the card comes back
      // only for the match's.
      if (stage.name !== 'menu') {
        showCard('loading', true);
        showStageProgress();
      }
    }
    return 0;
  };
  var stageLeft = {};
  function showStageProgress() {
    if (stats.frames === 0) return;  // before the first frame the card counts the first stage
    var stage = stages.filter(function (s) { return s.wanted && !s.ready && s.name !== 'menu'; })[0];
    if (!stage) return;
    var d = early[stage.file + '.data'] || (Module.dataFileDownloads || {})[stage.file + '.data'];
    var part = d && d.total > 0 ? Math.min(1, d.loaded / d.total) : 0;
    var total = wire(stage.file + '.data');
    if (!stageLeft[stage.name]) stageLeft[stage.name] = load.estimator ? load.estimator() : function () { return 0; };
    var left = stageLeft[stage.name](part * total, total);
    byId('fill').style.width = (100 * part).toFixed(1) + '%';
    byId('progress').textContent = stage.label + ': ' + Math.round(part * total / 1024) + ' of ' + Math.round(total / 1024) +
      ' kB' + (part >= 1 ? ', starting...' : left > 0 ? ', ' + left + ' s left' : '');
  }

  // How long this page has shown its card with the game's name and colours: the splash takes
  // only what is left of its time (Application::LaunchShownSeconds).
  Module.runchaseCardSeconds = function () { return stats.frames > 0 ? 0 : (performance.now() - load.started) / 1000; };

  Module.runchaseFrame = function (busyMs) {
    stats.frames++;
    if (stats.frames === 1) {
      stats.firstFrame = performance.now();
      load.hidden = true;  // the loader's count is over
      showCard('loading', false);
      afterFirstFrame();
    }
    stats.busyMs += busyMs;
  };
  Module.onAbort = function (what) {
    showCard('loading', true);
    byId('progress').textContent = 'The game stopped: ' + what;
  };

  // ---- saved data ------------------------------------------------------------------------------
  // The preferences store lives in the browser's own database: IndexedDB "runchase", object store
  // "prefs", one record {key, type, value} a key (type "int" or "float" with a number, "string"
  // with the text's bytes). It is read whole before the game starts (Module.runchaseStore); each
  // save of the game hands over the keys it changed, written in one readwrite transaction opened
  // with durability "strict" (on disk before it completes), and the game hears back through
  // _runchase_stored: its prefs_save says stored only then. A database that cannot be opened
  // (private browsing, no room, no IndexedDB) leaves the game's values in memory with one line.
  var STORE_DB = 'runchase', STORE = 'prefs', kStoreOpenMs = 5000;
  var TYPES = ['int', 'float', 'string'];
  var encoder = new TextEncoder();
  var store = {
    ok: false, why: 'the store was not read', db: null, records: [], staged: null, batch: null,
    typeOf: function (i) {
      var r = store.records[i];
      var t = r ? TYPES.indexOf(r.type) : -1;
      if (t < 2 && r && typeof r.value !== 'number') return -1;
      if (t === 2 && r && !(r.value instanceof Uint8Array)) return -1;
      return typeof (r && r.key) === 'string' ? t : -1;
    },
    // Bytes ready for the game to copy (copyOut): record I's key (WHICH 0) or string value (1), or
    // why the store is not open (2). Their count, or -1.
    stage: function (i, which) {
      var r = store.records[i];
      if (which === 2) store.staged = encoder.encode(store.why);
      else if (!r) return -1;
      else store.staged = which === 0 ? encoder.encode(r.key) : r.value;
      return store.staged.length;
    },
    copyOut: function (ptr) {
      HEAPU8.set(store.staged, ptr);
      store.staged = null;
    },
    begin: function (replace) { store.batch = { replace: !!replace, puts: [] }; },
    // TYPE -1: the key goes; 0 an int, 1 a float (NUMBER); 2 a string of SIZE bytes at PTR.
    put: function (keyPtr, keySize, type, number, ptr, size) {
      var key = UTF8ToString(keyPtr, keySize);
      store.batch.puts.push(type < 0 ? { key: key } :
        { key: key, type: TYPES[type], value: type === 2 ? HEAPU8.slice(ptr, ptr + size) : number });
    },
    commit: function (token) {
      var batch = store.batch, began = performance.now();
      store.batch = null;
      stats.storeBusy++;
      var answered = false;
      function answer(ok, why) {
        if (answered) return;
        answered = true;
        stats.storeBusy--;
        if (ok) {
          stats.storeCommits++;
          stats.lastCommitMs = performance.now() - began;
        } else {
          console.error('runchase: the browser\'s database did not keep a save (' + why + ')');
        }
        Module._runchase_stored(token, ok ? 1 : 0);
      }
      try {
        var tx = store.db.transaction(STORE, 'readwrite', { durability: 'strict' });
        var os = tx.objectStore(STORE);
        if (batch.replace) os.clear();
        batch.puts.forEach(function (p) {
          if (p.type) os.put(p);
          else os.delete(p.key);
        });
        tx.oncomplete = function () { answer(true); };
        tx.onabort = function () { answer(false, tx.error || 'aborted'); };
        if (tx.commit) tx.commit();  // nothing more comes in this one: on its way to disk at once
      } catch (e) {
        setTimeout(function () { answer(false, e); }, 0);
      }
    },
  };
  stats.storeBusy = 0;
  stats.storeCommits = 0;
  stats.lastCommitMs = 0;
  Module.runchaseStore = store;
  // Opens the database and reads every record; DONE() once the store is ready (or found unusable).
  function openStore(done) {
    var finished = false;
    function finish(why) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      if (why) {
        store.ok = false;
        store.why = 'IndexedDB: ' + why;
        store.records = [];
        if (store.db) store.db.close();
        store.db = null;
      }
      done();
    }
    // A browser may never answer (some private modes): the game starts without the store.
    var timer = setTimeout(function () { finish('no answer in ' + kStoreOpenMs / 1000 + ' s'); }, kStoreOpenMs);
    var ask;
    try {
      ask = window.indexedDB.open(STORE_DB, 1);
    } catch (e) {
      return finish(e && e.name ? e.name + ' ' + e.message : String(e));
    }
    ask.onupgradeneeded = function () { ask.result.createObjectStore(STORE, { keyPath: 'key' }); };
    ask.onblocked = function () { finish('blocked by another page of the game'); };
    ask.onerror = function (e) {
      e.preventDefault();
      finish(ask.error ? ask.error.name + ' ' + ask.error.message : 'cannot be opened');
    };
    ask.onsuccess = function () {
      var db = ask.result;
      store.db = db;
      // Another page of the game asking for a newer layout: this one lets go.
      db.onversionchange = function () { db.close(); };
      try {
        var read = db.transaction(STORE, 'readonly').objectStore(STORE).getAll();
        read.onsuccess = function () {
          store.records = read.result || [];
          store.ok = true;
          finish(null);
        };
        read.onerror = function (e) {
          e.preventDefault();
          finish(read.error ? read.error.name + ' ' + read.error.message : 'cannot be read');
        };
      } catch (e) {
        finish(e && e.name ? e.name + ' ' + e.message : String(e));
      }
    };
  }
  // ---- the store of earlier versions of the page -----------------------------------------------
  // Earlier versions kept the store as SQLite's file (prefs.sqlite3, with its write-ahead log) in
  // an IndexedDB file system ("/runchase-data", object store "FILE_DATA"), and the last save also
  // whole in localStorage (runchase-journal:PATH, newer when there). A start that finds the
  // browser's store empty reads the prefs table out of those files (the few parts of SQLite's file
  // format it needs: the header, the log's committed frames, table b-trees, records) and keeps it.
  // The old files stay where they are.
  var OLD_DB = '/runchase-data', OLD_FILE = OLD_DB + '/prefs.sqlite3';
  function oldFiles(done) {
    var files = {};
    function withJournal() {
      try {
        var text = window.localStorage.getItem('runchase-journal:' + window.location.pathname);
        var entries = text ? JSON.parse(text) : {};
        Object.keys(entries).forEach(function (f) {
          var path = OLD_DB + '/' + f, e = entries[f];
          if (files[path] && files[path].t >= e.t) return;
          var raw = atob(e.d), bytes = new Uint8Array(raw.length);
          for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
          files[path] = { t: e.t, bytes: bytes };
        });
      } catch (e) { /* no journal */ }
      done(files);
    }
    var ask;
    try {
      ask = window.indexedDB.open(OLD_DB);
    } catch (e) {
      return withJournal();
    }
    // No such database: it is not made here.
    ask.onupgradeneeded = function () { ask.transaction.abort(); };
    ask.onerror = function (e) { e.preventDefault(); withJournal(); };
    ask.onsuccess = function () {
      var db = ask.result;
      try {
        var os = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
        var paths = [OLD_FILE, OLD_FILE + '-wal'], left = paths.length;
        paths.forEach(function (path) {
          var read = os.get(path);
          read.onsuccess = function () {
            var e = read.result;
            if (e && e.contents) files[path] = { t: e.timestamp ? e.timestamp.getTime() : 0, bytes: new Uint8Array(e.contents) };
            if (--left === 0) { db.close(); withJournal(); }
          };
          read.onerror = function (ev) { ev.preventDefault(); if (--left === 0) { db.close(); withJournal(); } };
        });
      } catch (e) {
        db.close();
        withJournal();
      }
    };
  }
  // The rows of the prefs table in a SQLite file and its write-ahead log, as the store's records.
  function readSqlitePrefs(main, wal) {
    var be32 = function (b, at) { return ((b[at] << 24) >>> 0) + (b[at + 1] << 16) + (b[at + 2] << 8) + b[at + 3]; };
    var be16 = function (b, at) { return (b[at] << 8) | b[at + 1]; };
    if (main.length < 100 && !wal) throw new Error('no database header');
    var pageSize = main.length >= 100 ? be16(main, 16) : 0;
    if (pageSize === 1) pageSize = 65536;
    var frames = {};
    if (wal && wal.length >= 32 && (be32(wal, 0) & 0xfffffffe) === 0x377f0682) {
      // The log's frames up to its last commit whose salts and checksums hold.
      var little = (be32(wal, 0) & 1) === 0;
      var word = function (at) { return little ? ((wal[at + 3] << 24) >>> 0) + (wal[at + 2] << 16) + (wal[at + 1] << 8) + wal[at] : be32(wal, at); };
      var walPage = be32(wal, 8), salt1 = be32(wal, 16), salt2 = be32(wal, 20);
      var s1 = 0, s2 = 0;
      var sum = function (from, to) {
        for (var i = from; i < to; i += 8) {
          s1 = (s1 + word(i) + s2) >>> 0;
          s2 = (s2 + word(i + 4) + s1) >>> 0;
        }
      };
      sum(0, 24);
      if (s1 === be32(wal, 24) && s2 === be32(wal, 28)) {
        if (!pageSize) pageSize = walPage;
        var pending = {};
        for (var at = 32; walPage === pageSize && at + 24 + pageSize <= wal.length; at += 24 + pageSize) {
          if (be32(wal, at + 8) !== salt1 || be32(wal, at + 12) !== salt2) break;
          sum(at, at + 8);
          sum(at + 24, at + 24 + pageSize);
          if (s1 !== be32(wal, at + 16) || s2 !== be32(wal, at + 20)) break;
          pending[be32(wal, at)] = wal.subarray(at + 24, at + 24 + pageSize);
          if (be32(wal, at + 4) !== 0) {  // a commit: what came so far counts
            Object.keys(pending).forEach(function (n) { frames[n] = pending[n]; });
            pending = {};
          }
        }
      }
    }
    if (!(pageSize >= 512)) throw new Error('no page size');
    var page = function (n) {
      if (frames[n]) return frames[n];
      var from = (n - 1) * pageSize;
      if (n < 1 || from + pageSize > main.length) throw new Error('no page ' + n);
      return main.subarray(from, from + pageSize);
    };
    var first = page(1);
    var usable = pageSize - first[20];
    var varint = function (b, at) {
      var v = 0;
      for (var i = 0; i < 9; i++) {
        var c = b[at + i];
        if (i === 8) return [v * 256 + c, at + 9];
        v = v * 128 + (c & 0x7f);
        if (c < 0x80) return [v, at + i + 1];
      }
    };
    var utf8 = new TextDecoder();
    // Every row of the table b-tree at ROOT, as arrays of column values (text as bytes).
    function rows(root) {
      var out = [], seen = {};
      (function walk(n) {
        if (seen[n]) throw new Error('a loop in the tree');
        seen[n] = true;
        var b = page(n), h = n === 1 ? 100 : 0, type = b[h], cells = be16(b, h + 3);
        if (type === 5) {
          for (var i = 0; i < cells; i++) walk(be32(b, be16(b, h + 12 + 2 * i)));
          walk(be32(b, h + 8));
          return;
        }
        if (type !== 13) throw new Error('page ' + n + ' is not part of a table');
        for (var j = 0; j < cells; j++) {
          var at = be16(b, h + 8 + 2 * j), size = varint(b, at);
          at = varint(b, size[1])[1];
          var total = size[0], x = usable - 35, local = total;
          if (total > x) {
            var m = Math.floor((usable - 12) * 32 / 255) - 23, k = m + (total - m) % (usable - 4);
            local = k <= x ? k : m;
          }
          var payload = new Uint8Array(total);
          payload.set(b.subarray(at, at + local));
          for (var got = local, next = local < total ? be32(b, at + local) : 0; got < total; ) {
            var o = page(next), part = Math.min(total - got, usable - 4);
            payload.set(o.subarray(4, 4 + part), got);
            got += part;
            next = be32(o, 0);
          }
          out.push(record(payload));
        }
      })(root);
      return out;
    }
    function record(p) {
      var head = varint(p, 0), at = head[1], body = head[0], values = [];
      while (at < head[0]) {
        var t = varint(p, at), serial = t[0];
        at = t[1];
        if (serial === 0) values.push(null);
        else if (serial >= 1 && serial <= 6) {
          var len = [0, 1, 2, 3, 4, 6, 8][serial], v = 0;
          for (var i = 0; i < len; i++) v = v * 256 + p[body + i];
          if (p[body] & 0x80) v -= Math.pow(2, 8 * len);
          values.push(v);
          body += len;
        } else if (serial === 7) {
          values.push(new DataView(p.buffer, p.byteOffset + body, 8).getFloat64(0));
          body += 8;
        } else if (serial === 8 || serial === 9) values.push(serial - 8);
        else {
          var n = Math.floor((serial - 12) / 2);
          values.push(p.slice(body, body + n));
          body += n;
        }
      }
      return values;
    }
    var text = function (v) { return v instanceof Uint8Array ? utf8.decode(v) : null; };
    var table = rows(1).filter(function (r) { return text(r[0]) === 'table' && text(r[1]) === 'prefs'; })[0];
    if (!table) throw new Error('no prefs table');
    var records = [];
    rows(table[3]).forEach(function (r) {
      var key = text(r[0]), type = text(r[1]), value = r[2];
      if (key === null) return;
      if ((type === 'int' || type === 'float') && typeof value === 'number') records.push({ key: key, type: type, value: value });
      else if (type === 'string' && value instanceof Uint8Array) records.push({ key: key, type: type, value: value });
    });
    return records;
  }
  // When the browser's store is empty: the records of an earlier version's store, written into
  // it; DONE() once that is over (with nothing found, at once).
  function takeOldStore(done) {
    if (!store.ok || store.records.length > 0) return done();
    oldFiles(function (files) {
      var main = files[OLD_FILE], wal = files[OLD_FILE + '-wal'];
      if (!main && !wal) return done();
      var records;
      try {
        records = readSqlitePrefs(main ? main.bytes : new Uint8Array(0), wal && wal.bytes);
      } catch (e) {
        console.warn('runchase: the store of an earlier version of the page cannot be read (' + e.message + '); starting afresh');
        return done();
      }
      if (!records.length) return done();
      try {
        var tx = store.db.transaction(STORE, 'readwrite', { durability: 'strict' });
        records.forEach(function (r) { tx.objectStore(STORE).put(r); });
        tx.oncomplete = function () {
          console.log('runchase: took ' + records.length + ' keys from the store of an earlier version of the page');
          store.records = records;
          done();
        };
        tx.onabort = function () {
          console.warn('runchase: the store of an earlier version could not be kept (' + tx.error + '); playing on it in memory');
          store.records = records;
          done();
        };
      } catch (e) {
        store.records = records;
        done();
      }
    });
  }
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.RUNCHASE_RESOURCES = '/resources';
    addRunDependency('runchase-store');
    openStore(function () { takeOldStore(function () { removeRunDependency('runchase-store'); }); });
  });

  // ---- leaving: the page hidden pauses the game ---------------------------------------------
  // The game hears at once (its frames stop with the page's, so it would not hear otherwise): a
  // running match pauses and game time stands still. The sound stops with the page's audio
  // context, and comes back when the page does.
  var audioWasRunning = false;
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  // Away while hidden or turned sideways (below).
  var turned = false;
  function tellAway() {
    if (Module._runchase_away && stats.frames > 0) Module._runchase_away(stats.away || turned ? 1 : 0);
  }
  function leaving(away) {
    stats.away = away;
    tellAway();
    var ctx = audioContext();
    if (ctx) {
      if (away) {
        audioWasRunning = ctx.state === 'running';
        if (audioWasRunning) ctx.suspend();
        stats.audioHeld++;
      } else if (audioWasRunning) {
        ctx.resume();
      }
    }
  }
  document.addEventListener('visibilitychange', function () { leaving(document.visibilityState === 'hidden'); });

  // Browsers start sound only after the player touches the page.
  function resumeSound() {
    var ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !stats.away) ctx.resume();
  }
  ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, { capture: true, passive: true });
  });
  // The first tap once the game runs asks for the full screen and a portrait lock where the
  // browser allows them; after the tap has ended, so that the screen never changes under a finger.
  var askedScreen = false;
  function askScreen() {
    if (askedScreen || stats.frames === 0) return;
    askedScreen = true;
    var root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement || window.matchMedia('(display-mode: fullscreen)').matches) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
    }).catch(function () { /* the browser said no: the page plays as it is */ });
  }
  ['touchend', 'mouseup'].forEach(function (type) {
    window.addEventListener(type, askScreen, { capture: true, passive: true });
  });

  // ---- landscape: the turn-your-phone card, and the game pauses -------------------------------
  // Only on a touch screen: a desktop window wider than tall plays letterboxed.
  var touchScreen = window.matchMedia('(pointer: coarse)').matches;
  // The card shows over the game from its first frame (before it, the loading card is up).
  function checkTurn() {
    var wide = touchScreen && window.innerWidth > window.innerHeight;
    if (stats.ended !== null) return;
    showCard('turn', wide && stats.frames > 0);
    if (wide === turned) return;
    turned = wide;
    tellAway();
  }
  window.addEventListener('resize', checkTurn);

  // ---- the safe area: a phone's notch, rounded corners and home bar ----------------------------
  // The canvas fills the window; the game keeps its 540 x 960 area inside the browser's safe-area
  // insets (read through a hidden element padded by them) and draws its backgrounds beyond.
  var insetProbe = null;
  function tellInsets() {
    if (!Module._runchase_insets || !document.body) return;
    if (!insetProbe) {
      insetProbe = document.createElement('div');
      insetProbe.style.cssText = 'position:fixed;top:0;left:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
      document.body.appendChild(insetProbe);
    }
    var style = getComputedStyle(insetProbe);
    var k = window.devicePixelRatio || 1;
    var px = function (v) { return Math.round((parseFloat(v) || 0) * k); };
    stats.insets = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(px);
    Module._runchase_insets(stats.insets[0], stats.insets[1], stats.insets[2], stats.insets[3]);
  }
  window.addEventListener('resize', function () { if (stats.frames > 0) tellInsets(); });

  // ---- the back button -----------------------------------------------------------------------
  // The browser's back button is the game's back key; while the game runs the page keeps one
  // entry of its own in the history so that pressing back does not leave it.
  var trapped = false;
  function trapBack() {
    // A reload stands on the entry an earlier load of the page pushed.
    if (!trapped && history.state && history.state.runchase) trapped = true;
    if (!trapped) history.pushState({ runchase: true }, '');
    trapped = true;
  }
  // (The page's loader runs this script once it has fetched it, most often after the page's load.)
  if (document.readyState === 'complete') trapBack();
  else window.addEventListener('load', trapBack);
  window.addEventListener('popstate', function () {
    trapped = false;
    if (stats.ended !== null) return;  // the game is over: back leaves the page
    if (Module._runchase_back) Module._runchase_back();
    trapBack();
  });

  // ---- the end page --------------------------------------------------------------------------
  // Quitting shows our own page with PLAY AGAIN, which starts the game over without a reload; the
  // page's history entry goes, so that back leaves.
  Module.runchaseEnded = function (code) {
    stats.ended = code;
    console.log('runchase: the game ended (' + code + ')');
    byId('end-note').textContent = code === 0 ? '' : 'The game stopped (' + code + ').';
    showCard('turn', false);
    showCard('end', true);
    if (trapped && history.state && history.state.runchase) {
      trapped = false;
      history.back();
    }
  };
  byId('again').addEventListener('click', function () {
    if (stats.ended === null || !Module._runchase_again) return;
    stats.ended = null;
    showCard('end', false);
    trapBack();
    Module._runchase_again();
  });

  // ---- installed and offline -------------------------------------------------------------------
  // The service worker keeps this build's files for the next start and for starts offline. It is
  // asked for once the match's files have come too, so that it never competes with the game's
  // own downloads on a slow link.
  function afterFirstFrame() {
    checkTurn();
    tellAway();  // a page opened sideways: the game stands still from its first frame
    tellInsets();
  }
  function registerOfflineCopy() {
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('runchase-sw.js').catch(function (e) {
        console.error('runchase: no offline copy: ' + e);
      });
    }
  }
})();
