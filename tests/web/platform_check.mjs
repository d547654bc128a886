// Checks the web game's platform services in Debian's headless Chromium,
// against the page scripts/web built: the saves kept over a reload and over a
// killed browser, a second tab kept off the same saves, the online clock
// fetched by the browser, the background work done without threads, a goal's
// vibration, a browser without storage.
//
//   node --experimental-websocket tests/web/platform_check.mjs [build/web]
//
// Drives Chromium through the DevTools protocol directly (no library); serves
// the page with web/serve.py and an online clock of its own on 127.0.0.1.
// Prints one line per check and "N passed, N failed"; exits 1 on a failure.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const page = resolve(process.argv[2] || join(root, 'build/web'));
const scratch = mkdtempSync(join(tmpdir(), 'glidepuck-web-check-'));
const results = [];
const children = [];

function check(name, ok, detail = '') {
  results.push(ok);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${ok || !detail ? '' : `\n     ${detail}`}`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A process whose stderr is searched for `ready`; resolves with the match.
function start(command, args, ready) {
  return new Promise((resolveStart, reject) => {
    const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    children.push(child);
    let seen = '';
    const look = (chunk) => {
      seen += chunk;
      const m = ready.exec(seen);
      if (m) resolveStart({ child, match: m });
    };
    child.stdout.on('data', look);
    child.stderr.on('data', look);
    child.on('exit', (code) => reject(new Error(`${command} ended (${code}) before it was ready:\n${seen}`)));
  });
}

// --- the online clock: {"currentDateTime": ...} with the CORS header a page needs ---
let clockDate = '2026-03-14T09:30:00';
let clockRequests = 0;
const clock = createServer((req, res) => {
  clockRequests++;
  res.writeHead(200, { 'Content-Type': 'application/json', 'Access-Control-Allow-Origin': '*' });
  res.end(JSON.stringify({ currentDateTime: clockDate }));
});
await new Promise((r) => clock.listen(0, '127.0.0.1', r));
const clockUrl = `http://127.0.0.1:${clock.address().port}/now`;

// --- the page ---
const checks = join(scratch, 'checks');
rmSync(checks, { recursive: true, force: true });
await import('node:fs').then((fs) => fs.mkdirSync(checks));
const served = await start('python3', [join(root, 'web/serve.py'), '--port', '0', '--mount', `/checks/=${checks}`,
  '--mount', `/tests/e2e/=${join(root, 'tests/e2e')}`, page],
  /http:\/\/127\.0\.0\.1:(\d+)/);
const origin = `http://127.0.0.1:${served.match[1]}`;

// --- the browser, driven over the DevTools protocol ---
class Browser {
  static async open(profile) {
    const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-port=0',
      '--autoplay-policy=no-user-gesture-required'];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    const { child, match } = await start('chromium', [...flags, 'about:blank'], /DevTools listening on (ws:\/\/\S+)/);
    const browser = new Browser(child, new WebSocket(match[1]));
    await new Promise((r) => browser.socket.addEventListener('open', r));
    return browser;
  }
  constructor(child, socket) {
    this.child = child;
    this.socket = socket;
    this.next = 1;
    this.waiting = new Map();
    this.dialogs = [];
    socket.addEventListener('message', (event) => {
      const message = JSON.parse(event.data);
      if (message.method === 'Page.javascriptDialogOpening') {
        // What the game told the player in a dialog; dismissed as a player would.
        this.dialogs.push(message.params.message);
        this.send('Page.handleJavaScriptDialog', { accept: true }, message.sessionId);
        return;
      }
      const pending = this.waiting.get(message.id);
      if (!pending) return;
      this.waiting.delete(message.id);
      if (message.error) pending.reject(new Error(JSON.stringify(message.error)));
      else pending.resolve(message.result);
    });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((resolveSend, reject) => this.waiting.set(id, { resolve: resolveSend, reject }));
  }
  // A new tab at `url`: its session.
  async tab(url) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = { browser: this, sessionId, targetId };
    await this.send('Page.enable', {}, sessionId);
    await this.send('Page.navigate', { url }, sessionId);
    return tab;
  }
  // A new tab at `url` whose page sees `setup` run first (before the game's own scripts).
  async tabWith(url, setup) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    await this.send('Page.enable', {}, sessionId);
    await this.send('Page.addScriptToEvaluateOnNewDocument', { source: setup }, sessionId);
    await this.send('Page.navigate', { url }, sessionId);
    return { browser: this, sessionId, targetId };
  }
  async evaluate(tab, expression) {
    const reply = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true }, tab.sessionId);
    return reply.result.value;
  }
  // Waits until the page's game has ended; its output lines.
  async ended(tab, seconds = 60) {
    for (let i = 0; i < seconds * 10; i++) {
      const state = await this.evaluate(tab, 'window.Glidepuck ? {ended: Glidepuck.ended, output: Glidepuck.output} : null');
      if (state && state.ended) return state.output;
      await sleep(100);
    }
    const output = await this.evaluate(tab, 'window.Glidepuck ? Glidepuck.output : []');
    throw new Error(`the game did not end within ${seconds} s; it printed:\n${(output || []).join('\n')}`);
  }
  // Navigates `tab` to `url`; resolves once the new page has replaced the old one.
  async loadNew(tab, url) {
    const old = await this.evaluate(tab, 'performance.timeOrigin');
    await this.send('Page.navigate', { url }, tab.sessionId);
    for (let i = 0; i < 300; i++) {
      const now = await this.evaluate(tab, 'performance.timeOrigin').catch(() => old);
      if (now !== old) return;
      await sleep(50);
    }
    throw new Error(`the tab did not load ${url} within 15 s`);
  }
  // The whole browser killed at once; resolves once it is gone.
  async kill() {
    this.child.kill('SIGKILL');
    await new Promise((r) => (this.child.exitCode !== null || this.child.signalCode !== null ? r() : this.child.on('exit', r)));
  }
  async close() {
    await this.send('Browser.close').catch(() => {});
    await new Promise((r) => (this.child.exitCode !== null ? r() : this.child.on('exit', r)));
  }
}

