#!/usr/bin/env node
// Both browser pages from 127.0.0.1 in headless Chromium, as a player loads
// them: prints for each the time to the first drawn frame (median of 5 cold
// loads), the bytes transferred as served, the frames per second at rest and
// with the pointer resting on the logo, and the page's JS and WebAssembly
// memory. Goals: first frame under 1.5 s, under 4 MB (aim: 3 MB), 60 fps.
//   node bench/browser_bench.mjs [site folder]     (default build/wasm/web)
// Needs the browser tests' npm packages (tests/browser, `npm ci`).
import path from 'node:path';
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';
import { serveFolder } from '../tools/serve/serve.mjs';
import { launchChromium, watchConsole } from '../tests/browser/lib/browser.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] ?? path.join(here, '../build/wasm/web'));
const pages = [
  { name: 'web', file: 'web.html', context: { viewport: { width: 900, height: 600 } }, hover: true },
  { name: 'device', file: 'device.html',
    context: { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
    hover: false },  // fingers do not hover
];
const coldLoads = 5;
const restSeconds = 10;
const hoverSeconds = 2;  // the logo shows for about three seconds

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

// Animation frames the page gets in `seconds` (the game draws one per frame).
function countFrames(page, seconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => {
      if (now - start >= ms) return resolve({ frames, seconds: (now - start) / 1000 });
      frames++;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
}

async function coldLoad(browser, server, p) {
  const context = await browser.newContext(p.context);
  try {
    const page = await context.newPage();
    await page.goto(server.url + p.file);
    await page.waitForFunction(() => window.vantrelFirstFrameAt !== undefined, null, { timeout: 60_000 });
    return page.evaluate(() => {
      const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      return { firstFrame: window.vantrelFirstFrameAt, bytes: entries.reduce((sum, e) => sum + e.transferSize, 0) };
    });
  } finally {
    await context.close();
  }
}

async function running(browser, server, p) {
  const context = await browser.newContext(p.context);
  try {
    const page = await context.newPage();
    const log = watchConsole(page);
    await page.goto(server.url + p.file);
    let hover = null;
    if (p.hover) {
      // The logo sits at the canvas's middle; it glows while the pointer rests on it.
      await log.waitFor(/^state: promoTolm$/, 60_000);
      const box = await page.locator('#canvas').boundingBox();
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      const from = log.lines.length;
      const logoEnds = log.waitFor(/^state: MenuState$/, 30_000, from).catch(() => null);
      // The logo hands over after about three seconds: count for less than that.
      const counted = await Promise.race([countFrames(page, hoverSeconds), logoEnds.then(() => null)]);
      hover = counted ?? (await countFrames(page, 0.01), null);
      await logoEnds;
    }
    await log.waitFor(/^state: MenuState$/, 60_000);
    await page.waitForTimeout(1000);
    const rest = await countFrames(page, restSeconds);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const { metrics } = await cdp.send('Performance.getMetrics');
    const heap = metrics.find((m) => m.name === 'JSHeapUsedSize')?.value ?? 0;
    const wasm = await page.evaluate(() => window.Module?.HEAP8?.length ?? 0);
    return { rest, hover, heap, wasm };
  } finally {
    await context.close();
  }
}

if (!fs.existsSync(path.join(site, 'web.html'))) {
  console.error(`${site} has no pages: build the browser editions first`);
  process.exit(1);
}
const server = await serveFolder(site);
const browser = await launchChromium();
try {
  console.log(`browser pages from ${server.url} (headless Chromium, software WebGL)`);
  for (const p of pages) {
    const loads = [];
    for (let i = 0; i < coldLoads; i++) loads.push(await coldLoad(browser, server, p));
    const r = await running(browser, server, p);
    const fps = (c) => (c ? `${(c.frames / c.seconds).toFixed(1)} fps over ${c.seconds.toFixed(1)} s` : 'n/a');
    console.log(`\n${p.name} (${p.file})`);
    console.log(`  first drawn frame  ${median(loads.map((l) => l.firstFrame)).toFixed(0)} ms median of ${coldLoads} cold loads` +
      ` (${loads.map((l) => l.firstFrame.toFixed(0)).join(', ')})   goal < 1500 ms`);
    console.log(`  transferred        ${mb(median(loads.map((l) => l.bytes)))}   goal < 4 MB, aim < 3 MB`);
    console.log(`  at rest (menu)     ${fps(r.rest)}   goal 60`);
    console.log(`  pointer on logo    ${p.hover ? fps(r.hover) + ' (while the logo shows)' : 'n/a (touch)'}`);
    console.log(`  JS heap            ${mb(r.heap)}  (WebAssembly memory ${mb(r.wasm)})`);
  }
} finally {
  await browser.close();
  await server.close();
}
