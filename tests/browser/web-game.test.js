// A whole game on the web page as a player plays it with the mouse, from a
// first visit on: how to play is closed, the Common Table chosen, shots played
// until the black drops early and ends the game, and "Game Over" leads back to
// the menu. The game traces each screen ("state: <name>"), the menu's steps
// ("menu: ...") and every judged shot and game end ("board: ...").
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { watchConsole } from './lib/browser.js';
import { storeItem, minute, sleep, toPage, untilLogged } from './lib/play.js';
import { servePages } from './lib/site.js';
import { decodePng } from './lib/png.js';

const run = servePages(['web.html']);

// The shots, each a press on the table and a drag of 10 px (design pixels):
// the first breaks, the fifth sends the black down early. The game steps its
// physics at a fixed rate, and each shot starts from a still table, so the
// same presses play the same game at any frame rate.
const shots = [
  { x: 320, y: 219 }, { x: 473, y: 271 }, { x: 527, y: 245 }, { x: 454, y: 194 }, { x: 515, y: 166 },
];
const web = { width: 640, height: 390 };

test('web page: a first game with the mouse, to its foul end and back to the menu', { timeout: 8 * minute }, async () => {
  const context = await run.browser.newContext({ viewport: { width: 900, height: 600 } });
  try {
    const page = await context.newPage();
    const log = watchConsole(page);
    const moveTo = async (p) => {
      const at = await toPage(page, web, p);
      await page.mouse.move(at.x, at.y);
    };
    const click = async (p) => {
      await moveTo(p);
      await sleep(100);
      await page.mouse.down();
      await sleep(100);
      await page.mouse.up();
    };
    await page.goto(run.server.url + 'web.html');
    await log.waitFor(/^menu: panel 2$/, 2 * minute);
    await log.waitFor(/^menu: ready$/, minute);
    await untilLogged(log, /^menu: panel 0$/, () => click({ x: 484, y: 46 }), 1500, minute);
    await untilLogged(log, /^state: Drennik$/, async () => {
      await click({ x: 580, y: 110 });  // Play
      await sleep(1500);
      await click({ x: 140, y: 160 });  // Common Table
    }, 1500, 2 * minute);

    // Each shot once the last one is judged and the cue is back; a press that
    // comes before the cue is back is ignored, so the shot is tried again.
    const strike = async (p) => {
      await moveTo(p);
      await sleep(200);
      await page.mouse.down();
      await sleep(200);
      await moveTo({ x: p.x, y: p.y + 10 });
      await sleep(200);
      await page.mouse.up();
    };
    for (const [i, p] of shots.entries()) {
      const last = i === shots.length - 1;
      const judged = last ? /^board: game over, foul end$/ : new RegExp(`^board: shot ${i + 1} judged`);
      await sleep(3000);
      const from = log.lines.length;
      let seen = false;
      for (let tries = 0; tries < 4 && !seen; tries++) {
        await strike(p);
        seen = await log.waitFor(judged, 45_000, from).then(() => true, () => false);
        await sleep(500);  // a line that came as the wait ended
        seen ||= log.lines.slice(from).some((l) => judged.test(l));
      }
      assert.ok(seen, `shot ${i + 1} was not judged:\n${log.lines.slice(-20).join('\n')}`);
    }

    // The foul end's red "FOUL!" picture shows over the greyed table, during
    // its 2 s and then under "Game Over" (the HUD is hidden, the picture is
    // not): its red lies above and below the dialog, where the table is grey
    // once the 2 s have passed.
    await sleep(2500);
    const shot = decodePng(await page.locator('#canvas').screenshot({ scale: 'css' }));
    let red = 0;
    for (let y = Math.floor(shot.height * 0.22); y < shot.height * 0.78; y++) {
      if (y >= shot.height * 0.37 && y < shot.height * 0.63) continue;  // the dialog's rows
      for (let x = Math.floor(shot.width * 0.35); x < shot.width * 0.65; x++) {
        const at = 4 * (y * shot.width + x);
        if (shot.rgba[at] > shot.rgba[at + 1] + 60 && shot.rgba[at] > shot.rgba[at + 2] + 60) red++;
      }
    }
    assert.ok(red > 500, `the foul-end picture is not drawn (${red} red pixels around the centre)`);

    // "Game Over": the cross leads back to the menu; a foul end stores no best.
    const ended = log.lines.length;
    await untilLogged(log, /^state: MenuState$/, () => click({ x: 341, y: 218 }), 2000, minute, ended);
    await log.waitFor(/^menu: ready$/, minute, ended);
    const stored = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), storeItem));
    assert.equal(stored.highScore ?? 0, 0);
    assert.equal(stored.firstRun, false);
    assert.deepEqual(log.errors, [], 'uncaught errors on the page');
  } finally {
    await context.close();
  }
});