// The page running `script` (automation lines) with `args`.
function address(name, script, args = []) {
  writeFileSync(join(checks, `${name}.txt`), script);
  const query = new URLSearchParams({ script: `/checks/${name}.txt` });
  if (args.length) query.set('args', args.join(' '));
  return `${origin}/index.html?${query}`;
}
const states = (output) => output.filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));

const takeBonus = 'frames 2\nwait 1.5\nstate\ntap DailyBonusWindow/Button_GetBonus\nwait 1.5\nstate\n';
const look = 'frames 2\nwait 1.5\nstate\n';
const online = ['--online-clock', clockUrl];

try {
  const profile = join(scratch, 'profile');

  // A first visit takes the day's bonus from the online clock's date.
  let browser = await Browser.open(profile);
  let tab = await browser.tab(address('take', takeBonus, online));
  let output = await browser.ended(tab);
  let seen = states(output);
  check('the online clock is fetched by the browser', clockRequests >= 1 && !output.some((l) => l.includes('gave no date')),
    output.filter((l) => l.includes('online clock')).join('\n'));
  check('the first visit offers the bonus and takes it',
    seen.length === 2 && seen[0].daily?.canGetGift === true && seen[1].diamonds === 20, JSON.stringify(seen));
  check('the background work ends without threads (the game reached its menu)',
    seen.length === 2 && seen[1].hudState === 'MainMenu', JSON.stringify(seen[1] || {}));

  // The pictures and sounds made are kept too, in a database of their own, a few seconds after the start.
  const keptCount = () => browser.evaluate(tab, `new Promise((done) => {
    const open = indexedDB.open('/home/web_user/.cache');
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { done(0); return; }
      const count = db.transaction('FILE_DATA').objectStore('FILE_DATA').count();
      count.onsuccess = () => done(count.result);
      count.onerror = () => done(-1);
    };
    open.onerror = () => done(-1);
  })`);
  let kept = await keptCount();
  for (const end = Date.now() + 30_000; kept <= 20 && Date.now() < end; kept = await keptCount()) await sleep(250);
  check('the pictures made are kept in the browser apart from the saves', kept > 20, `${kept} entries kept`);

  // A second tab while the first page is open: told, and kept off the saves.
  const second = await browser.tab(address('look', look, online));
  const secondOutput = await browser.ended(second, 30);
  check('a second tab of the game says it is open in another tab and plays nothing',
    secondOutput.some((l) => /open in another tab/.test(l)) && states(secondOutput).length === 0 &&
      browser.dialogs.some((m) => /open in another tab/.test(m)),
    [...secondOutput.slice(-5), ...browser.dialogs].join('\n'));
  await browser.send('Target.closeTarget', { targetId: second.targetId });

  // A reload keeps what was committed.
  await browser.loadNew(tab, address('look', look, online));
  output = await browser.ended(tab);
  seen = states(output);
  check('a reload keeps the diamonds and the taken bonus',
    seen.length === 1 && seen[0].diamonds === 20 && seen[0].daily?.canGetGift === false, JSON.stringify(seen));
  await browser.close();

  // The next day, by the clock: a new bonus; taken, then the browser is killed at once.
  clockDate = '2026-03-15T09:30:00';
  browser = await Browser.open(profile);
  tab = await browser.tab(address('take2', takeBonus.replace(/state\n$/, 'state\nwait 0.2\n'), online));
  output = await browser.ended(tab);
  seen = states(output);
  check('the next day by the online clock offers day 2', seen[0]?.daily?.canGetGift === true && seen[0]?.daily?.day === 2,
    JSON.stringify(seen));
  await browser.kill();
  browser = await Browser.open(profile);
  tab = await browser.tab(address('look2', look, online));
  output = await browser.ended(tab);
  seen = states(output);
  check('a killed browser keeps what was committed before it', seen[0]?.diamonds === 50, JSON.stringify(seen));
  await browser.close();

  // A goal in a match buzzes the phone through the browser (the pulses recorded instead).
  browser = await Browser.open(join(scratch, 'match'));
  tab = await browser.tabWith(`${origin}/index.html?script=/tests/e2e/play_match.txt`,
    'window.pulses = []; navigator.vibrate = (ms) => { window.pulses.push(ms); return true; };');
  output = await browser.ended(tab, 90);
  const pulses = await browser.evaluate(tab, 'window.pulses');
  check('a goal vibrates through navigator.vibrate', pulses.length >= 1 && pulses[0] === 80 &&
    states(output).some((st) => st.hudState === 'Goal'), JSON.stringify(pulses));
  check('the music made between frames plays in the match', states(output).some((st) => st.mixer?.musicPlaying === true),
    JSON.stringify(states(output).map((st) => st.mixer)));
  await browser.close();

  // A browser that gives the page no storage (as some private windows do): told once, and play goes on.
  browser = await Browser.open(join(scratch, 'private'));
  tab = await browser.tabWith(address('private', 'frames 2\nwait 1.5\nscreenshot /run/notice.png\nstate\n'),
    "Object.defineProperty(window, 'indexedDB', { value: undefined });");
  output = await browser.ended(tab);
  seen = states(output);
  const picture = await browser.evaluate(tab, "Glidepuck.readFile('/run/notice.png')");
  if (picture) writeFileSync(join(resolve(page, '..'), 'web-check-no-storage.png'), Buffer.from(picture, 'base64'));
  check('a browser without storage is told once over the game and play goes on',
    output.filter((l) => /do not keep them|does not keep them/.test(l)).length === 1 && seen[0]?.hudState === 'MainMenu',
    output.slice(-8).join('\n'));
  await browser.close();
} catch (e) {
  check('the checks ran to their end', false, e.stack || String(e));
} finally {
  for (const child of children) child.kill('SIGKILL');
  clock.close();
  rmSync(scratch, { recursive: true, force: true });
}
const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(results.every(Boolean) ? 0 : 1);
