// Both browser editions in headless Chromium: each page loads without errors,
// draws frames on its canvas, and a mouse click (web) or a touch (device)
// reaches the game, which reports each press on the console as
// "input: click x y" or "input: touch x y" in the game's canvas coordinates
// (web: the 640x390 canvas; device: the 640x375 design, scaled to fit the
// window). The pages pass --trace-input to the game when opened with
// "?trace-input".
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { watchConsole } from './lib/browser.js';
import { servePages } from './lib/site.js';
import { decodePng, distinctColours } from './lib/png.js';

const inputLine = (kind) => new RegExp(`^input: ${kind} (-?\\d+) (-?\\d+)`);

const editions = [
  {
    name: 'web edition', page: 'web.html', input: 'click',
    context: { viewport: { width: 900, height: 600 } },
    canvasSize: { width: 640, height: 390 },
    toGame: (x, y) => ({ x, y }),
  },
  {
    name: 'device edition', page: 'device.html', input: 'touch',
    // A phone held sideways.
    context: { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
    canvasSize: 'window',
    // Scaled to fit and centred from the logo on.
    toGame: (x, y, box) => {
      const scale = Math.min(box.width / 640, box.height / 375);
      const left = (box.width - 640 * scale) / 2;
      const top = (box.height - 375 * scale) / 2;
      return { x: (x - left) / scale, y: (y - top) / scale };
    },
  },
];

// Polls the canvas until it shows more than one colour (the game has drawn).
async function waitForDrawnFrame(canvas, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  let colours = 0;
  while (Date.now() < deadline) {
    colours = distinctColours(decodePng(await canvas.screenshot()));
    if (colours > 1) return colours;
    await new Promise((r) => setTimeout(r, 250));
  }
  throw new Error(`canvas still one colour after ${timeoutMs} ms`);
}

const run = servePages(editions.map((e) => e.page));

for (const edition of editions) {
  describe(edition.name, () => {
    let context, page, log;
    before(async () => {
      context = await run.browser.newContext(edition.context);
      page = await context.newPage();
      log = watchConsole(page);
      await page.goto(run.server.url + edition.page + '?trace-input');
    });
    after(async () => context?.close());

    test('draws frames on its canvas', { timeout: 60_000 }, async () => {
      const canvas = page.locator('#canvas');
      const box = await canvas.boundingBox();
      const want = edition.canvasSize === 'window' ? edition.context.viewport : edition.canvasSize;
      assert.deepEqual({ width: Math.round(box.width), height: Math.round(box.height) }, want);
      // Only the canvas's own pixels count: hide the page's loading screen, whose
      // progress bar and status line lie over the canvas until the game's first
      // frame (on a busy machine they would pass for a drawn frame, and the next
      // test's click would land on them).
      await page.addStyleTag({ content: '#loading { visibility: hidden !important; }' });
      await waitForDrawnFrame(canvas, 30_000);
      assert.deepEqual(log.errors, [], 'uncaught errors on the page');
    });

    test(`a ${edition.input} reaches the game`, { timeout: 60_000 }, async () => {
      const box = await page.locator('#canvas').boundingBox();
      // Off centre, so a wrong scale or offset shows.
      const at = { x: Math.round(box.width * 0.3), y: Math.round(box.height * 0.7) };
      const from = log.lines.length;
      if (edition.input === 'click') await page.mouse.click(box.x + at.x, box.y + at.y);
      else await page.touchscreen.tap(box.x + at.x, box.y + at.y);
      const [, x, y] = await log.waitFor(inputLine(edition.input), 10_000, from);
      const want = edition.toGame(at.x, at.y, box);
      assert.ok(Math.abs(Number(x) - want.x) <= 2 && Math.abs(Number(y) - want.y) <= 2,
        `${edition.input} at page ${at.x},${at.y} should reach the game near ` +
        `${want.x.toFixed(1)},${want.y.toFixed(1)}; it reported ${x},${y}`);
      assert.deepEqual(log.errors, [], 'uncaught errors on the page');
    });
  });
}

// From the start through the logo to the hand-over, as a player sees it: the
// game traces each screen it enters ("state: <name>").
for (const edition of editions) {
  test(`${edition.name} runs from the start through the logo to the hand-over`, { timeout: 90_000 }, async () => {
    const context = await run.browser.newContext(edition.context);
    try {
      const page = await context.newPage();
      const log = watchConsole(page);
      await page.goto(run.server.url + edition.page);
      await log.waitFor(/^state: promoTolm$/, 30_000);
      const logoAt = log.lines.length;
      await log.waitFor(/^state: MenuState$/, 40_000, logoAt);
      await page.addStyleTag({ content: '#loading { visibility: hidden !important; }' });
      await waitForDrawnFrame(page.locator('#canvas'), 10_000);
      assert.deepEqual(log.errors, [], 'uncaught errors on the page');
    } finally {
      await context.close();
    }
  });
}

test('web page leaves the context menu to the game', async () => {
  const context = await run.browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(run.server.url + 'web.html');
    const prevented = await page.evaluate(() => {
      const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 });
      return !document.getElementById('canvas').dispatchEvent(e);
    });
    assert.equal(prevented, true);
  } finally {
    await context.close();
  }
});

test('device page stops the browser from panning or zooming on touch', async () => {
  const context = await run.browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  try {
    const page = await context.newPage();
    await page.goto(run.server.url + 'device.html');
    const style = await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).touchAction);
    assert.equal(style, 'none');
    const viewport = await page.evaluate(() => document.querySelector('meta[name=viewport]')?.content ?? '');
    assert.match(viewport, /width=device-width/);
  } finally {
    await context.close();
  }
});
