// Whole games as a player plays them in a browser, from a first visit on:
// the device page at a phone's size, held sideways and upright, with touch:
// Survival with its first-game tutorial, played until it ends, then back to
// the menu. The game traces each screen ("state: <name>"), the menu's steps
// ("menu: ...") and every judged shot and game end ("survival: ...", "board: ...").
// Held upright, a first Classic game goes through its tutorial and is quit.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { watchConsole } from './lib/browser.js';
import { storeItem, minute, sleep, toPage, untilLogged } from './lib/play.js';
import { servePages, phone } from './lib/site.js';

const run = servePages(['device.html']);

const device = { width: 640, height: 375 };
const orientations = [
  { name: 'held sideways', context: phone },
  { name: 'held upright', context: { ...phone, viewport: { width: 390, height: 844 } } },
];

for (const o of orientations) {
  test(`device page ${o.name}: a first Survival game by touch, to its end and back to the menu`,
    { timeout: 8 * minute }, async () => {
      const context = await run.browser.newContext(o.context);
      try {
        const page = await context.newPage();
        const log = watchConsole(page);
        const tap = async (p) => {
          const at = await toPage(page, device, p);
          await page.touchscreen.tap(at.x, at.y);
        };
        await page.goto(run.server.url + 'device.html');

        // The first visit opens how to play by itself; closed, then Play, Survival.
        await log.waitFor(/^menu: panel 2$/, 2 * minute);
        await log.waitFor(/^menu: ready$/, minute);
        await untilLogged(log, /^menu: panel 0$/, () => tap({ x: 484, y: 46 }), 1500, minute);
        await untilLogged(log, /^state: Drennik$/, async () => {
          await tap({ x: 580, y: 110 });  // Play
          await sleep(1500);
          await tap({ x: 290, y: 200 });  // Survival
        }, 1500, 2 * minute);

        // The tutorial's pages go on with a tap; then aim to the left, away
        // from the balls, and SHOOT, until the game ends one way or another.
        const playing = log.lines.length;
        await untilLogged(log, /^survival: game over, /, async () => {
          await tap({ x: 80, y: 215 });
          await sleep(1200);
          await tap({ x: 144, y: 209 });  // SHOOT
        }, 2500, 5 * minute, playing);

        // The result panel's Done leads back to the menu.
        const ended = log.lines.length;
        await untilLogged(log, /^state: MenuState$/, () => tap({ x: 484, y: 267 }), 2000, minute, ended);
        await log.waitFor(/^menu: ready$/, minute, ended);

        // The tutorial's progress is stored: its intro and the Survival rules are done.
        const stored = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), storeItem));
        assert.deepEqual(stored.showHowTo, [1, 0, 1]);
        assert.equal(stored.firstRun, false);
        assert.deepEqual(log.errors, [], 'uncaught errors on the page');
      } finally {
        await context.close();
      }
    });
}


test('device page held upright: a first Classic game by touch, its tutorial through, then quit to the menu',
  { timeout: 8 * minute }, async () => {
    const context = await run.browser.newContext(orientations[1].context);
    try {
      const page = await context.newPage();
      const log = watchConsole(page);
      const tap = async (p) => {
        const at = await toPage(page, device, p);
        await page.touchscreen.tap(at.x, at.y);
      };
      const flags = async () =>
        JSON.parse((await page.evaluate((k) => localStorage.getItem(k), storeItem)) ?? '{}').showHowTo;
      await page.goto(run.server.url + 'device.html');
      await log.waitFor(/^menu: panel 2$/, 2 * minute);
      await log.waitFor(/^menu: ready$/, minute);
      await untilLogged(log, /^menu: panel 0$/, () => tap({ x: 484, y: 46 }), 1500, minute);
      await untilLogged(log, /^state: Drennik$/, async () => {
        await tap({ x: 580, y: 110 });  // Play
        await sleep(1500);
        await tap({ x: 140, y: 160 });  // Classic
      }, 1500, 2 * minute);

      // The intro's pages, then the first shot (aim left, SHOOT).
      const playing = log.lines.length;
      await untilLogged(log, /^board: shot 1 judged/, async () => {
        await tap({ x: 80, y: 215 });
        await sleep(1200);
        await tap({ x: 144, y: 209 });  // SHOOT
      }, 2500, 4 * minute, playing);
      // The first-shot feedback's pages go on with taps until the part is stored.
      const deadline = Date.now() + 2 * minute;
      while ((await flags())?.[1] !== 1 && Date.now() < deadline) {
        await tap({ x: 320, y: 300 });
        await sleep(1500);
      }
      assert.deepEqual(await flags(), [1, 1, 0], 'the intro and the first-shot feedback are stored as seen');

      // Quit, confirmed: back in the menu.
      const quitting = log.lines.length;
      await untilLogged(log, /^state: MenuState$/, async () => {
        await tap({ x: 622, y: 22 });  // quit
        await sleep(1500);
        await tap({ x: 268, y: 238 });  // yes
      }, 2000, minute, quitting);
      await log.waitFor(/^menu: ready$/, minute, quitting);
      assert.deepEqual(log.errors, [], 'uncaught errors on the page');
    } finally {
      await context.close();
    }
  });
