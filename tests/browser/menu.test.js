// The title menu in both pages, as a player goes through it: the first visit
// opens how to play by itself, a setting is switched off, a table (web) or
// Classic (device) starts, and after a reload the menu opens nothing by itself
// and still has the setting off: the player's data stays in localStorage.
// Mouse on the web page, touch on the device page at a phone's size. The game
// traces its menu steps ("menu: panel N", "menu: settings in place", "menu:
// play buttons in place", "menu: option optChkN on|off", "menu: ready") and
// each screen it enters ("state: <name>").
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { watchConsole } from './lib/browser.js';
import { servePages } from './lib/site.js';

const storeItem = 'vantrel/drennikOsData';

const editions = [
  {
    name: 'web page, mouse', page: 'web.html', design: { width: 640, height: 390 },
    context: { viewport: { width: 900, height: 600 } },
    option: { box: 'optChk4', key: 'cuehint', at: { x: 139, y: 224 } },  // "Aim Hint Line"
    table: { x: 140, y: 160 },  // "Common Table"
  },
  {
    name: 'device page, touch', page: 'device.html', design: { width: 640, height: 375 },
    context: { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
    option: { box: 'optChk4', key: 'cuehint', at: { x: 139, y: 224 } },
    table: { x: 140, y: 160 },  // "Classic"
  },
];

// Where a point of the game's design lands on the page: scaled to fit the
// canvas and centred in it (the web canvas is the design's own size).
function toPage(box, design, p) {
  const scale = Math.min(box.width / design.width, box.height / design.height);
  return {
    x: box.x + (box.width - design.width * scale) / 2 + p.x * scale,
    y: box.y + (box.height - design.height * scale) / 2 + p.y * scale,
  };
}

async function press(page, edition, p) {
  const box = await page.locator('#canvas').boundingBox();
  const at = toPage(box, edition.design, p);
  if (edition.context.hasTouch) {
    await page.touchscreen.tap(at.x, at.y);
  } else {
    await page.mouse.move(at.x, at.y);
    await page.waitForTimeout(100);
    await page.mouse.click(at.x, at.y);
  }
}

const mainButton = (k) => ({ x: 580, y: 110 + 32 * (k - 1) });
const backButton = { x: 484, y: 46 };
const minute = 60_000;

const run = servePages(['web.html']);

for (const edition of editions) {
  test(`${edition.name}: the menu leads into a game and keeps the player's data across a reload`,
    { timeout: 8 * minute }, async () => {
      const context = await run.browser.newContext(edition.context);
      try {
        const page = await context.newPage();
        const log = watchConsole(page);
        await page.goto(run.server.url + edition.page);
        await page.addStyleTag({ content: '#status { visibility: hidden !important; }' });

        // First visit: how to play opens by itself once the menu has its widgets.
        await log.waitFor(/^state: MenuState$/, 2 * minute);
        await log.waitFor(/^menu: panel 2$/, 2 * minute);
        await log.waitFor(/^menu: ready$/, minute);
        let from = log.lines.length;
        await press(page, edition, backButton);
        await log.waitFor(/^menu: panel 0$/, 30_000, from);

        // Settings: the option goes off and is stored at once.
        from = log.lines.length;
        await press(page, edition, mainButton(3));
        await log.waitFor(/^menu: panel 3$/, 30_000, from);
        await log.waitFor(/^menu: settings in place$/, minute, from);
        from = log.lines.length;
        await press(page, edition, edition.option.at);
        await log.waitFor(new RegExp(`^menu: option ${edition.option.box} off$`), 30_000, from);
        const stored = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), storeItem));
        assert.equal(stored[edition.option.key], false);
        assert.equal(stored.firstRun, false);

        // Play, then the first table or game.
        from = log.lines.length;
        await press(page, edition, mainButton(1));
        await log.waitFor(/^menu: panel 1$/, 30_000, from);
        await log.waitFor(/^menu: play buttons in place$/, minute, from);
        from = log.lines.length;
        await press(page, edition, edition.table);
        await log.waitFor(/^state: Drennik$/, 30_000, from);

        // A reload is the next run: the stored store, nothing opens by itself.
        await page.reload();
        const reloadAt = log.lines.length;
        await log.waitFor(/^state: MenuState$/, 2 * minute, reloadAt);
        await log.waitFor(/^menu: ready$/, 2 * minute, reloadAt);
        await page.waitForTimeout(1500);
        assert.ok(!log.lines.slice(reloadAt).some((l) => /^menu: panel/.test(l)), 'a panel opened by itself after the reload');
        from = log.lines.length;
        await press(page, edition, mainButton(3));
        await log.waitFor(/^menu: panel 3$/, 30_000, from);
        await log.waitFor(/^menu: settings in place$/, minute, from);
        from = log.lines.length;
        await press(page, edition, edition.option.at);  // the stored "off" flips back on
        await log.waitFor(new RegExp(`^menu: option ${edition.option.box} on$`), 30_000, from);
        assert.deepEqual(log.errors, [], 'uncaught errors on the page');
      } finally {
        await context.close();
      }
    });
}
