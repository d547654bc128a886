// The web game end to end in a headless Chromium, played as a player plays
// it: touches on the canvas (the DevTools protocol's touch events, two fingers
// at once for two players), one profile folder for the whole run so the
// browser's saves carry from step to step, the browser reloaded and killed
// outright. The game is read through the `state` lines it prints. Screenshots
// of each step go to build/web-e2e/.
//
//   node --test tests/web/e2e.test.mjs        (GLIDEPUCK_WEB_BUILD: another build folder)
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchChromium } from './Chromium.mjs';
import { startGameServer } from './GameServer.mjs';
import { GamePage } from './GamePage.mjs';
import { BOTTOM_STRIKER, TOP_STRIKER, button, worldPoint } from './Layout.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const build = process.env.GLIDEPUCK_WEB_BUILD || join(root, 'build/web');
const shots = join(root, 'build/web-e2e');
// The first visit is on a known day, so the daily bonus's streak is known; the day after offers day 2.
const FIRST_DAY = '2026-03-14T09:30:00';
const NEXT_DAY = '2026-03-15T09:30:00';
const opened = (s, name) => s.openWindows?.includes(name);
const sleep = GamePage.sleep;

// World points from `a` to `b`, about 0.12 units apart (a finger's move per frame at a brisk pace).
function line(a, b) {
  const n = Math.max(1, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y) / 0.12));
  return Array.from({ length: n }, (_, i) => ({ x: a.x + ((b.x - a.x) * (i + 1)) / n, y: a.y + ((b.y - a.y) * (i + 1)) / n }));
}

