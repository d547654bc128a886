// GamePage: one tab of the web game, driven as a player drives it (touch
// through the DevTools protocol's touch events, the mouse) and read through
// the lines the game prints: its `state` lines and its log.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { button } from './Layout.mjs';

// The game's interface is laid out at this reference size (docs/automation.md).
export const REFERENCE = { width: 1080, height: 1920 };

// A script that prints the game's state every `frames` frames for about 20
// minutes, so a test reads the game while its touches play it.
export function stateEvery(frames) {
  return `frames 2\nstate\n${`frames ${frames}\nstate\n`.repeat(Math.ceil((20 * 60 * 60) / frames))}`;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export class GamePage {
  // `page` is puppeteer's; `shots` the folder screenshots go to.
  constructor(page, shots) {
    this.page = page;
    this.shots = shots;
    this.cdp = null;
    this.seen = 0;  // lines of Glidepuck.output already read
    this.lines = [];
  }

  // Opens `url` in a 9:16 phone-sized tab with touch, with `script` (a script's
  // text, or null) run by the game; resolves once the page has loaded.
  static async open(browser, url, { script = stateEvery(2), shots, width = 540, height = 960 } = {}) {
    const page = (await browser.pages())[0] || (await browser.newPage());
    const game = new GamePage(page, shots);
    game.cdp = await page.createCDPSession();
    await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    if (script !== null) await page.evaluateOnNewDocument((text) => { window.glidepuckScript = text; }, script);
    await page.goto(url, { waitUntil: 'load' });
    return game;
  }

  // Every line the game printed since the last call (state lines and log lines).
  async newLines() {
    const fresh = await this.page.evaluate((from) => (window.Glidepuck ? window.Glidepuck.output.slice(from) : []), this.seen);
    this.seen += fresh.length;
    this.lines.push(...fresh);
    return fresh;
  }

  // The latest state line, parsed (null before the first).
  async state() {
    await this.newLines();
    for (let i = this.lines.length - 1; i >= 0; i--) {
      if (this.lines[i].startsWith('{')) return JSON.parse(this.lines[i]);
    }
    return null;
  }

  // Waits until a state line satisfies `test` (given the state); resolves with
  // that state; rejects after `seconds` naming `what` and the last state seen,
  // with a screenshot failed_<what>.png unless `shot` is false.
  async until(what, test, seconds = 20, { shot = true } = {}) {
    const end = Date.now() + seconds * 1000;
    let last = null;
    for (;;) {
      const fresh = await this.newLines();
      for (const line of fresh) {
        if (!line.startsWith('{')) continue;
        last = JSON.parse(line);
        if (test(last)) return last;
      }
      const over = await this.page.evaluate(() => window.Glidepuck?.ended ? window.Glidepuck.exitStatus : null);
      if (over !== null) throw new Error(`the game ended (status ${over}) while waiting for ${what}; its last lines:\n${this.lines.slice(-15).join('\n')}`);
      if (Date.now() > end) {
        const path = shot ? await this.screenshot(`failed_${what.replace(/[^a-z0-9]+/gi, '_')}`).catch(() => 'no screenshot') : 'retrying';
        throw new Error(`no state showed ${what} within ${seconds} s (${path}); the last: ${JSON.stringify(last)}`);
      }
      await sleep(50);
    }
  }

  // Waits until the game has printed a line matching `pattern`; resolves with it.
  async untilLine(pattern, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const found = this.lines.find((l) => pattern.test(l)) || (await this.newLines()).find((l) => pattern.test(l));
      if (found) return found;
      if (Date.now() > end) throw new Error(`the game printed no line matching ${pattern} within ${seconds} s`);
      await sleep(50);
    }
  }

  // The page point (CSS px) of a reference point of the game's interface: the
  // canvas fills the page and the game letterboxes its 9:16 screen in it.
  async pagePoint(x, y) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const scale = Math.min(box.width / REFERENCE.width, box.height / REFERENCE.height);
    const left = box.left + (box.width - REFERENCE.width * scale) / 2;
    const top = box.top + (box.height - REFERENCE.height * scale) / 2;
    return { x: left + x * scale, y: top + y * scale };
  }

  // Sends one touch event with the given fingers ({ id, x, y } in reference points).
  async touch(type, fingers) {
    const touchPoints = [];
    for (const f of fingers) {
      const p = await this.pagePoint(f.x, f.y);
      touchPoints.push({ x: p.x, y: p.y, id: f.id, radiusX: 4, radiusY: 4, force: 1 });
    }
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  // A finger's tap at a reference point: down, a few frames held, up.
  async tap(x, y) {
    await this.touch('touchStart', [{ id: 1, x, y }]);
    await sleep(80);
    await this.touch('touchEnd', []);
    await sleep(80);
  }

  // A finger's tap on a button of the game, by its path (Layout.mjs).
  async tapButton(path) {
    const at = button(path);
    await this.tap(at.x, at.y);
  }

  // Taps a button until a state line satisfies `test` (a tap during a screen's
  // slide may miss it): up to three taps, each given a few seconds; resolves
  // with that state. Only for taps that change the state, so that a tap that
  // took is never repeated.
  async tapFor(path, what, test) {
    for (let attempt = 1; ; attempt++) {
      await this.tapButton(path);
      try {
        return await this.until(what, test, attempt < 3 ? 3 : 20, { shot: attempt >= 3 });
      } catch (error) {
        if (attempt >= 3 || /the game ended/.test(error.message)) throw error;
      }
    }
  }

  // A finger dragged along `path` (reference points), `stepMs` apart, then lifted.
  async drag(path, stepMs = 16) {
    await this.touch('touchStart', [{ id: 1, ...path[0] }]);
    for (const p of path.slice(1)) {
      await sleep(stepMs);
      await this.touch('touchMove', [{ id: 1, ...p }]);
    }
    await sleep(stepMs);
    await this.touch('touchEnd', []);
  }

  // A mouse click at a reference point.
  async click(x, y) {
    const p = await this.pagePoint(x, y);
    await this.page.mouse.click(p.x, p.y, { delay: 60 });
  }

  // Writes the page as it looks now to <shots>/<name>.png; resolves with the path.
  async screenshot(name) {
    mkdirSync(this.shots, { recursive: true });
    const path = join(this.shots, `${name}.png`);
    writeFileSync(path, await this.page.screenshot({ type: 'png' }));
    return path;
  }

  // Waits `ms` milliseconds of real time (the game runs on meanwhile).
  static sleep(ms) { return sleep(ms); }
}
