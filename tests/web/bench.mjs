// The web game's figures, measured in a headless Chromium against build/web
// (GLIDEPUCK_WEB_BUILD names another) and printed one per line, each beside
// its goal:
//   download     bytes over the wire (gzip, as web/serve.py sends them) on a first visit
//   first load   navigation to the main menu taking taps, new profile (no saves, no kept pictures)
//   second load  the same on the same profile, the browser's storage filled by the first
//   frames       a match against the computer: share of frames longer than 1.5 × the 60 Hz period,
//                and which renderer SDL got (WebGL or the 2D canvas)
//   heap         the wasm memory's peak over the desktop's scripts that visit every screen
//                (the daily bonus and its advert, the shop, its dialog, the skin store and
//                the offer, the match and its goal banner, the first match's hints); the
//                memory only grows, so its size is the high-water mark of the heap
// Run by tests/web/run --bench (scripts/web --bench). Exits 1 when a goal is missed.
import { mkdtempSync, rmSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { cpus, loadavg, tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium } from './Chromium.mjs';
import { startGameServer } from './GameServer.mjs';
import { GamePage, worldPoint } from './GamePage.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const build = process.env.GLIDEPUCK_WEB_BUILD || join(root, 'build/web');
const shots = join(root, 'build/web-e2e/bench');
const DAY = '2026-03-14T09:30:00';
const PERIOD_MS = 1000 / 60;
const sleep = GamePage.sleep;
const results = [];

function report(name, value, goal, ok, note = '') {
  results.push(ok);
  console.log(`${ok ? 'ok  ' : 'MISS'} ${name.padEnd(12)} ${value.padEnd(26)} goal ${goal}${note ? `  (${note})` : ''}`);
}

// Notes in the page, from its first moment: when the first state line showing
// the main menu was printed, and every animation frame's time.
function recorders() {
  const log = console.log.bind(console);
  window.benchMenuAt = null;
  console.log = (...args) => {
    if (window.benchMenuAt === null && typeof args[0] === 'string' && args[0].includes('"MainMenuWindow"')) {
      window.benchMenuAt = performance.now();
    }
    log(...args);
  };
  window.benchFrames = [];
  window.benchWork = [];
  const raf = window.requestAnimationFrame.bind(window);
  const tick = (t) => {
    window.benchFrames.push(t);
    raf(tick);
  };
  raf(tick);
  // The game's own work in each animation frame (its main loop asks for them).
  window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    callback(t);
    window.benchWork.push(performance.now() - start);
  });
}

// A state line every frame, so the menu's first moment is known to a frame.
const everyFrame = `state\n${'frames 1\nstate\n'.repeat(3000)}`;

// One visit on `profile`: resolves with { ms to the menu, bytes fetched, the page }.
async function visit(browser, url, script) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  await page.evaluateOnNewDocument(recorders);
  await page.evaluateOnNewDocument((text) => { window.glidepuckScript = text; }, script);
  await page.goto(url, { waitUntil: 'load' });
  const end = Date.now() + 60_000;
  let menuAt = null;
  while (menuAt === null && Date.now() < end) {
    await sleep(20);
    menuAt = await page.evaluate(() => window.benchMenuAt);
  }
  if (menuAt === null) throw new Error(`no main menu within 60 s at ${url}`);
  return { ms: menuAt, bytes, page };
}