describe('the web game in Chromium', { concurrency: 1 }, () => {
  let server;
  let profile;
  let browser;
  let game;
  let kept;  // what the saves held after the purchases

  const page = (args, name) => `${server.url}index.html?args=${encodeURIComponent(args)}&visit=${name}`;
  const open = async (args, name) => {
    game = await GamePage.open(browser, page(args, name), { shots });
    return game;
  };

  // From the main menu: the shop, a pack's tile, Buy in the store's dialog;
  // resolves with the state once the balance reads `balance`.
  const buyPack = async (pack, balance, shot) => {
    await game.tapFor('MainMenuWindow/Button_Shop', 'the shop', (st) => opened(st, 'ShopWindow'));
    await sleep(600);
    await game.tapButton(`ShopWindow/Button_Purchase_${pack}`);
    await sleep(600);  // the dialog, which is no window of the game's, fades in
    if (shot) await game.screenshot(shot);
    await game.tapButton('PurchaseDialog/Button_Buy');
    return game.until(`${pack} paid`, (st) => st.diamonds === balance);
  };

  before(async () => {
    server = await startGameServer(root, build);
    profile = mkdtempSync(join(tmpdir(), 'glidepuck-chromium-'));
    browser = await launchChromium(profile);
  });
  after(async () => {
    await browser?.close().catch(() => {});
    server?.stop();
    if (profile) rmSync(profile, { recursive: true, force: true });
  });

  it('loads the page and takes the daily bonus by a touch', async () => {
    await open(`--clock ${FIRST_DAY}`, 'first-visit');
    let s = await game.until('the daily bonus over the main menu', (st) => opened(st, 'DailyBonusWindow'), 60);
    assert.deepEqual(s.daily, { canGetGift: true, day: 1 });
    assert.equal(s.diamonds, 0);
    await sleep(1500);  // the panel slides in
    await game.screenshot('01_daily_bonus');
    s = await game.tapFor('DailyBonusWindow/Button_GetBonus', 'the bonus paid and its panel closed', (st) => st.diamonds === 20 && !opened(st, 'DailyBonusWindow'));
    assert.equal(s.daily.canGetGift, false);
    await sleep(1200);
    await game.screenshot('02_main_menu');
  });

  it('plays a match against the computer by touch to its result', async () => {
    await game.tapFor('MainMenuWindow/Button_Play', 'the mode screen', (s) => opened(s, 'ChoseModeWindow'));
    await sleep(400);
    await game.tapFor('ChoseModeWindow/Button_Mode_Player_vs_AI', 'the difficulty screen', (s) => opened(s, 'DifficultyWindow'));
    await sleep(400);
    await game.tapFor('DifficultyWindow/Button_Normal_AI', 'the goal count screen', (s) => opened(s, 'NumberOfGoalsWindow'));
    await sleep(400);
    let s = await game.tapFor('NumberOfGoalsWindow/Button_SetGoals_Start_3', 'a match against the computer', (st) => st.hudState === 'Play' && st.gameType === 'PlayerVsAI' && st.bottom);
    assert.equal(s.countGoals, 3);
    await sleep(600);
    await game.screenshot('03_match');
    // The player's finger holds their striker and plays the puck into their
    // own goal: from above the puck, pushing it down into the mouth; while the
    // puck is in the computer's half the striker keeps to a corner.
    const GOAL = { x: 0, y: -5 };
    await game.touch('touchStart', [{ id: 1, ...worldPoint(s.bottom.x, s.bottom.y) }]);
    let pushed = false;
    let shot = null;
    for (const end = Date.now() + 120_000; s.hudState !== 'Finish' && Date.now() < end;) {
      await sleep(33);
      s = await game.state();
      if (s.hudState !== 'Play' || !s.puck || !s.bottom) continue;
      const { puck, bottom } = s;
      let target = { x: -2.2, y: -4.2 };
      if (puck.y < -0.3) {
        const dx = GOAL.x - puck.x;
        const dy = GOAL.y - puck.y;
        const d = Math.hypot(dx, dy) || 1;
        // Behind the puck as seen from the goal: from there a push sends it in.
        const behind = { x: puck.x - (dx / d) * 1.0, y: Math.min(-0.6, puck.y - (dy / d) * 1.0) };
        const ready = Math.hypot(bottom.x - behind.x, bottom.y - behind.y) < 0.35;
        if (ready || pushed) {
          target = { x: puck.x + (dx / d) * 0.8, y: puck.y + (dy / d) * 0.8 };
          pushed = Math.hypot(bottom.x - puck.x, bottom.y - puck.y) < 1.6;
        } else {
          // Round the puck on the side the striker is on, not through it.
          const side = bottom.x < puck.x ? -1 : 1;
          target = bottom.y < puck.y + 0.4 && Math.abs(bottom.x - puck.x) < 1.0 ? { x: puck.x + side * 1.2, y: bottom.y } : behind;
        }
      }
      await game.touch('touchMove', [{ id: 1, ...worldPoint(target.x, target.y) }]);
      if (pushed && !shot) shot = await game.screenshot('04_striker_pushing');
    }
    await game.touch('touchEnd', []);
    s = await game.until('the match\'s result screen and no advert over it', (st) => st.hudState === 'Finish' && !st.ad.showing, 30);
    // A push now and then goes the other way and scores for the player.
    assert.equal(s.lastResult?.winner, 'TopPlayer');
    assert.equal(s.lastResult.scoreTop, 3);
    await sleep(1000);
    await game.screenshot('05_result');
    s = await game.tapFor('FinishAIWindow/Button_GoHome', 'the result screen left', (st) => st.hudState !== 'Finish');
    if (s.hudState === 'VandraBanner') {
      await sleep(600);
      await game.tapButton('VandraBannerWindow/Button_Close');
    }
    await game.until('the main menu again', (st) => st.hudState === 'MainMenu' && opened(st, 'MainMenuWindow'));
  });

  it('moves both strikers with two fingers in a two-player match', async () => {
    await sleep(600);
    await game.tapFor('MainMenuWindow/Button_Play', 'the mode screen', (s) => opened(s, 'ChoseModeWindow'));
    await sleep(400);
    await game.tapFor('ChoseModeWindow/Button_Mode_Player_vs_Player', 'the stick chooser', (s) => s.hudState === 'ChooseStickSkin');
    await sleep(400);
    await game.tapFor('Button_Next', 'the goal count screen', (s) => opened(s, 'NumberOfGoalsWindow'));
    await sleep(400);
    await game.tapFor('NumberOfGoalsWindow/Button_SetGoals_Start_3', 'a two-player match', (s) => s.hudState === 'Play' && s.gameType === 'PlayerVsPlayer' && s.bottom && s.top);
    await sleep(600);
    // One finger on each striker, both down at once, each moved to its own side.
    const fingers = (t) => [
      { id: 1, x: BOTTOM_STRIKER.x - 300 * t, y: BOTTOM_STRIKER.y - 100 * t },
      { id: 2, x: TOP_STRIKER.x + 300 * t, y: TOP_STRIKER.y + 100 * t },
    ];
    await game.touch('touchStart', fingers(0));
    for (let i = 1; i <= 12; i++) {
      await sleep(16);
      await game.touch('touchMove', fingers(i / 12));
    }
    const s = await game.until('both strikers moved apart, each after its finger',
      (st) => st.bottom && st.top && st.bottom.x < -1.2 && st.top.x > 1.2);
    assert.ok(s.bottom.y < 0 && s.top.y > 0, 'each striker stays in its own half');
    await game.screenshot('06_two_fingers');
    await game.touch('touchEnd', []);
  });

  it('buys a diamond pack and a skin through the store\'s dialog', async () => {
    // A new visit on the same day: the menu, with the bonus already taken.
    await open(`--clock ${FIRST_DAY}`, 'shopping');
    let s = await game.until('the main menu', (st) => st.hudState === 'MainMenu' && opened(st, 'MainMenuWindow'), 60);
    const start = s.diamonds;
    await sleep(1200);
    await buyPack('crystal_pack2', start + 550, '07_purchase_dialog');
    await game.until('the purchase confirmed to the store', (st) => st.purchases.pending === 0);
    await sleep(1500);
    await game.screenshot('08_pack_bought');
    await game.tapFor('ShopWindow/Button_Back', 'the main menu', (st) => opened(st, 'MainMenuWindow') && !opened(st, 'ShopWindow'));
    await sleep(600);
    await game.tapFor('MainMenuWindow/Button_Customization', 'the skin store', (st) => opened(st, 'CustomizationWindow'));
    await sleep(500);
    await game.tapButton('Tab_Puck');
    await sleep(400);
    s = await game.tapFor('PuckCell_4/Button_Buy', 'the Vortex puck bought', (st) => st.unlocked?.Puck?.includes(4));
    assert.equal(s.diamonds, start + 550 - 320);
    await sleep(800);
    await game.screenshot('09_skin_bought');
    kept = { diamonds: s.diamonds, unlocked: s.unlocked };
  });

  it('keeps the diamonds, the skin and the streak over a reload', async () => {
    assert.ok(kept, 'needs the purchases of the step before');
    await game.page.reload({ waitUntil: 'load' });
    game = new GamePage(game.page, shots);
    game.cdp = await game.page.createCDPSession();
    const s = await game.until('the game started again', (st) => st.hudState === 'MainMenu', 60);
    assert.equal(s.diamonds, kept.diamonds);
    assert.deepEqual(s.unlocked, kept.unlocked);
    assert.deepEqual(s.daily.canGetGift, false, 'the day\'s bonus stays taken');
    await sleep(1200);
    await game.screenshot('10_reloaded');
    // The mouse this time: the skin store shows the bought puck in use.
    const skins = button('MainMenuWindow/Button_Customization');
    await game.click(skins.x, skins.y);
    await game.until('the skin store opened by a click', (st) => opened(st, 'CustomizationWindow'));
    await sleep(500);
    const tab = button('Tab_Puck');
    await game.click(tab.x, tab.y);
    await sleep(600);
    await game.screenshot('10_reloaded_skins');
    // The next day the streak goes on: day 2 is offered.
    await open(`--clock ${NEXT_DAY}`, 'next-day');
    const next = await game.until('the next day\'s bonus', (st) => opened(st, 'DailyBonusWindow'), 60);
    assert.deepEqual(next.daily, { canGetGift: true, day: 2 });
    assert.equal(next.diamonds, kept.diamonds);
    await sleep(1500);
    await game.screenshot('11_next_day');
  });

  it('pays a purchase exactly once when the browser is killed right after it', async () => {
    await open(`--clock ${NEXT_DAY}`, 'before-kill');
    let s = await game.until('the main menu', (st) => st.hudState === 'MainMenu', 60);
    if (opened(s, 'DailyBonusWindow')) {
      await sleep(1500);
      s = await game.tapFor('DailyBonusWindow/Button_GetBonus', 'the bonus taken', (st) => !opened(st, 'DailyBonusWindow'));
    }
    await sleep(1500);
    s = await game.state();
    const before = s.diamonds;
    await buyPack('crystal_pack1', before + 100, null);
    // The moment the game shows the credit, the whole browser dies: no unload, no goodbye.
    browser.process().kill('SIGKILL');
    await new Promise((r) => (browser.process().exitCode !== null ? r() : browser.process().once('exit', r)));
    browser = await launchChromium(profile);
    await open(`--clock ${NEXT_DAY}`, 'after-kill');
    s = await game.until('the main menu after the kill', (st) => st.hudState === 'MainMenu' && st.purchases?.pending === 0, 60);
    // Anything the store still owed is delivered at start-up; let it land.
    await sleep(2500);
    s = await game.state();
    assert.equal(s.diamonds, before + 100, `the pack of 100 should be paid once: ${before} before, ${s.diamonds} after`);
    await game.screenshot('12_after_kill');
  });

  // The desktop's script `name` from the page's address, in a browser of its
  // own (a first launch): resolves with its state lines and its page once it ends.
  const runScript = async (name, check) => {
    const scratch = mkdtempSync(join(tmpdir(), 'glidepuck-chromium-'));
    const other = await launchChromium(scratch);
    try {
      const run = await GamePage.open(other, `${server.url}index.html?script=tests/e2e/${name}.txt`, { script: null, shots });
      const end = Date.now() + 180_000;
      let status = null;
      while (status === null && Date.now() < end) {
        await sleep(200);
        status = await run.page.evaluate(() => (window.Glidepuck.ended ? window.Glidepuck.exitStatus : null));
      }
      await run.newLines();
      assert.equal(status, 0, `the script should end with status 0:\n${run.lines.slice(-10).join('\n')}`);
      await check(run.lines.filter((l) => l.startsWith('{')).map((l) => JSON.parse(l)), run);
    } finally {
      await other.close();
      rmSync(scratch, { recursive: true, force: true });
    }
  };
  // A screenshot the script wrote in the page's own files, copied beside the test's.
  const keepShot = async (run, shot, as) => {
    const png = await run.page.evaluate((p) => window.Glidepuck.readFile(p), `${shot}.png`);
    assert.ok(png, `the script should have written ${shot}.png`);
    mkdirSync(shots, { recursive: true });
    writeFileSync(join(shots, `${as}.png`), Buffer.from(png, 'base64'));
  };

  it('runs the desktop\'s shop script given in the page\'s address', async () => {
    await runScript('shop', async (states, run) => {
      // The same four state lines the desktop's e2e case reads.
      assert.deepEqual(states.map((st) => st.diamonds), [570, 570, 250, 0]);
      assert.deepEqual(states[3].unlocked.Puck, [0, 4, 6]);
      for (const shot of ['02_dialog', '06_puck_bought']) await keepShot(run, shot, `13_script_${shot}`);
    });
  });

  it('plays the desktop\'s launch-to-result script, drags and all, to the same result', async () => {
    // Its strikes are timed in frames: they land only if each frame is 1/60 s of game time, as on the desktop.
    await runScript('launch_to_result', async (states, run) => {
      // Up to the menu the game ran at full speed: its clock read 1/60 s a frame, however long the browser's frames took.
      assert.ok(Math.abs(states[0].time - states[0].frame / 60) < 1e-4, `${states[0].time} s of game time in ${states[0].frame} frames`);
      assert.deepEqual(states.map((st) => st.hudState), ['MainMenu', 'Pause', 'Finish', 'VandraBanner', 'MainMenu']);
      assert.equal(states[1].timeScale, 0, 'pause should freeze time');
      assert.deepEqual(states[2].lastResult, { winner: 'TopPlayer', scoreBottom: 0, scoreTop: 3 });
      assert.equal(states[2].openWindows[0], 'FinishAIWindow');
      await keepShot(run, '08_result', '14_script_result');
    });
  });
});
