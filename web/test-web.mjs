// Drives the web build in headless Chromium as a phone (touch, 390 x 844, scale 3): tools/test-web.sh
// runs it.   node test-web.mjs BUILD_WEB_DIR OUT_DIR
// Serves BUILD_WEB_DIR on 127.0.0.1 with web/serve.mjs (precompressed files), then: a cold start
// on a slow link and a slow phone (the loading card from the first byte, its seconds left, never
// back once the game draws; the figures), a page opened sideways (the turn card from the first
// frame), the splash and the home screen, touches into a quick challenge and a ball met by a
// swipe lifted on the bounce, the page hidden mid-match (paused, silent, game time still), the
// autoplay bot finishing a challenge and a reload keeping it, saves kept through reloads at every
// delay and through the whole browser killed, an earlier version's store taken, a browser with no
// database, the manifest and the service worker read back, a second start with the network cut,
// the screens of three phones and the turn-your-phone card, the clean end with PLAY AGAIN, and the
// page's description and zoom; no page error (nor a warning of the game's) anywhere. It prints the
// figures it measured and writes screenshots to OUT_DIR.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node test-web.mjs BUILD_WEB_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

// ---- the page's server ----------------------------------------------------------------------
const server = serve(buildDir);
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;
const base = `${origin}/runchase.html`;

// ---- Chromium ------------------------------------------------------------------------------
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium or set CHROMIUM)');
}
// A phone's screen: touch, CSS pixels, three device pixels to one.
function phone(width, height) {
  return { width, height, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
}
const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'runchase-chromium-'));
const args = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--window-size=390,844',
  // WebGL on Chromium's software renderer (SwiftShader), which --disable-gpu leaves as the only one.
  '--enable-unsafe-swiftshader',
];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const launchOptions = {
  executablePath: findChromium(),
  headless: false,  // the --headless above is the switch: Chromium's own headless mode
  args,
  defaultViewport: phone(390, 844),
  protocolTimeout: 600000,
};
const browser = await puppeteer.launch({ ...launchOptions, userDataDir });

// Every record of the game's store in the browser's database (IndexedDB "runchase", "prefs"),
// strings as text; run in the page.
async function readStore() {
  const db = await new Promise((resolve, reject) => {
    const ask = indexedDB.open('runchase');
    ask.onsuccess = () => resolve(ask.result);
    ask.onerror = () => reject(ask.error);
  });
  const rows = await new Promise((resolve, reject) => {
    const read = db.transaction('prefs', 'readonly').objectStore('prefs').getAll();
    read.onsuccess = () => resolve(read.result);
    read.onerror = () => reject(read.error);
  });
  db.close();
  return rows.map((r) => ({ key: r.key, type: r.type, value: r.type === 'string' ? new TextDecoder().decode(r.value) : r.value }));
}

const failures = [];
let page;
let events = [];
// Lines a step expects from the game (a store that cannot be opened says so once): matched, they
// are kept in `expectedSeen` rather than failing the test.
let expectedLines = [];
const expectedSeen = [];
// Waiters for the next event of a name, told the moment its line arrives (no polling).
const waiters = [];
function nextEvent(name, seconds, pred = () => true) {
  return new Promise((resolve, reject) => {
    const w = { name, pred, resolve };
    waiters.push(w);
    setTimeout(() => {
      const i = waiters.indexOf(w);
      if (i >= 0) {
        waiters.splice(i, 1);
        reject(new Error(`timed out after ${seconds} s waiting for event ${name}`));
      }
    }, seconds * 1000);
  });
}
// Reads a page's console: event lines into `events`, errors and the game's warnings into failures.
function watch(p, log = true) {
  p.on('framenavigated', (f) => {
    if (f === p.mainFrame()) events.push({ event: 'navigated', at: Date.now() });
  });
  p.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
  p.on('requestfailed', (r) => {
    if (!offline) failures.push(`request failed: ${r.url()} ${r.failure()?.errorText}`);
  });
  p.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('{"')) {
      try {
        const e = JSON.parse(text);
        e.at = Date.now();
        events.push(e);
        for (const w of waiters.filter((x) => x.name === e.event && x.pred(e))) {
          waiters.splice(waiters.indexOf(w), 1);
          w.resolve(e);
        }
        return;
      } catch {
        // not an event line
      }
    }
    // The game's own log lines arrive as warnings (its stderr). A warning there means something
    // is missing or broken in the page (a picture, a sound, the store), so it fails the test too.
    if (expectedLines.some((re) => re.test(text))) expectedSeen.push(text);
    else if (m.type() === 'error' || text.startsWith('[error]') || text.startsWith('[warn]')) failures.push(`console error: ${text}`);
    if (log) console.log(`  page ${m.type()}: ${text}`);
  });
}
let offline = false;  // the network is cut on purpose
async function openPage(query) {
  if (!page) {
    page = await browser.newPage();
    watch(page);
    await page.evaluateOnNewDocument(liftAtBounce);
  }
  events = [];
  await page.goto(`${base}?${query}`, { waitUntil: 'load' });
}

