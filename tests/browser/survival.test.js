// The device page as a Survival player meets it: from the title menu's Play
// and Survival buttons into the game, then one shot by touch (aim on the
// table, SHOOT) that the board judges. The board traces each judged shot
// ("survival: shot N judged, ...") and the end of a game ("survival: game over, ...").
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { watchConsole } from './lib/browser.js';
import { servePages, phone } from './lib/site.js';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const run = servePages(['device.html']);

// A tap at a point of the 640x375 design, through the fit the game applies.
async function tapAt(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const s = Math.min(box.width / 640, box.height / 375);
  const left = box.x + (box.width - 640 * s) / 2, top = box.y + (box.height - 375 * s) / 2;
  await page.touchscreen.tap(left + x * s, top + y * s);
}

// Repeats `act` until the console shows `pattern` (the game's pace in a
// software-drawn browser is not known in advance).
async function untilLogged(log, pattern, act, everyMs, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (log.lines.some((l) => pattern.test(l))) return;
    await act();
    await sleep(everyMs);
  }
  assert.fail(`no console line ${pattern} within ${timeoutMs} ms:\n${log.lines.slice(-20).join('\n')}`);
}

test('device page: Survival from the menu, one shot by touch', { timeout: 240_000 }, async () => {
  const context = await run.browser.newContext(phone);
  try {
    // A player who has been through the tutorial before.
    await context.addInitScript(() => {
      if (!localStorage.getItem('vantrel/drennikOsData')) {
        localStorage.setItem('vantrel/drennikOsData', JSON.stringify({ showHowTo: [1, 1, 1] }));
      }
    });
    const page = await context.newPage();
    const log = watchConsole(page);
    await page.goto(run.server.url + 'device.html');
    await log.waitFor(/^state: MenuState$/, 60_000);
    await untilLogged(log, /^state: Drennik$/, async () => {
      await tapAt(page, 578, 110);  // Play
      await sleep(1500);
      await tapAt(page, 292, 203);  // Survival
    }, 1500, 90_000);
    // The strength is wherever the gauge stands at the tap: the shot may
    // pocket, miss or even sink the cue ball; either way it is judged.
    await untilLogged(log, /^survival: (shot 1 judged|game over)/, async () => {
      await tapAt(page, 80, 215);   // aim left, away from the balls
      await sleep(1500);
      await tapAt(page, 144, 209);  // SHOOT
    }, 6000, 90_000);
    assert.deepEqual(log.errors, [], 'uncaught errors on the page');
  } finally {
    await context.close();
  }
});
