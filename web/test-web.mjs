// Drives the web build in headless Chromium: tools/test-web.sh runs it.
//   node test-web.mjs BUILD_WEB_DIR OUT_DIR
// Serves BUILD_WEB_DIR on 127.0.0.1, then: the splash and the home screen are drawn, touches take
// the player into a quick challenge, play a ball and lead back home, the autoplay bot finishes a
// challenge, a reload keeps what was saved, and no page error (nor a warning of the game's)
// happens anywhere. It prints the figures it measured (download size, page load to first frame,
// frame time) and writes screenshots to OUT_DIR.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node test-web.mjs BUILD_WEB_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

// ---- a static server for the page ------------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
  const file = path.join(buildDir, name);
  if (!/^runchase\.(html|js|wasm|data)$/.test(name) || !fs.existsSync(file)) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(name)], 'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/runchase.html`;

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
const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'runchase-chromium-'));
const args = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--window-size=540,960',
  // WebGL on Chromium's software renderer (SwiftShader), which --disable-gpu leaves as the only one.
  '--enable-unsafe-swiftshader',
];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: findChromium(),
  headless: false,  // the --headless above is the switch: Chromium's own headless mode
  args,
  userDataDir,
  defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true },
  protocolTimeout: 600000,
});

const failures = [];
let page;
let events = [];
async function openPage(query) {
  if (!page) {
    page = await browser.newPage();
    page.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
    page.on('requestfailed', (r) => failures.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
    page.on('console', (m) => {
      const text = m.text();
      if (text.startsWith('{"')) {
        try {
          events.push(JSON.parse(text));
          return;
        } catch {
          // not an event line
        }
      }
      // The game's own log lines arrive as warnings (its stderr). A warning there means something
      // is missing or broken in the page (a picture, a sound, the store), so it fails the test too.
      if (m.type() === 'error' || text.startsWith('[error]') || text.startsWith('[warn]')) failures.push(`console error: ${text}`);
      console.log(`  page ${m.type()}: ${text}`);
    });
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
async function shot(name) {
  const file = path.join(outDir, `${name}.png`);
  const png = await page.screenshot({ path: file });
  const colours = await page.evaluate(async (b64, id) => {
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
    return seen.size;
  }, Buffer.from(png).toString('base64'), tmpcanvas++);
  console.log(`  screenshot ${file}: ${colours} colours`);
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
async function swipe(x0, y0, x1, y1, ms) {
  const a = await toPage(x0, y0);
  const b = await toPage(x1, y1);
  await page.touchscreen.touchStart(a.x, a.y);
  const steps = 6;
  for (let i = 1; i <= steps; i++) {
    await sleep(ms / steps);
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
  }
  await page.touchscreen.touchEnd();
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

try {
  // ---- the first start, on an empty store: the splash, then the home screen ---------------
  // No ads (a setting from the address), so that nothing covers the screens being tapped.
  await openPage('log=1&seed=7&set=ads-fill=missing');
  const first = await waitFor('the first frame', () => page.evaluate(() => Module.runchase.firstFrame > 0 && Module.runchase.firstFrame), 30);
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
  // A landscape desktop window: the picture keeps its shape, centred with bars at the sides, and
  // touches still land where they are drawn.
  await page.setViewport({ width: 900, height: 700, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await sleep(500);
  const box = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  check(Math.abs(box.height - 700) < 1 && Math.abs(box.width - 700 * 540 / 960) < 1 && Math.abs(box.left - (900 - box.width) / 2) < 1,
        `letterboxed in a 900 x 700 window (${box.width.toFixed(0)} x ${box.height.toFixed(0)} at ${box.left.toFixed(0)}, ${box.top.toFixed(0)})`);
  check((await shot('home-landscape')) > 50, 'the home screen is drawn in the landscape window');
  await tap(0, -10);  // HomeScreen/BtnQuickChallenge
  await waitEvent('menu_screen', 5, (e) => e.screen === 'QC_SELECT');
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  const audio = await waitFor('sound', () => page.evaluate(() => Module.SDL2?.audioContext?.state === 'running' && 'running'), 3)
    .catch(() => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'no audio'));
  check(silent === 'suspended' && audio === 'running',
        `sound starts with the first touch (audio ${silent} before it, ${audio} after)`);
  await sleep(800);
  check((await shot('quick-challenge')) > 50, 'the quick-challenge screen is drawn');
  await tap(0, -408);  // QuickChallenge/BtnPlay
  await waitEvent('match_scene_ready', 20);
  await sleep(800);
  check((await shot('match-intro')) > 50, 'the match intro card is drawn');
  await tap(0, 400);  // the card's title: anywhere off the power-up tiles starts the match
  await waitEvent('intro_tapped', 5);
  await sleep(600);
  await tap(0, 150);  // the next-ball panel
  await waitEvent('face_bowler', 5);
  await waitEvent('delivery_released', 10);
  await sleep(750);
  await swipe(0, -180, 30, 120, 100);  // a straight drive
  const outcome = await waitEvent('outcome_reported', 15);
  check(true, `a ball was played by touch (${JSON.stringify(outcome).slice(0, 100)}...)`);
  figures.frame = await frameTimes(5);
  check((await shot('match')) > 50, 'the match is drawn');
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
  const finished = await waitEvent('challenge_finished', 900);
  check(true, `autoplay finished a challenge (${finished.isUserWin ? 'won' : 'lost'}, ${finished.currentRun}/${finished.currentWicket})`);
  // The end screen records the result in the history and saves; the page then syncs the store.
  await waitEvent('challenge_end', 30);
  await waitFor('the store reaching the browser', () => page.evaluate(() => !Module.runchase.syncBusy), 10);
  const wins = (e) => e.winPercent;
  events = [];
  await page.reload({ waitUntil: 'load' });
  const made = await waitEvent('challenge_made', 30);
  // The store's files (the database and its write-ahead log) as the reloaded page read them back.
  const stored = await page.evaluate(() => {
    const dir = '/runchase-data';
    return FS.readdir(dir).filter((f) => f.startsWith('prefs.sqlite3')).map((f) => {
      const text = new TextDecoder('latin1').decode(FS.readFile(`${dir}/${f}`));
      return { f, history: text.includes('data_13') };
    });
  });
  console.log(`  the store after the reload: ${JSON.stringify(stored)}`);
  check(stored.some((s) => s.history), 'after the reload the store holds the match history');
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
} catch (e) {
  console.error(`FAIL: ${e.message}`);
  code = 1;
}

// ---- figures ---------------------------------------------------------------------------------
let raw = 0, gz = 0, br = 0;
for (const f of ['runchase.html', 'runchase.js', 'runchase.wasm', 'runchase.data']) {
  const bytes = fs.readFileSync(path.join(buildDir, f));
  const g = zlib.gzipSync(bytes, { level: 9 }).length;
  const b = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  console.log(`figure: ${f} ${bytes.length} bytes, gzip -9 ${g}, brotli ${b}`);
  raw += bytes.length;
  gz += g;
  br += b;
}
const mb = (n) => (n / 1e6).toFixed(2);
console.log(`figure: download ${mb(raw)} MB raw, ${mb(gz)} MB gzip, ${mb(br)} MB brotli`);
if (figures.firstFrameMs) console.log(`figure: first frame ${figures.firstFrameMs.toFixed(0)} ms after the page load began`);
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