const server = await startGameServer(root, build);
const profile = mkdtempSync(join(tmpdir(), 'glidepuck-bench-'));
let browser = await launchChromium(profile);
try {
  const url = `${server.url}index.html?args=${encodeURIComponent(`--clock ${DAY}`)}`;

  // --- download and the two loads ---
  const first = await visit(browser, url, everyFrame);
  // Wait for what the first visit keeps (pictures painted, saves written) to reach the browser's storage.
  await sleep(8000);
  await first.page.close();
  const second = await visit(browser, url, everyFrame);
  await second.page.close();
  let files = '';
  for (const name of ['glidepuck.wasm', 'glidepuck.data', 'glidepuck.js']) {
    files += `${name} ${((await readFile(join(build, name))).length / 1e6).toFixed(2)} MB, `;
  }
  report('download', `${(first.bytes / 1e6).toFixed(2)} MB`, '<= 6 MB', first.bytes <= 6e6, `uncompressed: ${files.slice(0, -2)}`);
  report('first load', `${(first.ms / 1000).toFixed(2)} s`, '<= 3 s', first.ms <= 3000);
  report('second load', `${(second.ms / 1000).toFixed(2)} s`, '<= 1.5 s', second.ms <= 1500);
  await browser.close();

  // --- frames in a match against the computer ---
  const freshProfile = mkdtempSync(join(tmpdir(), 'glidepuck-bench-'));
  browser = await launchChromium(freshProfile);
  const script = `frames 2\nwait 1.2\ntap DailyBonusWindow/Button_GetBonus\nwait 1.5\ntap MainMenuWindow/Button_Play\nwait 0.4
tap ChoseModeWindow/Button_Mode_Player_vs_AI\nwait 0.4\ntap DifficultyWindow/Button_Hard_AI\nwait 0.4
tap NumberOfGoalsWindow/Button_SetGoals_Start_30\nwait 0.5\n${'state\nwait 0.1\n'.repeat(600)}`;
  const game = await GamePage.open(browser, url, { script, shots });
  await game.page.evaluate(recorders);
  let s = await game.until('a match', (st) => st.hudState === 'Play' && st.puck && st.bottom, 60);
  // The player's finger strikes the puck up the table now and then; the computer plays it back.
  const [from, fromWork] = await game.page.evaluate(() => [window.benchFrames.length, window.benchWork.length]);
  const started = Date.now();
  while (Date.now() - started < 20_000) {
    s = await game.state();
    if (s.puck && s.bottom && s.puck.y < 0) {
      await game.drag([worldPoint(s.bottom.x, s.bottom.y), worldPoint(s.puck.x, s.puck.y - 0.6), worldPoint(s.puck.x, s.puck.y + 0.4)], 16);
    }
    await sleep(400);
  }
  const [frames, work] = await game.page.evaluate((i, j) => [window.benchFrames.slice(i), window.benchWork.slice(j)], from, fromWork);
  const gaps = frames.slice(1).map((t, i) => t - frames[i]);
  const slow = gaps.filter((g) => g > 1.5 * PERIOD_MS).length;
  const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
  const renderer = await game.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    // A canvas answers only the kind of context it already has.
    const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
    if (gl) {
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      return `WebGL on ${info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)}`;
    }
    return canvas.getContext('2d') ? 'software (2D canvas)' : 'unknown';
  });
  work.sort((a, b) => a - b);
  const overBudget = work.filter((w) => w > PERIOD_MS).length;
  await game.screenshot('match');
  s = await game.state();
  report('frames', `${((100 * slow) / gaps.length).toFixed(2)} % over 25 ms`, '<= 1 %', slow <= gaps.length / 100,
    `${gaps.length} frames, mean ${mean.toFixed(2)} ms, longest ${Math.max(...gaps).toFixed(1)} ms; the game's work a frame: ` +
    `median ${work[work.length >> 1].toFixed(2)} ms, 99th ${work[Math.floor(work.length * 0.99)].toFixed(2)} ms, ` +
    `${overBudget} over the period; ${renderer}; load average ${loadavg()[0].toFixed(1)} on ${cpus().length} cores`);
  await browser.close();
  rmSync(freshProfile, { recursive: true, force: true });

  // --- the heap's peak over every screen ---
  let peak = 0;
  const runs = [];
  for (const name of ['daily_bonus', 'shop', 'store_tables', 'play_match', 'first_steps']) {
    const scratch = mkdtempSync(join(tmpdir(), 'glidepuck-bench-'));
    browser = await launchChromium(scratch);
    const text = await readFile(join(root, 'tests/e2e', `${name}.txt`), 'utf8');
    const run = await GamePage.open(browser, url, { script: text, shots });
    const end = Date.now() + 120_000;
    let over = null;
    let bytes = 0;
    while (over === null && Date.now() < end) {
      await sleep(100);
      let now;
      [over, now] = await run.page.evaluate(() => [window.Glidepuck?.ended ? window.Glidepuck.exitStatus : null,
        window.Module?.HEAP8 ? window.Module.HEAP8.buffer.byteLength : 0]);
      // The memory only grows: its size at the last look is the peak so far.
      bytes = Math.max(bytes, now);
    }
    if (over !== 0) {
      await run.newLines();
      throw new Error(`the script ${name}.txt did not end well (status ${over}):\n${run.lines.slice(-6).join('\n')}`);
    }
    peak = Math.max(peak, bytes);
    runs.push(`${name} ${(bytes / 2 ** 20).toFixed(0)}`);
    await browser.close();
    rmSync(scratch, { recursive: true, force: true });
  }
  browser = null;
  report('heap', `${(peak / 2 ** 20).toFixed(1)} MiB`, '<= 64 MB', peak <= 64 * 2 ** 20, `MiB at each script's end: ${runs.join(', ')}`);
} finally {
  await browser?.close().catch(() => {});
  server.stop();
  rmSync(profile, { recursive: true, force: true });
}
const missed = results.filter((ok) => !ok).length;
console.log(`${results.length - missed} passed, ${missed} failed`);
process.exit(missed ? 1 : 0);
