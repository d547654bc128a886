// GamePage: one tab of the web game, driven as a player drives it (touch
// through the DevTools protocol's touch events, the mouse) and read through
// the lines the game prints (its `state` lines and its log) and what the page
// asks it: its state, and where a button is (Glidepuck.where, web/page.js).
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

// The game's interface is laid out at this reference size (docs/automation.md).
export const REFERENCE = { width: 1080, height: 1920 };

// The reference point of a world point of the table (the camera shows 10
// world units over the 1920 reference points, centred on the origin).
export function worldPoint(x, y) {
  return { x: 540 + 192 * x, y: 960 - 192 * y };
}

// A script that prints the game's state every `frames` frames for about 20
// minutes, so a test reads the game while its touches play it.
export function stateEvery(frames) {
  return `frames 2\nstate\n${`frames ${frames}\nstate\n`.repeat(Math.ceil((20 * 60 * 60) / frames))}`;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// The script each tab hands the pages it loads (puppeteer's identifier for it).
const scriptsSet = new WeakMap();

export class GamePage {
  // `page` is puppeteer's; `shots` the folder screenshots go to.
  constructor(page, shots, { live = false } = {}) {
    this.page = page;
    this.shots = shots;
    // No script prints state lines: the state is asked of the page (Glidepuck.state()).
    this.live = live;
    this.cdp = null;
    this.seen = 0;  // lines of Glidepuck.output already read
    this.lines = [];
  }

  // Opens `url` in a 9:16 phone-sized tab with touch, with `script` (a script's
  // text, or null) run by the game; resolves once the page has loaded. A
  // `live` page runs no script at all (the game keeps the browser's own
  // clock) and is read through Glidepuck.state().
  static async open(browser, url, { script = stateEvery(2), shots, width = 540, height = 960, live = false } = {}) {
    const page = (await browser.pages())[0] || (await browser.newPage());
    const game = new GamePage(page, shots, { live });
    if (live) script = null;
    game.cdp = await page.createCDPSession();
    await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    // The tab's earlier visit set its script for every page it loads: that one goes first.
    const earlier = scriptsSet.get(page);
    if (earlier) await page.removeScriptToEvaluateOnNewDocument(earlier);
    scriptsSet.delete(page);
    if (script !== null) {
      const { identifier } = await page.evaluateOnNewDocument((text) => { window.glidepuckScript = text; }, script);
      scriptsSet.set(page, identifier);
    }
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

  // The latest state line, parsed (null before the first); on a live page the state now.
  async state() {
    await this.newLines();
    if (this.live) return this.page.evaluate(() => (window.Glidepuck ? window.Glidepuck.state() : null));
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
      const fresh = this.live ? [] : await this.newLines();
      for (const line of fresh) {
        if (!line.startsWith('{')) continue;
        last = JSON.parse(line);
        if (test(last)) return last;
      }
      if (this.live) {
        last = (await this.state()) ?? last;
        if (last && test(last)) return last;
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
    const points = [];
    for (const f of fingers) points.push({ id: f.id, ...(await this.pagePoint(f.x, f.y)) });
    await this.touchPage(type, points);
  }

  // The same with the fingers in page points (CSS px).
  async touchPage(type, fingers) {
    const touchPoints = fingers.map((f) => ({ x: f.x, y: f.y, id: f.id, radiusX: 4, radiusY: 4, force: 1 }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  // Where the game says a tap would click the object `path` names (a
  // script's `tap PATH`): { path, x, y, width, height, alpha } in page
  // points, or { path, blocked } with the reason it would not; null before
  // the game runs.
  async where(path) {
    return this.page.evaluate((p) => (window.Glidepuck ? window.Glidepuck.where(p) : null), path);
  }

  // Waits until the object `path` names is tappable and fully shown (its
  // screen done fading in); resolves with its place. Rejects after `seconds`
  // with the game's reason and a screenshot failed_<path>.png.
  async settled(path, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const spot = await this.where(path);
      if (spot && spot.blocked === undefined && spot.alpha >= 1) return spot;
      const over = await this.page.evaluate(() => window.Glidepuck?.ended ? window.Glidepuck.exitStatus : null);
      if (over !== null) throw new Error(`the game ended (status ${over}) while waiting for ${path}; its last lines:\n${this.lines.slice(-15).join('\n')}`);
      if (Date.now() > end) {
        const shot = await this.screenshot(`failed_${path.replace(/[^a-z0-9]+/gi, '_')}`).catch(() => 'no screenshot');
        const why = spot ? spot.blocked ?? `it is still fading in (alpha ${spot.alpha})` : 'the game is not running';
        throw new Error(`${path} could not be tapped within ${seconds} s (${shot}): ${why}`);
      }
      await sleep(30);
    }
  }

  // Waits until no active object answers to `path` (a screen that closed
  // has faded out and gone), up to `seconds`.
  async gone(path, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const spot = await this.where(path);
      if (spot && /^no active object/.test(spot.blocked ?? '')) return;
      if (Date.now() > end) throw new Error(`${path} was still there after ${seconds} s: ${JSON.stringify(spot)}`);
      await sleep(30);
    }
  }

  // A finger's tap at a page point: down, a few frames held, up.
  async tapPage(p) {
    await this.touchPage('touchStart', [{ id: 1, ...p }]);
    await sleep(80);
    await this.touchPage('touchEnd', []);
    await sleep(80);
  }

  // A finger's tap on a button of the game, by its path: at the centre of
  // where the game says a tap would click it, once it is fully shown.
  async tapButton(path) {
    const spot = await this.settled(path);
    await this.tapPage({ x: spot.x + spot.width / 2, y: spot.y + spot.height / 2 });
  }

  // Taps a button, then waits until a state line satisfies `test`; resolves
  // with that state. The button is tapped once: it is found where the game
  // says a tap clicks it, so a tap that does not take is a fault.
  async tapFor(path, what, test) {
    await this.tapButton(path);
    return this.until(what, test);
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

  // A mouse click on a button of the game, by its path, as tapButton finds it.
  async clickButton(path) {
    const spot = await this.settled(path);
    await this.page.mouse.click(spot.x + spot.width / 2, spot.y + spot.height / 2, { delay: 60 });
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