function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log(`ok: ${what}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (failures.length) throw new Error(`${failures[0]} (while waiting for ${what})`);
    const got = await test();
    if (got) return got;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await sleep(100);
  }
}
const event = (name, pred = () => true) => events.find((e) => e.event === name && pred(e));
const waitEvent = (name, seconds, pred) => waitFor(`event ${name}`, () => event(name, pred), seconds);

let tmpcanvas = 0;
// A screenshot of the page, with how many colours it has (a blank or single-colour frame has few).
// PROBES, page points [x, y] in CSS pixels, leave their colours in shot.probed ([r, g, b] each).
async function shot(name, probes = []) {
  const file = path.join(outDir, `${name}.png`);
  const png = await page.screenshot({ path: file });
  const { colours, probed } = await page.evaluate(async (b64, id, probes) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.id = `t${id}`;
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 16) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    const k = c.width / window.innerWidth;
    const probed = probes.map(([x, y]) => {
      const i = (Math.floor(y * k) * c.width + Math.floor(x * k)) * 4;
      return [d[i], d[i + 1], d[i + 2]];
    });
    return { colours: seen.size, probed };
  }, Buffer.from(png).toString('base64'), tmpcanvas++, probes);
  console.log(`  screenshot ${file}: ${colours} colours`);
  shot.probed = probed;
  return colours;
}

// Design canvas (540 x 960, origin at the centre, y up) to page pixels.
async function toPage(x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const s = Math.min(r.width / 540, r.height / 960);
  return { x: r.left + r.width / 2 + x * s, y: r.top + r.height / 2 - y * s };
}
async function tap(x, y) {
  const p = await toPage(x, y);
  await page.touchscreen.tap(p.x, p.y);
}

let code = 0;
const figures = {};
// Frame figures over SECONDS of play: the time between animation frames, and the time the game's
// own frame (update and draw calls) takes inside one.
async function frameTimes(seconds) {
  return page.evaluate(async (ms) => {
    const gaps = [];
    const before = { ...Module.runchase };
    let last = performance.now();
    await new Promise((done) => {
      const end = last + ms;
      function tick(now) {
        gaps.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(tick);
        else done();
      }
      requestAnimationFrame(tick);
    });
    gaps.sort((a, b) => a - b);
    const frames = Module.runchase.frames - before.frames;
    return {
      meanMs: gaps.reduce((a, b) => a + b, 0) / gaps.length,
      p95Ms: gaps[Math.floor(gaps.length * 0.95)],
      gameMs: (Module.runchase.busyMs - before.busyMs) / Math.max(1, frames),
    };
  }, seconds * 1000);
}

// Put into a page before its own scripts: records, with the page's clock, every change of the
// loading and turn cards (shown or not, the progress text, how many game frames were drawn by
// then) and the moment of each event line, in window.cardLog.
function recordCards() {
  const log = (window.cardLog = []);
  const byId = (id) => document.getElementById(id);
  let last = '';
  const note = () => {
    const loading = byId('loading'), turn = byId('turn'), progress = byId('progress');
    const state = {
      loading: !!loading && !loading.hidden, turn: !!turn && !turn.hidden,
      text: progress ? progress.textContent : '', fill: byId('fill')?.style.width || '',
    };
    const key = JSON.stringify(state);
    if (key === last) return;
    last = key;
    log.push({ t: performance.now(), frames: window.Module?.runchase?.frames ?? 0, ...state });
  };
  new MutationObserver(note).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
  const said = console.log;
  console.log = function (line, ...rest) {
    if (typeof line === 'string' && line.startsWith('{"event":')) {
      const name = /^\{"event":"([^"]+)"/.exec(line)?.[1];
      if (name === 'menu_screen' || name === 'scene_loaded') log.push({ t: performance.now(), event: name, line });
    }
    return said.call(this, line, ...rest);
  };
}

// Put into the main page before its own scripts (the runtime keeps the console.log it finds):
// window.armLift() makes the next delivery_pitched line of the game end the finger on the canvas
// there and then, a touchend of the same finger where it last moved.
function liftAtBounce() {
  let armed = false, finger = null;
  window.armLift = () => {
    armed = true;
    const canvas = document.getElementById('canvas');
    const follow = (e) => { if (e.touches[0]) finger = { id: e.touches[0].identifier, x: e.touches[0].clientX, y: e.touches[0].clientY }; };
    canvas.addEventListener('touchstart', follow, { capture: true });
    canvas.addEventListener('touchmove', follow, { capture: true });
  };
  const said = console.log;
  console.log = function (line, ...rest) {
    const out = said.call(this, line, ...rest);
    if (armed && finger && typeof line === 'string' && line.startsWith('{"event":"delivery_pitched"')) {
      armed = false;
      const canvas = document.getElementById('canvas');
      const touch = new Touch({ identifier: finger.id, target: canvas, clientX: finger.x, clientY: finger.y,
                                pageX: finger.x, pageY: finger.y, screenX: finger.x, screenY: finger.y });
      canvas.dispatchEvent(new TouchEvent('touchend', { changedTouches: [touch], touches: [], targetTouches: [],
                                                        bubbles: true, cancelable: true }));
    }
    return out;
  };
}

// Figures of a cold start on a slow link (562 ms latency, 180 kB/s down) and a slow phone (the CPU
// four times slower), in a context of its own (empty cache, no service worker): the first frame of
// the loading card, what its progress said, the home screen. The page asks for a match at once
// (the developer entry), so the match waits for its pictures, the second stage, under the card.
async function coldStart() {
  const context = await browser.createBrowserContext();
  const p = await context.newPage();
  await p.setViewport(phone(390, 844));
  watch(p, false);
  const cdp = await p.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 562, downloadThroughput: 180 * 1024, uploadThroughput: 84 * 1024,
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  let wire = 0;
  cdp.on('Network.loadingFinished', (e) => { wire += e.encodedDataLength; });
  await p.evaluateOnNewDocument(recordCards);
  events = [];
  const start = Date.now();
  await p.goto(`${base}?log=1&seed=7&set=ads-fill=missing&match=KKR+MI`, { waitUntil: 'domcontentloaded' });
  const said = new Set();
  const home = waitFor('the home screen on the slow link', async () => {
    const t = await p.evaluate(() => document.getElementById('progress')?.textContent || '').catch(() => '');
    if (t) said.add(t);
    return event('menu_screen', (e) => e.screen === 'HOME');
  }, 180);
  const homeAt = (await home).at - start;
  const paint = await p.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? -1);
  const firstGameFrame = await p.evaluate(() => Module.runchase.firstFrame);
  await p.screenshot({ path: path.join(outDir, 'home-cold.png') });
  const match = await waitFor('the match after its pictures came', async () => {
    const t = await p.evaluate(() => document.getElementById('progress')?.textContent || '').catch(() => '');
    if (t) said.add(t);
    return event('scene_loaded', (e) => e.scene === 'Game');
  }, 240);
  const matchAt = match.at - start;
  const waited = event('match_content_wait') && event('match_content_ready');
  const splashWaited = !!event('menu_content_wait');
  // The match's sounds come with its pictures: all the clips are here before the match loads.
  const clips = event('sound_clips');
  const clipsBeforeMatch = !!clips && clips.here === clips.of && clips.at <= match.at;
  const { menuReady, matchReady, menuFetch, wasmIn, runtime } = await p.evaluate(() => ({
    menuReady: Module.runchase.menuReadyMs || -1, matchReady: Module.runchase.matchReadyMs || -1,
    menuFetch: Module.runchase.menuFetchMs || [], runtime: Module.runchase.runtimeMs || -1,
    wasmIn: performance.getEntriesByType('resource').find((r) => r.name.includes('runchase.wasm'))?.responseEnd ?? -1,
  }));
  const card = await p.evaluate(() => ({
    log: window.cardLog,
    runtimeIn: performance.getEntriesByType('resource').find((r) => /runchase\.js$/.test(r.name))?.responseEnd ?? -1,
  }));
  await sleep(1500);  // the match's first frames: a picture missing now would fail the test
  await p.screenshot({ path: path.join(outDir, 'match-cold.png') });
  await context.close();
  fs.writeFileSync(path.join(outDir, 'cold-card-log.json'), JSON.stringify(card.log, null, 1));
  const texts = [...said];
  console.log(`  the loading card said: ${texts.slice(0, 3).join(' | ')} ... ${texts.slice(-3).join(' | ')}`);
  return { paint, firstGameFrame, homeAt, matchAt, menuReady, matchReady, menuFetch, wasmIn, runtime, waited, splashWaited, clips, clipsBeforeMatch, wire, texts, card };
}

// A save kept through the whole browser killed (SIGKILL, every process of it) the moment the game
// was told it is stored: MUSIC on the home screen, then a new browser on the same profile reads
// the music as switched. TRIES runs, each on a profile of its own.
async function killAfterSave(tries) {
  const runs = [];
  const mainPage = page;
  for (let run = 0; run < tries; run++) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'runchase-kill-'));
    const open = async () => {
      const b = await puppeteer.launch({ ...launchOptions, userDataDir: profile });
      const p = (await b.pages())[0] || await b.newPage();
      await p.setViewport(phone(390, 844));
      watch(p, false);
      events = [];
      await p.goto(`${base}?log=1&seed=7&set=ads-fill=missing`, { waitUntil: 'load' });
      const music = await waitEvent('sound_settings', 30);
      await waitEvent('menu_screen', 30, (e) => e.screen === 'HOME');
      return { b, p, music };
    };
    const first = await open();
    await sleep(1500);  // the home screen's own saves first
    page = first.p;
    const told = nextEvent('prefs_save', 10, (e) => e.keys === 1);
    const tapped = Date.now();
    await tap(-180, -250);  // HomeScreen/BtnMusic
    const said = await told;
    const toldMs = Date.now() - tapped;
    // The whole browser at once, as a phone's system kills it or the power goes.
    process.kill(-first.b.process().pid, 'SIGKILL');
    await new Promise((r) => (first.b.process().exitCode !== null || first.b.process().signalCode ? r() : first.b.process().once('exit', r)));
    first.b.disconnect();
    const second = await open();
    const kept = said.stored === true && second.music.music === !first.music.music;
    runs.push({ kept, told: said.stored, ms: toldMs });
    await second.b.close();
    fs.rmSync(profile, { recursive: true, force: true });
    check(kept, `the browser killed the moment a save was told stored (${said.stored}), run ${run + 1}: ` +
          `${kept ? 'kept' : 'lost'} (music ${first.music.music} then ${second.music.music})`);
  }
  page = mainPage;
  return runs;
}

// RUNCHASE_COLD_ONLY=N: only N cold starts, each one's timeline printed (to measure the slow
// link's figures and how much they vary, without the rest of the test).
if (process.env.RUNCHASE_COLD_ONLY) {
  for (let i = 0; i < Number(process.env.RUNCHASE_COLD_ONLY); i++) {
    const c = await coldStart();
    console.log(`cold ${i + 1}: code in ${c.wasmIn.toFixed(0)} ms, started ${c.runtime.toFixed(0)} ms, ` +
                `first frame ${c.firstGameFrame.toFixed(0)} ms, menus asked ${(c.menuFetch[0] ?? -1).toFixed(0)} ms ` +
                `and in ${c.menuReady.toFixed(0)} ms, home screen ${c.homeAt} ms, ${c.wire} bytes`);
  }
  await browser.close();
  server.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
  process.exit(0);
}

try {
  // ---- a cold start on a slow link and a slow phone ---------------------------------------
  // (RUNCHASE_SKIP_COLD=1 leaves it out, for quicker runs while working on the rest.)
  const cold = process.env.RUNCHASE_SKIP_COLD ? null : await coldStart();
  if (cold) {
  figures.cold = cold;
  check(cold.paint > 0 && cold.paint <= 1500, `the loading card is drawn ${cold.paint.toFixed(0)} ms after the page load began (at most 1500)`);
  check(cold.texts.some((t) => /\d+ of \d+ kB, \d+ s left/.test(t)),
        'the loading card shows the kilobytes come and the seconds left');
  // From the first byte: the card counts before the runtime itself is in, and never stands on
  // "Loading..." once the page's script runs (just after the card is parsed).
  const log = cold.card.log;
  const states = log.filter((e) => e.event === undefined);
  const cardAt = states.find((e) => e.loading)?.t ?? 0;
  const counted = states.find((e) => /^[1-9]\d* of \d+ kB/.test(e.text) && parseFloat(e.fill) > 0);
  const stuck = states.filter((e) => e.frames === 0 && e.t > cardAt + 200 && !/ kB/.test(e.text));
  check(counted && counted.t < cold.card.runtimeIn && stuck.length === 0,
        `the loading card counts from the first byte: ${counted ? `"${counted.text}" at ${counted.t.toFixed(0)} ms` : 'no count'}, ` +
        `the runtime in at ${cold.card.runtimeIn.toFixed(0)} ms (${stuck.length} states without a count)`);
  // Its seconds left, against when the last byte came ("starting..."): never more than 1 s low.
  const allIn = states.find((e) => /starting\.\.\./.test(e.text))?.t;
  const estimates = states.filter((e) => e.frames === 0 && / s left/.test(e.text))
    .map((e) => ({ t: e.t, said: +/(\d+) s left/.exec(e.text)[1], real: (allIn - e.t) / 1000 }));
  const low = estimates.filter((e) => e.said < e.real - 1);
  console.log(`  seconds left said and real: ${estimates.map((e) => `${e.said}/${e.real.toFixed(1)}`).join(' ')}`);
  check(allIn && estimates.length >= 3 && low.length === 0,
        `the loading card's seconds left are never more than 1 s low (${estimates.length} figures, ${low.length} low: ` +
        `${low.slice(0, 3).map((e) => `${e.said} s with ${e.real.toFixed(1)} s to go`).join(', ')})`);
  // Once the game draws, the card stays away until the home screen: the splash waits for the
  // menus' files itself.
  const firstDrawn = states.find((e) => e.frames > 0)?.t ?? Infinity;
  const homeLine = log.find((e) => e.event === 'menu_screen' && e.line.includes('"HOME"'))?.t ?? Infinity;
  const back = states.filter((e) => e.t > firstDrawn && e.t < homeLine && e.loading);
  check(firstDrawn < homeLine && homeLine < Infinity && back.length === 0,
        `the loading card never comes back between the splash and the home screen (${back.length} times; ` +
        `first frame ${firstDrawn.toFixed(0)} ms, home ${homeLine.toFixed(0)} ms)`);
  console.log(`  cold start: the code in at ${cold.wasmIn.toFixed(0)} ms, compiled and started at ${cold.runtime.toFixed(0)} ms, ` +
              `game's first frame ${cold.firstGameFrame.toFixed(0)} ms, the menus' files fetched ` +
              `${cold.menuFetch.map((t) => t.toFixed(0)).join(' to ')} ms and in at ${cold.menuReady.toFixed(0)} ms ` +
              `(the splash ${cold.splashWaited ? 'waited for them' : 'did not wait'}), home screen ${cold.homeAt} ms, ` +
              `the match's files ${cold.matchReady.toFixed(0)} ms, the match ${cold.matchAt} ms, ${cold.wire} bytes on the wire`);
  check(cold.menuReady > 0 && cold.homeAt - cold.firstGameFrame < 4000,
        `the menus' pictures and sounds come behind the first data, and the splash takes only what is left of its 4 s ` +
        `after the loading card (the home screen ${(cold.homeAt - cold.firstGameFrame).toFixed(0)} ms after the game's first frame)`);
  check(cold.waited && cold.texts.some((t) => /^The match: \d+ of \d+ kB/.test(t)),
        'a match asked for before its pictures came waits for them under the loading card, which counts them');
  check(cold.clipsBeforeMatch, `the match's sounds are loaded once they have come, before the match (${JSON.stringify(cold.clips)})`);
  }

  // ---- opened sideways: the turn-your-phone card from the game's first frame ----------------
  // In a context of its own (its own store), as a phone held sideways opens the link.
  {
    const context = await browser.createBrowserContext();
    const p = await context.newPage();
    await p.setViewport(phone(844, 390));
    watch(p, false);
    await p.evaluateOnNewDocument(recordCards);
    events = [];
    await p.goto(`${base}?log=1&seed=7&set=ads-fill=missing`, { waitUntil: 'load' });
    await waitFor('the first frame sideways', () => p.evaluate(() => (window.Module?.runchase?.frames ?? 0) > 10), 30);
    const left = await waitEvent('player_left', 5);
    await sleep(500);
    const file = path.join(outDir, 'landscape-first-frame.png');
    await p.screenshot({ path: file });
    const log = await p.evaluate(() => window.cardLog.filter((e) => e.event === undefined));
    const drawn = log.filter((e) => e.frames > 0);
    const still = await p.evaluate(async () => {
      const before = Module.runchase.frames;
      await new Promise((r) => setTimeout(r, 1000));
      return { turn: !document.getElementById('turn').hidden, frames: Module.runchase.frames - before };
    });
    const backs = events.filter((e) => e.event === 'player_back').length;
    check(drawn.length > 0 && drawn[0].frames === 1 && drawn.every((e) => e.turn) && !drawn[0].loading && still.turn && backs === 0,
          `opened sideways (844 x 390), the turn card shows from the game's first frame and stays ` +
          `(${JSON.stringify(drawn.map((e) => ({ frames: e.frames, turn: e.turn })))}); the game left at once (t ${left.t}) ` +
          `and stays away (${backs} returns); ${file}`);
    await p.setViewport(phone(390, 844));
    await waitEvent('player_back', 5);
    check(await p.evaluate(() => document.getElementById('turn').hidden), 'upright, the card goes and the game goes on');
    await context.close();
  }

  // ---- the first start, on an empty store: the splash, then the home screen ---------------
  // No ads (a setting from the address), so that nothing covers the screens being tapped.
  await openPage('log=1&seed=7&set=ads-fill=missing');
  const first = await waitFor('the first frame', () => page.evaluate(() => window.Module?.runchase?.firstFrame > 0 && Module.runchase.firstFrame), 30);
  figures.firstFrameMs = first;
  check(first < 2000, `the first frame shows ${first.toFixed(0)} ms after the page load began (at most 2000)`);
  await waitEvent('scene_loaded', 10, (e) => e.scene === 'Splash');
  await sleep(1500);
  check((await shot('splash')) > 50, 'the splash is drawn');
  await waitEvent('menu_screen', 15, (e) => e.screen === 'HOME');
  await sleep(1000);
  check((await shot('home')) > 50, 'the home screen is drawn');

  // ---- by touch into a quick challenge, and one ball played with a swipe --------------------
  // Sound starts on a touch. Chromium driven by puppeteer counts the navigation itself as the
  // player's doing and may let sound start at once; the sound is held here as a phone's browser
  // holds it until the first touch.
  const silent = await page.evaluate(async () => {
    const ctx = Module.SDL2?.audioContext;
    if (ctx) await ctx.suspend();
    return ctx?.state ?? 'no audio';
  });
  // A phone turned sideways: the game keeps its shape, centred with bars at the sides, a card
  // asks to turn the phone back and the game stands still; upright again, the game goes on and
  // touches land where they are drawn. (A desktop window wider than tall shows no card.)
  events = [];
  await page.setViewport(phone(844, 390));
  await waitEvent('player_left', 5);
  const sideways = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, width: b.width, height: b.height, turn: !document.getElementById('turn').hidden, frames: Module.runchase.frames };
  });
  // (The canvas fills the window; the game keeps its 540 x 960 area in the middle of it.)
  check(Math.abs(sideways.height - 390) < 1 && Math.abs(sideways.width - 844) < 1 && Math.abs(sideways.left) < 1,
        `sideways, the canvas fills the window (${sideways.width.toFixed(0)} x ${sideways.height.toFixed(0)} at ${sideways.left.toFixed(0)})`);
  check(sideways.turn, 'a phone turned sideways shows the turn-your-phone card and the game leaves');
  await sleep(1000);
  const stillFrames = await page.evaluate(() => Module.runchase.frames);
  check((await shot('turn-your-phone')) > 3, 'the turn-your-phone card is drawn');
  await page.setViewport(phone(390, 844));
  await waitEvent('player_back', 5);
  check(await page.evaluate(() => document.getElementById('turn').hidden), `upright again the card goes (${stillFrames - sideways.frames} frames drawn meanwhile)`);
  await sleep(300);
  await tap(0, -10);  // HomeScreen/BtnQuickChallenge
  await waitEvent('menu_screen', 5, (e) => e.screen === 'QC_SELECT');
  const audio = await waitFor('sound', () => page.evaluate(() => Module.SDL2?.audioContext?.state === 'running' && 'running'), 3)
    .catch(() => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'no audio'));
  check(silent === 'suspended' && audio === 'running',
        `sound starts with the first touch (audio ${silent} before it, ${audio} after)`);
  // The first tap also asked for the full screen. Headless Chromium's full screen turns later
  // touches into scrolls, so the test leaves it again.
  const full = await waitFor('the full screen', () => page.evaluate(() => !!document.fullscreenElement), 3).catch(() => false);
  check(full, 'the first tap asks for the full screen');
  await page.evaluate(() => document.exitFullscreen());
  await sleep(500);
  await sleep(800);
  check((await shot('quick-challenge')) > 50, 'the quick-challenge screen is drawn');
  await tap(0, -408);  // QuickChallenge/BtnPlay
  await waitEvent('match_scene_ready', 20);
  await sleep(800);
  check((await shot('match-intro')) > 50, 'the match intro card is drawn');
  await tap(0, 400);  // the card's title: anywhere off the power-up tiles starts the match
  await waitEvent('intro_tapped', 5);
  await sleep(600);
  // The ball is played on a one-to-one canvas: SwiftShader draws the phone's 1170 x 2532 in 40 to
  // 80 ms, and a lift counts from the next frame; a phone's 60 Hz frame is what a player has.
  // (A pixel less tall, so that the page hears of the change and the canvas is sized anew.)
  await page.setViewport({ ...phone(390, 843), deviceScaleFactor: 1 });
  await sleep(500);
  const fast = await page.evaluate(() => document.getElementById('canvas').width);
  // As a player does: the finger down and the swipe drawn while the ball is in the air, lifted as
  // it bounces on the marker, in the direction of a lofted shot whose reach holds the ball's line
  // (the table of the game's lofted shots: swipe angle, reach). The lift comes from the page
  // itself the moment the game's delivery_pitched line is written (liftAtBounce; a round trip
  // through the test would lift it frames late). Up to four balls, until the bat meets one;
  // every lift must count within two fixed steps of the bounce (the frame it came in and the next).
  const lofted = [[15, 40, 200], [47, 0, 150], [82, -100, 120], [115, -120, 100], [145, -130, 80],
                  [180, -170, 40], [-135, -200, 20], [-45, 40, 200]];
  const balls = [];
  for (let ball = 0; ball < 4 && !balls.some((b) => b.contact); ball++) {
    const faced = nextEvent('face_bowler', 15);
    let facing = null;
    faced.then((e) => { facing = e; }, () => {});
    for (let i = 0; i < 20 && !facing; i++) {
      await tap(0, 150);  // the next-ball panel, once it shows
      await sleep(500);
    }
    await faced;
    await page.evaluate(() => window.armLift());
    const released = await waitEvent('delivery_released', 10, (e) => !balls.some((b) => b.released === e));
    const pitched = nextEvent('delivery_pitched', 10);
    const line = released.stumpsX;
    const [angle] = lofted.reduce((best, s) => (Math.min(line - s[1], s[2] - line) > Math.min(line - best[1], best[2] - line) ? s : best));
    const from = await toPage(0, -180);
    const to = await toPage(200 * Math.cos((angle * Math.PI) / 180), -180 + 200 * Math.sin((angle * Math.PI) / 180));
    // (A frame apart each, so that the game sees the finger come down and move.)
    await page.touchscreen.touchStart(from.x, from.y);
    for (let i = 1; i <= 3; i++) {
      await sleep(35);
      await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 3, from.y + ((to.y - from.y) * i) / 3);
    }
    const bounce = await pitched;
    await page.touchscreen.touchEnd();  // the browser's own end of the touch (the game has it already)
    const outcome = await waitEvent('outcome_reported', 15, (e) => events.indexOf(e) > events.indexOf(bounce));
    const after = events.slice(events.indexOf(bounce), events.indexOf(outcome));
    const played = after.find((e) => e.event === 'shot_played');
    const contact = after.find((e) => e.event === 'contact');
    balls.push({ released, line, angle, bounce: bounce.t, lift: played ? played.t : null, contact,
                 hint: events.slice(events.indexOf(bounce)).find((e) => e.event === 'miss_hint')?.hint });
    events = events.filter((e) => e.event !== 'outcome_reported');
    await sleep(1500);
  }
  await page.setViewport(phone(390, 844));
  const met = balls.find((b) => b.contact);
  check(met && balls.every((b) => b.lift !== null && b.lift - b.bounce <= 40),
        `a ball was played by touch, lifted as it bounced: ${balls.map((b) => `line ${b.line.toFixed(0)}, ${b.angle} degrees, ` +
        `bounce ${b.bounce} ms, lift ${b.lift} ms, ${b.contact ? `contact (timing ${b.contact.timing}, power ` +
        `${b.contact.power.toFixed(2)}) before the outcome` : `missed (${b.hint}; pitched ${b.released.pitchY.toFixed(0)}, ` +
        `pace ${b.released.pace.toFixed(0)})`}`).join('; ')} (canvas ${fast} wide)`);
  figures.frame = await frameTimes(5);
  check((await shot('match')) > 50, 'the match is drawn');

  // ---- the page hidden mid-match: paused, silent, game time standing still ------------------
  events = [];
  const soundBefore = await page.evaluate(() => Module.SDL2?.audioContext?.state);
  const other = await browser.newPage();
  await other.bringToFront();
  await waitFor('the page hidden', () => page.evaluate(() => document.visibilityState === 'hidden'), 5);
  const left = await waitEvent('player_left', 5);
  const hiddenPause = await waitEvent('paused', 5);
  const soundHidden = await page.evaluate(() => Module.SDL2?.audioContext?.state);
  await sleep(4000);
  await page.bringToFront();
  const back = await waitEvent('player_back', 5);
  await other.close();
  const soundBack = await waitFor('sound again', () => page.evaluate(() => Module.SDL2?.audioContext?.state === 'running' && 'running'), 3)
    .catch(() => page.evaluate(() => Module.SDL2?.audioContext?.state));
  check(hiddenPause.t === left.t, `hidden, the match pauses (${JSON.stringify(hiddenPause)})`);
  check(soundBefore === 'running' && soundHidden === 'suspended' && soundBack === 'running',
        `hidden, the sound stops and comes back (${soundBefore}, ${soundHidden}, ${soundBack})`);
  check(back.t - left.t <= 20, `game time stands still while hidden for 4 s (left at ${left.t} ms, back at ${back.t} ms)`);
  await sleep(500);
  check(await page.evaluate(() => !Module.runchase.away), 'the page is back');
  await shot('paused-after-hidden');
  await tap(-112, 38);  // the pause card's RESUME
  await waitEvent('resumed', 5);
  events = [];

  // The browser's back button and Escape are the back key: each pauses the match.
  await page.goBack();
  await waitEvent('paused', 5);
  check(page.url().includes('seed=7'), 'the browser\'s back button pauses the match and stays on the page');
  await sleep(700);
  await tap(-112, 38);  // the pause card's RESUME
  await waitEvent('resumed', 5);
  events = events.filter((e) => e.event !== 'paused');
  await page.keyboard.press('Escape');
  await waitEvent('paused', 5);
  check(true, 'Escape pauses the match');
  // And back out by touch: QUIT on the pause card, QUIT on the question, the end screen, home.
  await sleep(700);
  await tap(112, 38);  // PauseScreen/Card/BtnHome
  await sleep(700);
  await tap(-112, -70);  // QuitPopup/Card/BtnQuit
  await waitEvent('challenge_end', 10);
  await sleep(800);
  check((await shot('challenge-end')) > 50, 'leaving the match shows the end screen');
  events = [];
  await tap(0, -330);  // ChallengeResult/ContinueButton
  await waitEvent('menu_screen', 5, (e) => e.screen === 'HOME');
  check(true, 'CONTINUE goes back to the home screen');

  // ---- the autoplay bot finishes a challenge; a reload keeps the history ---------------------
  // Every setting the page reads from its address: the developers' match entry, the bot, a seed and a
  // setting (no ads, as the native flows play).
  await openPage('log=1&seed=2&match=KKR+MI&autoplay=1&set=ads-fill=missing');
  // A big moment of the bot's is replayed in the page, with its badge and progress line.
  const replayed = await waitEvent('replay_started', 600);
  await sleep(1500);
  check((await shot('replay')) > 50, `a ${replayed.reason} is replayed in the page`);
  const finished = await waitEvent('challenge_finished', 900);
  check(true, `autoplay finished a challenge (${finished.isUserWin ? 'won' : 'lost'}, ${finished.currentRun}/${finished.currentWicket})`);
  // The end screen records the result in the history and saves it to the browser's database.
  await waitEvent('challenge_end', 30);
  await waitFor('the store reaching the browser', () => page.evaluate(() => Module.runchase.storeBusy === 0), 10);
  figures.copyMs = await page.evaluate(() => Module.runchase.lastCommitMs);
  const wins = (e) => e.winPercent;
  events = [];
  await page.reload({ waitUntil: 'load' });
  const made = await waitEvent('challenge_made', 30);
  // The store's records in the browser's database, read back as the reloaded page sees them.
  const stored = await page.evaluate(readStore);
  console.log(`  the store after the reload: ${stored.length} keys`);
  // The last ten results, data_4 to data_13, 1 a win: this one the only result so far.
  const history = [...Array(10).keys()].map((i) => stored.find((r) => r.key === `data_${i + 4}` && r.type === 'int'));
  check(history.every(Boolean) && history.reduce((n, r) => n + r.value, 0) === (finished.isUserWin ? 1 : 0),
        `after the reload the browser's database holds the match history (${history.map((r) => r?.value).join('')})`);
  check(wins(made) === (finished.isUserWin ? 10 : 0),
        `after the reload the new challenge reads the history (win percent ${wins(made)})`);
  await shot('after-reload');

  // ---- a friend's link opens the page on the code's card; PLAY starts that chase -------------
  const friend = 'SA5W-PA96-8VK2-BTJV';
  await openPage(`log=1&seed=4&set=ads-fill=missing&code=${friend}`);
  const card = await waitEvent('code_card', 30);
  check(card.good && card.code === friend.replaceAll('-', ''), `the link opens on the card of ${friend}`);
  await sleep(800);
  await shot('code-card');
  await tap(110, -116);  // HomeScreen/EnterCodeBox/Card/Keypad/BtnPlay
  const started = await waitEvent('code_started', 10);
  check(started.code === friend, 'PLAY on the card starts the friend\'s chase');

  // ---- saves kept through a reload at every delay -------------------------------------------
  // MUSIC on the home screen switches the music and saves; the page reloads DELAY ms after the
  // save's transaction began (as a player leaving at once). After the reload the music must
  // read as switched, or else the old page must never have said the save was stored.
  const saveRuns = [];
  for (const delay of [0, 50, 100, 200]) {
    for (let run = 0; run < 5; run++) {
      await openPage('log=1&seed=7&set=ads-fill=missing');
      const before = await waitEvent('sound_settings', 30);
      await waitEvent('menu_screen', 30, (e) => e.screen === 'HOME');
      // The home screen saves a few things of its own as it opens; the tap's save comes after.
      await sleep(1500);
      await page.evaluate((ms) => {
        const store = Module.runchaseStore, commit = store.commit;
        store.commit = function (token) {
          commit(token);
          store.commit = commit;
          setTimeout(() => location.reload(), ms);
        };
      }, delay);
      const saysBefore = events.length;
      await tap(-180, -250);  // HomeScreen/BtnMusic
      await waitEvent('sound_settings', 30, (e) => events.indexOf(e) > saysBefore);
      // What the old page said before the reload replaced it.
      const gone = events.findIndex((e, i) => i >= saysBefore && e.event === 'navigated');
      const said = events.slice(saysBefore, gone < 0 ? undefined : gone).find((e) => e.event === 'prefs_save' && e.keys === 1);
      const after = events.slice(saysBefore).find((e) => e.event === 'sound_settings');
      const kept = after.music === !before.music;
      saveRuns.push({ delay, kept, told: said ? said.stored : null });
      check(kept || !said?.stored, `reload ${delay} ms after a save: ${kept ? 'kept' : 'lost, and never told stored'}` +
            ` (told ${said ? `stored: ${said.stored}` : 'nothing'})`);
    }
  }
  figures.saves = saveRuns;

  // ---- the whole browser killed at once after a save ------------------------------------------
  figures.kills = await killAfterSave(Number(process.env.RUNCHASE_KILL_TRIES || 5));

  // ---- the store of an earlier version of the page, kept ---------------------------------------
  // Earlier versions kept SQLite's file in an IndexedDB file system; a start on an empty store
  // takes its rows, the last ones still in the write-ahead log, a long text over overflow pages,
  // enough rows for an interior page, and keeps them in the browser's database.
  {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'runchase-old-store-'));
    execFileSync('python3', ['-c', `
import os, shutil, sqlite3, sys
d = sys.argv[1]
db = sqlite3.connect(os.path.join(d, 'prefs.sqlite3'), isolation_level=None)
db.execute('PRAGMA journal_mode=WAL')
db.execute('PRAGMA wal_autocheckpoint=0')
db.execute('CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)')
db.execute('BEGIN')
for i in range(400):
    db.execute('INSERT INTO prefs VALUES(?, ?, ?)', ('filler_%d' % i, 'int', i))
db.execute("INSERT INTO prefs VALUES('sound_state', 'int', 1)")
db.execute('COMMIT')
db.execute('PRAGMA wal_checkpoint(TRUNCATE)')
db.execute('BEGIN')
db.execute("UPDATE prefs SET value = 0 WHERE key = 'sound_state'")
db.execute("INSERT INTO prefs VALUES('data_13', 'string', ?)", ('KKR beat MI ' * 700,))
db.execute("INSERT INTO prefs VALUES('AvgRR', 'float', 7.25)")
db.execute('COMMIT')
for f in ('prefs.sqlite3', 'prefs.sqlite3-wal'):
    shutil.copy(os.path.join(d, f), os.path.join(d, 'old-' + f))
os._exit(0)
`, dir]);
    const old = {
      main: fs.readFileSync(path.join(dir, 'old-prefs.sqlite3')).toString('base64'),
      wal: fs.readFileSync(path.join(dir, 'old-prefs.sqlite3-wal')).toString('base64'),
    };
    fs.rmSync(dir, { recursive: true, force: true });
    const context = await browser.createBrowserContext();
    const p = await context.newPage();
    await p.setViewport(phone(390, 844));
    watch(p, false);
    // A page of the game's origin that is not the game (a browser asks it for /favicon.ico).
    expectedLines = [/Failed to load resource: the server responded with a status of 404/];
    await p.goto(`${origin}/runchase.webmanifest`);
    await p.evaluate(async (old) => {
      const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const db = await new Promise((resolve, reject) => {
        const ask = indexedDB.open('/runchase-data', 21);
        ask.onupgradeneeded = () => ask.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
        ask.onsuccess = () => resolve(ask.result);
        ask.onerror = () => reject(ask.error);
      });
      await new Promise((resolve, reject) => {
        const tx = db.transaction('FILE_DATA', 'readwrite');
        const os = tx.objectStore('FILE_DATA');
        os.put({ timestamp: new Date(), mode: 16877 }, '/runchase-data');
        os.put({ timestamp: new Date(), mode: 33206, contents: bytes(old.main) }, '/runchase-data/prefs.sqlite3');
        os.put({ timestamp: new Date(), mode: 33206, contents: bytes(old.wal) }, '/runchase-data/prefs.sqlite3-wal');
        tx.oncomplete = resolve;
        tx.onerror = () => reject(tx.error);
      });
      db.close();
    }, old);
    expectedLines = [];
    expectedSeen.length = 0;
    events = [];
    await p.goto(`${base}?log=1&seed=7&set=ads-fill=missing`, { waitUntil: 'load' });
    const music = await waitEvent('sound_settings', 30);
    await waitEvent('menu_screen', 30, (e) => e.screen === 'HOME');
    const rows = await p.evaluate(readStore);
    const row = (k) => rows.find((r) => r.key === k);
    check(music.music === false && row('data_13')?.value === 'KKR beat MI '.repeat(700) && row('AvgRR')?.value === 7.25 &&
          row('filler_399')?.value === 399 && row('sound_state')?.value === 0,
          `an earlier version's store is taken whole, its log's last commit too (music ${music.music}, ${rows.length} keys ` +
          `in the browser's database, the history ${row('data_13')?.value.length} characters)`);
    await context.close();
  }

  // ---- a browser whose database cannot be opened (private browsing, no room) -----------------
  // One line says so; the game plays on with its values in memory, and no save is told stored.
  {
    const context = await browser.createBrowserContext();
    const p = await context.newPage();
    await p.setViewport(phone(390, 844));
    await p.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function () { throw new DOMException('The operation is insecure.', 'SecurityError'); };
    });
    watch(p, false);
    expectedLines = [/prefs: the browser's database cannot be opened/];
    events = [];
    await p.goto(`${base}?log=1&seed=7&set=ads-fill=missing`, { waitUntil: 'load' });
    await waitEvent('menu_screen', 30, (e) => e.screen === 'HOME');
    await p.bringToFront();
    await sleep(1500);
    const mainPage = page;
    page = p;
    const saysBefore = events.length;
    await tap(-180, -250);  // HomeScreen/BtnMusic
    page = mainPage;
    const tapSave = await waitEvent('prefs_save', 10, (e) => events.indexOf(e) >= saysBefore);
    const saves = events.filter((e) => e.event === 'prefs_save');
    const commits = await p.evaluate(() => Module.runchase.storeCommits + Module.runchase.storeBusy);
    expectedLines = [];
    check(expectedSeen.length === 1 && tapSave.stored === false && saves.every((e) => e.stored === false) && commits === 0,
          `with no database the game plays on, its values in memory: ${saves.length} saves (MUSIC's among them) told not ` +
          `stored, nothing written, one line: ${expectedSeen.join(' | ')}`);
    await context.close();
  }

  // ---- installable: the manifest, the icons and the service worker, read back -----------------
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  const m = JSON.parse(manifest.data || '{}');
  console.log(`  manifest: ${manifest.url}, ${manifest.errors.length} errors ${JSON.stringify(manifest.errors)}`);
  check(manifest.errors.length === 0 && m.display === 'fullscreen' && m.orientation === 'portrait' &&
        m.short_name && m.theme_color && m.background_color, 'the manifest reads with no errors: full screen, portrait, colours');
  const icons = await page.evaluate(async (list) => Promise.all(list.map(async (i) => {
    const img = new Image();
    img.src = i.src;
    await img.decode();
    return { src: i.src, purpose: i.purpose, size: `${img.naturalWidth}x${img.naturalHeight}`, said: i.sizes };
  })), m.icons);
  const touchIcon = await page.evaluate(async () => {
    const img = new Image();
    img.src = document.querySelector('link[rel=apple-touch-icon]').href;
    await img.decode();
    return img.naturalWidth;
  });
  check(icons.every((i) => i.size === i.said) && icons.some((i) => i.purpose === 'maskable') &&
        icons.some((i) => i.size === '192x192') && icons.some((i) => i.size === '512x512') && touchIcon === 180,
        `the icons are what the manifest says (${icons.map((i) => `${i.size} ${i.purpose}`).join(', ')}; apple-touch-icon ${touchIcon})`);
  const worker = await waitFor('the service worker', () => page.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    if (!reg?.active || !navigator.serviceWorker.controller) return null;
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return { names, files: (await cache.keys()).map((r) => r.url.split('/').pop()) };
  }), 60).catch(async () => {
    await page.reload({ waitUntil: 'load' });  // a worker controls the pages opened after it came
    return waitFor('the service worker controlling the page', () => page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      if (!reg?.active || !navigator.serviceWorker.controller) return null;
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return { names, files: (await cache.keys()).map((r) => r.url.split('/').pop()) };
    }), 60);
  });
  const buildHash = await page.evaluate(() => JSON.parse(document.getElementById('runchase-build').textContent).build);
  check(worker.names.length === 1 && worker.names[0] === `runchase-${buildHash}` &&
        ['runchase.html', 'runchase.js', 'runchase.wasm', 'runchase.data', 'runchase-menus.js', 'runchase-menus.data',
         'runchase-match.js', 'runchase-match.data']
          .every((f) => worker.files.includes(f)),
        `the service worker keeps this build's files in one cache, ${worker.names[0]} (${worker.files.length} files)`);

  // ---- a second start with the network cut ---------------------------------------------------
  offline = true;
  server.down = true;
  await page.setOfflineMode(true);
  events = [];
  const offlineStart = Date.now();
  await page.reload({ waitUntil: 'load' });
  await waitEvent('menu_screen', 60, (e) => e.screen === 'HOME');
  figures.offlineHomeMs = Date.now() - offlineStart;
  check((await shot('home-offline')) > 50, `with the network cut the game starts from its own copy (home screen in ${figures.offlineHomeMs} ms)`);
  await page.setOfflineMode(false);
  server.down = false;
  offline = false;

  // ---- three phones' screens ---------------------------------------------------------------
  // The page tells the game the browser's safe-area insets (none on this emulated phone).
  const insets = await page.evaluate(() => Module.runchase.insets);
  check(Array.isArray(insets) && insets.length === 4 && insets.every((v) => v === 0),
        `the page tells the game its safe-area insets (${JSON.stringify(insets)})`);
  for (const [w, h] of [[390, 844], [360, 800], [412, 915]]) {
    await page.setViewport(phone(w, h));
    await sleep(700);
    const r = await page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { width: b.width, height: b.height, turn: !document.getElementById('turn').hidden };
    });
    // The game area is 540 x 960 as wide as the phone; the bars above and below it are the
    // game's own sky and grass, never the page's navy.
    const bar = (h - (w * 960) / 540) / 2;
    const drawn = (await shot(`home-${w}x${h}`, [[w / 2, bar / 2], [w / 4, h - bar / 2]])) > 50;
    const navy = (c) => Math.abs(c[0] - 0x14) + Math.abs(c[1] - 0x1e) + Math.abs(c[2] - 0x46) < 12;
    const [top, bottom] = shot.probed;
    check(Math.abs(r.width - w) < 1 && Math.abs(r.height - h) < 1 && !r.turn && drawn && !navy(top) && !navy(bottom) &&
          bottom[1] > bottom[0] && bottom[1] > bottom[2],
          `a ${w} x ${h} phone: the game fills it (${r.width.toFixed(0)} x ${r.height.toFixed(0)}), ` +
          `its bars drawn by the game (top ${top}, bottom ${bottom}: green grass)`);
  }
  await page.setViewport(phone(390, 844));

  // ---- the clean end: QUIT, our own page, PLAY AGAIN ----------------------------------------
  await sleep(500);
  await tap(180, -250);  // HomeScreen/BtnExit
  await sleep(700);
  await tap(-110, -70);  // ExitBox/Card/BtnExitConfirm (the card sits 40 above the middle)
  const ended = await waitEvent('run_ended', 10);
  await sleep(500);
  const endPage = await page.evaluate(() => ({
    shown: !document.getElementById('end').hidden,
    text: document.getElementById('end').innerText,
    trap: history.state?.runchase === true,
  }));
  check(endPage.shown && /Thanks for playing/.test(endPage.text) && /PLAY AGAIN/.test(endPage.text) && !endPage.trap,
        `QUIT shows our end page with PLAY AGAIN, and the history trap is gone (${JSON.stringify(endPage)}, ${JSON.stringify(ended)})`);
  check((await shot('end-page')) > 3, 'the end page is drawn');
  events = [];
  await page.tap('#again');
  await waitEvent('scene_loaded', 10, (e) => e.scene === 'Splash');
  await waitEvent('menu_screen', 20, (e) => e.screen === 'HOME');
  check(await page.evaluate(() => document.getElementById('end').hidden && Module.runchase.ended === null),
        'PLAY AGAIN starts the game over without a reload');
  await shot('home-again');

  // ---- zoom and the search page's text -------------------------------------------------------
  // The viewport leaves zoom to the browser (no user-scalable=no, no maximum-scale), the page says
  // what the game is, and the game and the page's cards take every touch themselves (no pinch or
  // double-tap zoom there): touch-action none on the canvas and on the body around the cards.
  const head = await page.evaluate(() => ({
    viewport: document.querySelector('meta[name=viewport]')?.content || '',
    description: document.querySelector('meta[name=description]')?.content || '',
    canvas: getComputedStyle(document.getElementById('canvas')).touchAction,
    body: getComputedStyle(document.body).touchAction,
  }));
  check(!/user-scalable\s*=\s*(no|0)|maximum-scale/.test(head.viewport) && head.description.length >= 50 &&
        head.canvas === 'none' && head.body === 'none',
        `zoom is the browser's and the page takes its touches (viewport "${head.viewport}", touch-action ${head.canvas} ` +
        `on the canvas, ${head.body} on the body); the page has a description of ${head.description.length} characters`);
} catch (e) {
  console.error(`FAIL: ${e.message}`);
  code = 1;
}

