// The page's main thread on a cold start: every task over 50 ms from the first byte to the home
// screen, on a slow link (562 ms latency, 180 kB/s down) and a phone four times slower than this
// machine, each with what ran in it (the busiest functions of a sampling profile over its time).
//   node longtasks.mjs BUILD_WEB_DIR [RUNS]     (tools/test-web.sh installs puppeteer-core beside it)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const [buildDir, runsArg] = process.argv.slice(2);
if (!buildDir) {
  console.error('usage: node longtasks.mjs BUILD_WEB_DIR [RUNS]');
  process.exit(2);
}
const runs = Number(runsArg || 1);
const server = serve(buildDir);
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/runchase.html`;
const chromium = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'runchase-longtasks-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--window-size=390,844', '--enable-unsafe-swiftshader'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: false, args, userDataDir,
  defaultViewport: { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true } });

// The functions that took most of the samples between START and END (performance.now() ms).
function busiest(profile, start, end, origin) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  let t = profile.startTime;
  for (let i = 0; i < profile.samples.length; i++) {
    t += profile.timeDeltas[i];
    const at = t / 1000 - origin;
    if (at < start || at > end) continue;
    const n = byId.get(profile.samples[i]);
    const f = n.callFrame;
    const name = `${f.functionName || '(anonymous)'} ${path.basename(f.url || '')}`.trim();
    self.set(name, (self.get(name) || 0) + profile.timeDeltas[i] / 1000);
  }
  return [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 4)
    .map(([name, ms]) => `${name} ${ms.toFixed(0)} ms`).join(', ');
}

for (let run = 0; run < runs; run++) {
  const context = await browser.createBrowserContext();
  const p = await context.newPage();
  await p.evaluateOnNewDocument(() => {
    window.__tasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.__tasks.push({ start: e.startTime, ms: e.duration });
    }).observe({ type: 'longtask', buffered: true });
  });
  const cdp = await p.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 562, downloadThroughput: 180 * 1024,
    uploadThroughput: 84 * 1024 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 250 });
  await cdp.send('Profiler.start');
  let home = false;
  p.on('console', (m) => { if (/"menu_screen".*"HOME"/.test(m.text())) home = true; });
  await p.goto(`${base}?log=1&seed=7&set=ads-fill=missing`, { waitUntil: 'domcontentloaded' });
  const deadline = Date.now() + 120000;
  while (!home && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
  const { profile } = await cdp.send('Profiler.stop');
  const r = await p.evaluate(() => ({ tasks: window.__tasks, now: performance.now(), origin: performance.timeOrigin,
    rc: window.Module?.runchase || {},
    wasmIn: performance.getEntriesByType('resource').find((e) => e.name.includes('runchase.wasm'))?.responseEnd ?? -1 }));
  // The profile counts on the same monotonic clock as performance.now(), from another origin:
  // line them up by the profile's end, which is now.
  const origin = profile.endTime / 1000 - r.now;
  console.log(`run ${run + 1}: home screen at ${r.now.toFixed(0)} ms, code in ${r.wasmIn.toFixed(0)} ms, runtime ` +
    `${(r.rc.runtimeMs || -1).toFixed(0)} ms, first frame ${(r.rc.firstFrame || -1).toFixed(0)} ms, menus in ` +
    `${(r.rc.menuReadyMs || -1).toFixed(0)} ms; tasks over 50 ms: ${r.tasks.length}, over 200 ms: ` +
    `${r.tasks.filter((t) => t.ms > 200).length}, blocking ${r.tasks.reduce((a, t) => a + Math.max(0, t.ms - 50), 0).toFixed(0)} ms`);
  for (const t of r.tasks)
    console.log(`  ${t.start.toFixed(0).padStart(6)} ms  ${t.ms.toFixed(0).padStart(5)} ms  ${busiest(profile, t.start, t.start + t.ms, origin)}`);
  await context.close();
}
await browser.close();
server.close();
fs.rmSync(userDataDir, { recursive: true, force: true });
