// The device page turned like a phone, on every screen: upright at the logo,
// both ways on the title menu, with a panel open and after it is closed (the
// closed panel must not show in the bars beside the game), Play and Classic
// tapped where they show after the turns, then both ways in the game, where a
// touch still lands on the table point under the finger. Each turn is checked
// from the pixels: the drawn area is the 640x375 design fitted and centred.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { watchConsole } from './lib/browser.js';
import { servePages } from './lib/site.js';
import { waitForDrawnBox, fitted } from './lib/drawn.js';
import { toPage, storeItem, minute, sleep } from './lib/play.js';

const design = { width: 640, height: 375 };
const upright = { width: 412, height: 915 };
const sideways = { width: 915, height: 412 };  // wider than the design: bars left and right

const run = servePages(['device.html']);

async function turn(page, size) {
  await page.setViewportSize(size);
  await waitForDrawnBox(page, fitted(size.width, size.height), 3, 10_000);
}

async function tap(page, p) {
  const at = await toPage(page, design, p);
  await page.touchscreen.tap(at.x, at.y);
}

test('device page: the phone turned on the logo, the menu, a panel and a game, tapped after each turn',
  { timeout: 8 * minute }, async () => {
    const context = await run.browser.newContext({ viewport: sideways, hasTouch: true, isMobile: true,
      deviceScaleFactor: 2 });
    try {
      // A player who has been through how to play and the tutorial before.
      await context.addInitScript((item) => {
        if (!localStorage.getItem(item)) {
          localStorage.setItem(item, JSON.stringify({ firstRun: false, showHowTo: [1, 1, 1] }));
        }
      }, storeItem);
      const page = await context.newPage();
      const log = watchConsole(page);
      await page.goto(run.server.url + 'device.html?trace-input');

      await log.waitFor(/^state: promoTolm$/, 2 * minute);
      await turn(page, upright);
      await log.waitFor(/^menu: ready$/, 2 * minute);
      await turn(page, sideways);
      await turn(page, upright);

      // Settings, tapped where it shows upright; then the phone turned with it open.
      let from = log.lines.length;
      await tap(page, { x: 580, y: 174 });
      await log.waitFor(/^menu: settings in place$/, minute, from);
      await turn(page, sideways);
      from = log.lines.length;
      await tap(page, { x: 484, y: 46 });  // the panel's close button
      await log.waitFor(/^menu: panel 0$/, 30_000, from);
      await sleep(1000);  // the panel has slid off to the left, into where the bar is
      await waitForDrawnBox(page, fitted(sideways.width, sideways.height), 3, 5_000);

      // Play after the turns, then Classic.
      from = log.lines.length;
      await tap(page, { x: 580, y: 110 });
      await log.waitFor(/^menu: play buttons in place$/, minute, from);
      from = log.lines.length;
      await tap(page, { x: 140, y: 160 });
      await log.waitFor(/^state: Drennik$/, minute, from);

      // The game, turned both ways: a touch lands on the table point under it.
      for (const size of [upright, sideways]) {
        await turn(page, size);
        from = log.lines.length;
        await tap(page, { x: 300, y: 200 });
        const [, x, y] = await log.waitFor(/^input: touch (\d+) (\d+)$/, 30_000, from);
        assert.ok(Math.abs(x - 300) <= 2 && Math.abs(y - 200) <= 2, `touch at ${x},${y} after the turn`);
      }
      assert.deepEqual(log.errors, [], 'uncaught errors on the page');
    } finally {
      await context.close();
    }
  });
