// Fresh loads of the web page, a few at a time and some with the page's CPU
// slowed four times, so that they load each other as a busy machine would:
// every one reaches a ready title menu. A load that stops short says where it
// stands: its pause, the animation frames it still gets, its focus, and any
// other page in front of it. And a focus lost during the menu's intro holds
// the menu on the pause screen until a click, after which it gets ready.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { watchConsole } from './lib/browser.js';
import { servePages } from './lib/site.js';
import { minute } from './lib/play.js';

const loads = 12, atOnce = 3, slowdown = 4;

const run = servePages(['web.html']);

// What the page gets in a second and what it says of itself: a page that
// lost its focus sits on the pause screen; one behind another page of its
// window gets about one animation frame a second from headless Chromium, and
// at three game steps a frame its intro then takes minutes.
async function whereItStands(page, log) {
  const seen = await page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const count = () => {
      frames++;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
    setTimeout(() => done({ frames, visibility: document.visibilityState, focus: document.hasFocus() }), 1000);
  })).catch((e) => ({ error: String(e) }));
  const pause = log.lines.filter((l) => /^pause: /.test(l)).at(-1) ?? 'never paused';
  return `${pause}; ${JSON.stringify(seen)}; pages in its context: ${page.context().pages().length}`;
}

// Resolves after `n` animation frames of the page.
const frames = (page, n) => page.evaluate((left) => new Promise((done) => {
  const tick = () => (--left > 0 ? requestAnimationFrame(tick) : done());
  requestAnimationFrame(tick);
}), n);

async function freshPage() {
  // A fresh context: a first visit's store, as a new player has, and a
  // window of its own, so that no other load's page stands in front of it.
  const context = await run.browser.newContext({ viewport: { width: 900, height: 600 } });
  const page = await context.newPage();
  const others = [];
  context.on('page', (p) => others.push(p.url()));
  const log = watchConsole(page);
  return { context, page, log, others };
}

async function loadOnce(n) {
  const { context, page, log, others } = await freshPage();
  try {
    const slowed = n % 2 === 1;
    if (slowed) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    }
    // Wide bounds: a slowed page on a machine whose every core is busy was seen
    // to take nearly two minutes to its menu and over one more to get it ready.
    const bound = (slowed ? 4 : 2) * minute;
    await page.goto(run.server.url + 'web.html');
    try {
      await log.waitFor(/^state: MenuState$/, bound);
      await log.waitFor(/^menu: ready$/, bound);
    } catch (e) {
      assert.fail(`load ${n} did not reach a ready menu (${await whereItStands(page, log)}): ${e.message}`);
    }
    assert.deepEqual(others, [], `load ${n}: another page opened in front of the game`);
    assert.deepEqual(log.errors, [], `load ${n}: uncaught errors on the page`);
  } finally {
    await context.close();
  }
}

test(`web page: ${loads} fresh loads, ${atOnce} at a time, every other one on a CPU ${slowdown} times slower, ` +
  'each reaches a ready menu', { timeout: 40 * minute }, async () => {
  const next = [...Array(loads).keys()];
  await Promise.all([...Array(atOnce)].map(async () => {
    while (next.length) await loadOnce(next.shift());
  }));
});

// The window's focus goes (another window or tab taken up) at the menu's
// first frames and a little later: the intro stands still behind the pause
// screen, and the player's click on the canvas lets it run on to a ready menu.
test('web page: a focus lost during the menu\'s intro holds it paused; a click ends the pause and the menu gets ready',
  { timeout: 8 * minute }, async () => {
    for (const after of [1, 30]) {
      const { context, page, log } = await freshPage();
      try {
        await page.goto(run.server.url + 'web.html');
        await log.waitFor(/^state: MenuState$/, 2 * minute);
        await frames(page, after);
        const lostAt = log.lines.length;
        await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
        await log.waitFor(/^pause: on$/, minute, lostAt);
        // The whole intro is a few hundred game steps, at most three a frame.
        await frames(page, 120);
        assert.ok(!log.lines.some((l) => l === 'menu: ready'), `focus lost ${after} frames in: the paused menu got ready`);
        const box = await page.locator('#canvas').boundingBox();
        const clickAt = log.lines.length;
        await page.mouse.click(box.x + 20, box.y + 20);
        await log.waitFor(/^pause: off$/, minute, clickAt);
        try {
          await log.waitFor(/^menu: ready$/, 2 * minute, clickAt);
        } catch (e) {
          assert.fail(`focus lost ${after} frames in: no ready menu after the click (${await whereItStands(page, log)}): ` +
            e.message);
        }
        assert.deepEqual(log.errors, [], 'uncaught errors on the page');
      } finally {
        await context.close();
      }
    }
  });
