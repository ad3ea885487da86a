// Each page fetches the pictures drawn finer only for the scale it shows its
// canvas at (device pixel ratio x its fit): none at 1, the 2x package at 2,
// the 4x one at 3; on the web page's table the game then draws from that set.
// Prints what each page moved over the network up to a ready menu (Chromium's
// resource timing: headers and bodies as sent, compressed where the server
// compresses).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { watchConsole } from './lib/browser.js';
import { servePages } from './lib/site.js';
import { minute, untilLogged } from './lib/play.js';

const run = servePages(['web.html', 'device.html']);

const pages = [
  { page: 'web.html', context: { viewport: { width: 900, height: 600 } }, play: true },
  // A phone held sideways: the 640x375 design fits at 1.04 CSS pixels.
  { page: 'device.html', context: { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true } },
];
const ratios = [
  { dpr: 1, set: null },
  { dpr: 2, set: 2 },
  { dpr: 3, set: 4 },
];

// Loads the page to a ready menu (and with `play` on to the table, by "SPACE");
// returns the files fetched and the bytes moved up to the menu.
async function load(page, context, dpr, play) {
  const ctx = await run.browser.newContext({ ...context, deviceScaleFactor: dpr });
  try {
    const tab = await ctx.newPage();
    const log = watchConsole(tab);
    const files = [];
    tab.on('request', (r) => {
      const url = new URL(r.url());
      if (url.protocol.startsWith('http')) files.push(url.pathname.slice(1));
    });
    await tab.goto(run.server.url + page);
    await log.waitFor(/^menu: ready$/, 2 * minute);
    // Chromium's resource timing: bytes over the wire, headers and (compressed) bodies.
    const bytes = await tab.evaluate(() =>
      performance.getEntriesByType('resource').reduce((sum, e) => sum + e.transferSize, 0) +
      performance.getEntriesByType('navigation').reduce((sum, e) => sum + e.transferSize, 0));
    const atMenu = { files: [...files], bytes };
    if (play) {
      await tab.focus('#canvas');
      await untilLogged(log, /^state: Drennik$/, () => tab.keyboard.press('Space'), 3000, 2 * minute);
      // The table is built with the state; a few frames later it has been drawn.
      await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    }
    assert.deepEqual(log.errors, [], `${page} at ${dpr}: uncaught errors`);
    return { ...atMenu, lines: log.lines };
  } finally {
    await ctx.close();
  }
}

for (const { page, context, play } of pages) {
  test(`${page}: the finer pictures are fetched for the scale shown, and only then`, { timeout: 10 * minute },
    async () => {
      const figures = [];
      for (const { dpr, set } of ratios) {
        const { files, bytes, lines } = await load(page, context, dpr, play);
        const edition = page.replace('.html', '');
        const finer = files.filter((f) => f.includes('-finer-'));
        const wanted = set ? [`vantrel-${edition}-finer-${set}x.data`, `vantrel-${edition}-finer-${set}x.js`] : [];
        assert.deepEqual(finer.sort(), wanted, `${page} at device pixel ratio ${dpr}: asked for ${files.join(', ')}`);
        if (play) {
          const traced = lines.filter((l) => /^assets: pictures at/.test(l));
          assert.deepEqual(traced, set ? [`assets: pictures at ${set}x`] : [], `${page} at ${dpr}: the table's set`);
        }
        figures.push(`DPR ${dpr}: ${(bytes / 1e6).toFixed(2)} MB`);
      }
      console.log(`transfer to a ready menu, ${page}: ${figures.join(', ')}`);
    });
}
