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
import { GamePage, worldPoint } from './GamePage.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const build = process.env.GLIDEPUCK_WEB_BUILD || join(root, 'build/web');
const shots = join(root, 'build/web-e2e');
// The first visit is on a known day, so the daily bonus's streak is known; the day after offers day 2.
const FIRST_DAY = '2026-03-14T09:30:00';
const NEXT_DAY = '2026-03-15T09:30:00';
const opened = (s, name) => s.openWindows?.includes(name);
const dialog = (s, name) => s.dialogs?.includes(name);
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
    await game.tapFor(`ShopWindow/Button_Purchase_${pack}`, 'the store\'s purchase dialog', (st) => dialog(st, 'PurchaseDialog'));
    // The shop is under the dialog now: its buttons take no tap.
    const back = await game.where('ShopWindow/Button_Back');
    assert.match(back.blocked ?? '', /covered by PurchaseDialog\/Backdrop/, `the dialog should cover the shop: ${JSON.stringify(back)}`);
    await game.settled('PurchaseDialog/Button_Buy');
    if (shot) await game.screenshot(shot);
    await game.tapButton('PurchaseDialog/Button_Buy');
    const paid = await game.until(`${pack} paid`, (st) => st.diamonds === balance);
    assert.ok(!dialog(paid, 'PurchaseDialog'), 'the dialog should close once Buy is tapped');
    return paid;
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
    // The menu is under the panel: its buttons take no tap until the bonus is taken.
    await game.settled('DailyBonusWindow/Button_GetBonus');
    const play = await game.where('MainMenuWindow/Button_Play');
    assert.ok(play.blocked, `the menu's Play should be covered by the bonus panel: ${JSON.stringify(play)}`);
    await game.screenshot('01_daily_bonus');
    s = await game.tapFor('DailyBonusWindow/Button_GetBonus', 'the bonus paid and its panel closed', (st) => st.diamonds === 20 && !opened(st, 'DailyBonusWindow'));
    assert.equal(s.daily.canGetGift, false);
    // The panel fades out and its diamonds fly to the counter, which counts them up.
    await game.gone('DailyBonusWindow');
    await game.until('the counter showing the bonus', (st) => st.diamondsShown === 20);
    await game.settled('MainMenuWindow/Button_Play');
    await game.screenshot('02_main_menu');
  });

  it('plays a match against the computer by touch to its result', async () => {
    await game.tapFor('MainMenuWindow/Button_Play', 'the mode screen', (s) => opened(s, 'ChoseModeWindow'));
    await game.tapFor('ChoseModeWindow/Button_Mode_Player_vs_AI', 'the difficulty screen', (s) => opened(s, 'DifficultyWindow'));
    await game.tapFor('DifficultyWindow/Button_Normal_AI', 'the goal count screen', (s) => opened(s, 'NumberOfGoalsWindow'));
    let s = await game.tapFor('NumberOfGoalsWindow/Button_SetGoals_Start_3', 'a match against the computer', (st) => st.hudState === 'Play' && st.gameType === 'PlayerVsAI' && st.bottom);
    assert.equal(s.countGoals, 3);
    await game.settled('InGameWindow/Button_Pause');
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
    await game.settled('FinishAIWindow/Button_GoHome');
    await game.screenshot('05_result');
    s = await game.tapFor('FinishAIWindow/Button_GoHome', 'the result screen left', (st) => st.hudState !== 'Finish');
    if (s.hudState === 'VandraBanner') await game.tapButton('VandraBannerWindow/Button_Close');
    await game.until('the main menu again', (st) => st.hudState === 'MainMenu' && opened(st, 'MainMenuWindow'));
  });

  it('moves both strikers with two fingers in a two-player match', async () => {
    await game.tapFor('MainMenuWindow/Button_Play', 'the mode screen', (s) => opened(s, 'ChoseModeWindow'));
    await game.tapFor('ChoseModeWindow/Button_Mode_Player_vs_Player', 'the stick chooser', (s) => s.hudState === 'ChooseStickSkin');
    await game.tapFor('Button_Next', 'the goal count screen', (s) => opened(s, 'NumberOfGoalsWindow'));
    const start = await game.tapFor('NumberOfGoalsWindow/Button_SetGoals_Start_3', 'a two-player match', (s) => s.hudState === 'Play' && s.gameType === 'PlayerVsPlayer' && s.bottom && s.top);
    await game.settled('InGameWindow/Button_Pause');
    // One finger on each striker where the state shows it, both down at once, each moved to its own side.
    const bottom = worldPoint(start.bottom.x, start.bottom.y);
    const top = worldPoint(start.top.x, start.top.y);
    const fingers = (t) => [
      { id: 1, x: bottom.x - 300 * t, y: bottom.y - 100 * t },
      { id: 2, x: top.x + 300 * t, y: top.y + 100 * t },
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
    await buyPack('crystal_pack2', start + 550, '07_purchase_dialog');
    await game.until('the purchase confirmed to the store', (st) => st.purchases.pending === 0);
    await game.until('the counter showing the pack', (st) => st.diamondsShown === start + 550);
    await game.settled('ShopWindow/Button_Back');
    await game.screenshot('08_pack_bought');
    await game.tapFor('ShopWindow/Button_Back', 'the main menu', (st) => opened(st, 'MainMenuWindow') && !opened(st, 'ShopWindow'));
    await game.tapFor('MainMenuWindow/Button_Customization', 'the skin store', (st) => opened(st, 'CustomizationWindow'));
    await game.tapButton('Tab_Puck');
    s = await game.tapFor('PuckCell_4/Button_Buy', 'the Vortex puck bought', (st) => st.unlocked?.Puck?.includes(4));
    assert.equal(s.diamonds, start + 550 - 320);
    await game.settled('CustomizationWindow/Button_Back');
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
    await game.settled('MainMenuWindow/Button_Customization');
    await game.screenshot('10_reloaded');
    // The mouse this time: the skin store shows the bought puck in use.
    await game.clickButton('MainMenuWindow/Button_Customization');
    await game.until('the skin store opened by a click', (st) => opened(st, 'CustomizationWindow'));
    await game.clickButton('Tab_Puck');
    // The pucks' page is up once its locked Galaxy puck can be bought.
    await game.settled('PuckCell_6/Button_Buy');
    await game.screenshot('10_reloaded_skins');
    // The next day the streak goes on: day 2 is offered.
    await open(`--clock ${NEXT_DAY}`, 'next-day');
    const next = await game.until('the next day\'s bonus', (st) => opened(st, 'DailyBonusWindow'), 60);
    assert.deepEqual(next.daily, { canGetGift: true, day: 2 });
    assert.equal(next.diamonds, kept.diamonds);
    await game.settled('DailyBonusWindow/Button_GetBonus');
    await game.screenshot('11_next_day');
  });

  it('pays a purchase exactly once when the browser is killed right after it', async () => {
    await open(`--clock ${NEXT_DAY}`, 'before-kill');
    let s = await game.until('the main menu', (st) => st.hudState === 'MainMenu', 60);
    if (opened(s, 'DailyBonusWindow')) {
      s = await game.tapFor('DailyBonusWindow/Button_GetBonus', 'the bonus taken', (st) => !opened(st, 'DailyBonusWindow'));
    }
    await game.settled('MainMenuWindow/Button_Shop');
    s = await game.state();
    const before = s.diamonds;
    await buyPack('crystal_pack1', before + 100, null);
    // The moment the game shows the credit, the whole browser dies: no unload, no goodbye.
    browser.process().kill('SIGKILL');
    await new Promise((r) => (browser.process().exitCode !== null ? r() : browser.process().once('exit', r)));
    browser = await launchChromium(profile);
    await open(`--clock ${NEXT_DAY}`, 'after-kill');
    // Anything the store still owed is delivered at start-up and confirmed: none is pending once it has landed.
    s = await game.until('the main menu after the kill, nothing owed', (st) => st.hudState === 'MainMenu' && st.purchases?.pending === 0, 60);
    assert.equal(s.diamonds, before + 100, `the pack of 100 should be paid once: ${before} before, ${s.diamonds} after`);
    s = await game.until('the counter showing the balance', (st) => st.diamondsShown === st.diamonds);
    assert.equal(s.diamondsShown, before + 100);
    await game.screenshot('12_after_kill');
  });

  it('plays on the browser\'s own clock: game time keeps to real time and frames are drawn', async () => {
    // No script: the game runs as a player's page does, on the browser's clock.
    game = await GamePage.open(browser, page(`--clock ${NEXT_DAY}`, 'real-clock'), { shots, live: true });
    let s = await game.until('the main menu', (st) => st.hudState === 'MainMenu', 60);
    if (opened(s, 'DailyBonusWindow')) await game.tapFor('DailyBonusWindow/Button_GetBonus', 'the bonus taken', (st) => !opened(st, 'DailyBonusWindow'));
    await game.tapFor('MainMenuWindow/Button_Play', 'the mode screen', (st) => opened(st, 'ChoseModeWindow'));
    await game.tapFor('ChoseModeWindow/Button_Mode_Player_vs_AI', 'the difficulty screen', (st) => opened(st, 'DifficultyWindow'));
    await game.tapFor('DifficultyWindow/Button_Easy_AI', 'the goal count screen', (st) => opened(st, 'NumberOfGoalsWindow'));
    s = await game.tapFor('NumberOfGoalsWindow/Button_SetGoals_Start_7', 'a match against the computer', (st) => st.hudState === 'Play' && st.bottom);
    await game.settled('InGameWindow/Button_Pause');
    // A slow phone: each of the browser's frames takes 30 ms more, so frames
    // come at most about 30 a second and the game's clock must follow the
    // browser's rather than count 1/60 s a frame.
    await game.page.evaluate(() => {
      const burn = () => {
        const end = performance.now() + 30;
        while (performance.now() < end) { /* a slow device's frame */ }
        requestAnimationFrame(burn);
      };
      requestAnimationFrame(burn);
    });
    // A few real seconds of play, the player's finger sweeping their striker across the table.
    const read = () => game.page.evaluate(() => ({ at: performance.now(), state: window.Glidepuck.state() }));
    const first = await read();
    const pictures = [await game.page.screenshot({ type: 'png' })];
    await game.touch('touchStart', [{ id: 1, ...worldPoint(first.state.bottom.x, first.state.bottom.y) }]);
    for (const end = Date.now() + 4000; Date.now() < end;) {
      await sleep(33);
      const t = (Date.now() % 2000) / 2000;
      await game.touch('touchMove', [{ id: 1, ...worldPoint(-2 + 4 * Math.abs(2 * t - 1), -3.4) }]);
      if (pictures.length === 1 && Date.now() > end - 2000) pictures.push(await game.page.screenshot({ type: 'png' }));
    }
    await game.touch('touchEnd', []);
    const last = await read();
    await game.newLines();
    assert.ok(!game.lines.some((l) => l.startsWith('{')), 'no script should run in this page');
    await game.screenshot('12_real_clock');
    const real = (last.at - first.at) / 1000;
    const played = last.state.time - first.state.time;
    const frames = last.state.frame - first.state.frame;
    assert.equal(last.state.timeScale, 1, 'the match should still be running');
    // A loose bound: the browser's frames carry the game's clock, however many there were.
    assert.ok(played > 0.6 * real && played < 1.4 * real, `${played.toFixed(2)} s of game time in ${real.toFixed(2)} s of real time`);
    assert.ok(frames >= 10 && frames < 0.8 * 60 * real, `${frames} frames in ${real.toFixed(2)} s: some, and fewer than 60 a second`);
    assert.ok(!pictures[0].equals(pictures[1]), 'the frames drawn should show the match moving');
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