// ---- figures ---------------------------------------------------------------------------------
let raw = 0, gz = 0, br = 0, firstBr = 0, menusBr = 0;
const firstStage = ['runchase.html', 'runchase.js', 'runchase.wasm', 'runchase.data'];
const menusStage = ['runchase-menus.js', 'runchase-menus.data'];
for (const f of [...firstStage, ...menusStage, 'runchase-match.js', 'runchase-match.data']) {
  // The build's own precompressed copies, as the server sends them.
  const bytes = fs.readFileSync(path.join(buildDir, f));
  const g = fs.statSync(path.join(buildDir, `${f}.gz`)).size;
  const b = fs.statSync(path.join(buildDir, `${f}.br`)).size;
  console.log(`figure: ${f} ${bytes.length} bytes, gzip -9 ${g}, brotli ${b}`);
  raw += bytes.length;
  gz += g;
  br += b;
  if (firstStage.includes(f)) firstBr += b;
  if (menusStage.includes(f)) menusBr += b;
}
const mb = (n) => (n / 1e6).toFixed(2);
console.log(`figure: download ${mb(raw)} MB raw, ${mb(gz)} MB gzip, ${mb(br)} MB brotli, ` +
            `of which ${mb(firstBr)} MB brotli before the first frame and ${mb(menusBr)} MB more before the home screen`);
