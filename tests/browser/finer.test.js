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
import { minute, sleep, untilLogged } from './lib/play.js';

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

// A page started at design size that comes to show larger (moved to a screen
// of another device pixel ratio, a window made larger) fetches that scale's
// package then, once, while the game goes on, and the pictures on show take
// it once it is mounted; a page that keeps its scale fetches nothing more.
// Prints how long each change took to swap and what it moved.
async function openAtDesignSize(page, context) {
  const ctx = await run.browser.newContext({ ...context, deviceScaleFactor: 1 });
  const tab = await ctx.newPage();
  const log = watchConsole(tab);
  const finer = [];
  tab.on('request', (r) => {
    const name = new URL(r.url()).pathname.slice(1);
    if (name.includes('-finer-')) finer.push(name);
  });
  await tab.goto(run.server.url + page);
  await log.waitFor(/^menu: ready$/, 2 * minute);
  return { ctx, tab, log, finer };
}

// Bytes the finer packages moved so far (Chromium's resource timing).
const finerBytes = (tab) => tab.evaluate(() => performance.getEntriesByType('resource')
  .filter((e) => e.name.includes('-finer-')).reduce((sum, e) => sum + e.transferSize, 0));

// Shown at a ratio of device pixels to CSS pixels, as on another screen.
async function showAt(tab, viewport, dpr, mobile = false) {
  const cdp = await tab.context().newCDPSession(tab);
  await cdp.send('Emulation.setDeviceMetricsOverride', { ...viewport, deviceScaleFactor: dpr, mobile });
}

// A change that keeps the scale: some frames later still no finer package asked for.
async function expectNoFetch(tab, finer, what) {
  await tab.evaluate(() => new Promise((done) => {
    let frames = 30;
    const next = () => (--frames ? requestAnimationFrame(next) : done());
    requestAnimationFrame(next);
  }));
  await sleep(500);  // a fetch would have been asked at the change itself
  assert.deepEqual(finer, [], `${what}: asked for a finer package`);
}

test('web page on the table at ratio 1, then on screens of ratio 2, 3 and 1 again', { timeout: 8 * minute },
  async () => {
    const viewport = { width: 900, height: 600 };
    const { ctx, tab, log, finer } = await openAtDesignSize('web.html', { viewport });
    try {
      await tab.focus('#canvas');
      await untilLogged(log, /^state: Drennik$/, () => tab.keyboard.press('Space'), 3000, 2 * minute);
      await tab.setViewportSize({ width: 1000, height: 700 });  // the canvas keeps its design size
      await expectNoFetch(tab, finer, 'a larger window at ratio 1');

      const figures = [];
      for (const { dpr, set, fetched } of [
        { dpr: 2, set: 2, fetched: ['2x'] },
        { dpr: 3, set: 4, fetched: ['2x', '4x'] },
        { dpr: 1, set: 1, fetched: ['2x', '4x'] },  // back at design size: nothing more to fetch
        { dpr: 2, set: 2, fetched: ['2x', '4x'] },  // mounted before: not fetched again
      ]) {
        const from = log.lines.length;
        const bytes = await finerBytes(tab);
        const t0 = Date.now();
        // The longest time between two frames from the change to the swap: the
        // fetch goes on beside the game, the swap itself takes a frame.
        await tab.evaluate(() => {
          window.longestFrame = 0;
          const watch = (window.frameWatch = (window.frameWatch || 0) + 1);  // the last one started runs
          let last = performance.now();
          const tick = (now) => {
            window.longestFrame = Math.max(window.longestFrame, now - last);
            last = now;
            if (window.frameWatch === watch) requestAnimationFrame(tick);
          };
          requestAnimationFrame(tick);
        });
        await showAt(tab, viewport, dpr);
        const pattern = new RegExp(`^assets: \\d+ pictures on show swapped to fit ${set}x$`);
        await log.waitFor(pattern, 2 * minute, from);
        const wanted = fetched.flatMap((s) => [`vantrel-web-finer-${s}.js`, `vantrel-web-finer-${s}.data`]);
        assert.deepEqual([...finer].sort(), wanted.sort(), `at ratio ${dpr}: the packages asked for`);
        const mounted = log.lines.slice(from).filter((l) => /^page: .* mounted$/.test(l));
        assert.ok(mounted.length <= 1, `at ratio ${dpr}: mounted ${mounted.join(', ')}`);
        const longest = await tab.evaluate(() => window.longestFrame);
        figures.push(`ratio ${dpr}: swapped in ${Date.now() - t0} ms (longest frame ${longest.toFixed(0)} ms), ` +
          `${((await finerBytes(tab) - bytes) / 1e6).toFixed(2)} MB fetched`);
      }
      assert.deepEqual(log.errors, [], 'uncaught errors');
      console.log(`web page on the table: ${figures.join('; ')}`);
    } finally {
      await ctx.close();
    }
  });

test('device page at ratio 1: resized within its scale it fetches nothing, grown to twice it fetches the 2x set',
  { timeout: 8 * minute }, async () => {
    const phoneAt1 = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true };
    const { ctx, tab, log, finer } = await openAtDesignSize('device.html', phoneAt1);
    try {
      await tab.setViewportSize({ width: 660, height: 390 });  // 640x375 fitted at 1.03
      await expectNoFetch(tab, finer, 'a page resized at design size');
      const from = log.lines.length;
      await tab.setViewportSize({ width: 1280, height: 750 });
      await log.waitFor(/^page: vantrel-device-finer-2x mounted$/, 2 * minute, from);
      assert.deepEqual([...finer].sort(), ['vantrel-device-finer-2x.data', 'vantrel-device-finer-2x.js']);
      assert.deepEqual(log.errors, [], 'uncaught errors');
    } finally {
      await ctx.close();
    }
  });