if (figures.firstFrameMs) console.log(`figure: first frame ${figures.firstFrameMs.toFixed(0)} ms after the page load began`);
if (figures.cold) {
  const c = figures.cold;
  console.log(`figure: cold start on 562 ms / 180 kB/s with the CPU 4x slower: loading card ${c.paint.toFixed(0)} ms, ` +
              `game's first frame ${c.firstGameFrame.toFixed(0)} ms, the menus' files ${c.menuReady.toFixed(0)} ms, ` +
              `home screen ${c.homeAt} ms, the match's files ${c.matchReady.toFixed(0)} ms, a match asked for at once ${c.matchAt} ms, ${(c.wire / 1e6).toFixed(2)} MB on the wire`);
}
if (figures.saves) {
  for (const d of [0, 50, 100, 200]) {
    const r = figures.saves.filter((x) => x.delay === d);
    console.log(`figure: reload ${d} ms after a save: kept ${r.filter((x) => x.kept).length} of ${r.length}, ` +
                `told stored before the reload ${r.filter((x) => x.told === true).length}`);
  }
}
if (figures.copyMs) console.log(`figure: a save's transaction in IndexedDB took ${figures.copyMs.toFixed(0)} ms (the last one of a match's end)`);
if (figures.kills) {
  const k = figures.kills;
  console.log(`figure: the browser killed (SIGKILL) at once after a save: kept ${k.filter((x) => x.kept).length} of ${k.length}` +
              ` (told stored ${k.map((x) => x.ms).join(', ')} ms after the tap)`);
}
if (figures.offlineHomeMs) console.log(`figure: offline second start, home screen ${figures.offlineHomeMs} ms after the reload`);
if (figures.frame) {
  const f = figures.frame;
  console.log(`figure: frame in a match ${f.meanMs.toFixed(1)} ms mean, ${f.p95Ms.toFixed(1)} ms p95 between frames; ` +
              `the game's own work ${f.gameMs.toFixed(1)} ms a frame`);
}
if (gz > 8e6) {
  console.error(`FAIL: the download is ${mb(gz)} MB compressed (at most 8 MB)`);
  code = 1;
}
for (const f of failures) console.error(`FAIL: ${f}`);
if (failures.length) code = 1;
await browser.close();
server.close();
fs.rmSync(userDataDir, { recursive: true, force: true });
process.exit(code);
