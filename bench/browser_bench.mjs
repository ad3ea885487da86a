#!/usr/bin/env node
// Both browser pages from 127.0.0.1 in headless Chromium, as a player loads
// them: prints for each the time to the first drawn frame (median of 5 cold
// loads), the bytes transferred as served, and the page's JS and WebAssembly
// memory; then per phase (the pointer resting on the logo, the title menu at
// rest, a table waiting for its first shot) the frames per second, the CPU
// per frame of the page's process and of the GPU process (SwiftShader's
// rasterising included), where the page's main thread spends its time, and
// what a frame sends to WebGL (calls, calls that wait for the GPU process,
// draws, framebuffer binds, pixels drawn, cleared and blitted).
// Goals: first frame under 1.5 s, under 4 MB (aim: 3 MB), 60 fps.
//   node bench/browser_bench.mjs [site folder]     (default build/wasm/web)
// COLD_LOADS=n sets the cold loads (0: none), DEVICE_SCALE=r the phone's
// device pixel ratio (default 2).
// Needs the browser tests' npm packages (tests/browser, `npm ci`).
import path from 'node:path';
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';
import { serveFolder } from '../tools/serve/serve.mjs';
import { launchChromium, watchConsole } from '../tests/browser/lib/browser.js';
import { installGlCounter, countGl } from '../tests/browser/lib/glcount.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] ?? path.join(here, '../build/wasm/web'));
const pages = [
  { name: 'web', file: 'web.html', context: { viewport: { width: 900, height: 600 } }, hover: true,
    design: { width: 640, height: 390 } },
  { name: 'device', file: 'device.html',
    context: { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true,
      deviceScaleFactor: Number(process.env.DEVICE_SCALE ?? 2) },
    hover: false, design: { width: 640, height: 375 } },  // fingers do not hover
];
const coldLoads = Number(process.env.COLD_LOADS ?? 5);
const restSeconds = 6;
const hoverSeconds = 1.2;  // the logo shows for about three seconds: fps, then a profile, then counts
const profileSeconds = 2;
const countedFrames = 10;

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

// CPU seconds so far of the page's renderer and of the GPU process.
async function processCpu(browserCdp) {
  const { processInfo } = await browserCdp.send('SystemInfo.getProcessInfo');
  const sum = (type) => processInfo.filter((p) => p.type === type).reduce((a, p) => a + p.cpuTime, 0);
  return { renderer: sum('renderer'), gpu: sum('GPU') };
}

// Where the page's main thread spent `seconds`, from a sampling profile:
// our WebAssembly, the JavaScript glue, WebGL calls (Blink's own functions,
// whose names are WebGL's), the browser's own work (style, layout, the
// commit that reads the WebGL canvas back, waits for the GPU process) and idle.
async function profileSplit(cdp, page, seconds) {
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 500 });
  await cdp.send('Profiler.start');
  await page.waitForTimeout(seconds * 1000);
  const { profile } = await cdp.send('Profiler.stop');
  await cdp.send('Profiler.disable');
  const gl = new Set(Object.getOwnPropertyNames(WebGL2Names));
  const byId = new Map(profile.nodes.map((n) => [n.id, n.callFrame]));
  const split = { wasm: 0, glue: 0, webgl: 0, browser: 0, idle: 0, gc: 0 };
  profile.samples.forEach((id, i) => {
    const f = byId.get(id), dt = profile.timeDeltas[i] ?? 0;
    const kind = f.url.startsWith('wasm://') ? 'wasm' : f.functionName === '(idle)' ? 'idle'
      : f.functionName === '(garbage collector)' ? 'gc' : f.functionName === '(program)' ? 'browser'
      : !f.url && gl.has(f.functionName) ? 'webgl' : 'glue';
    split[kind] += dt;
  });
  const total = Object.values(split).reduce((a, b) => a + b, 0) || 1;
  return Object.fromEntries(Object.entries(split).map(([k, v]) => [k, v / total]));
}
// The names WebGL 2 methods have in a profile.
const WebGL2Names = Object.fromEntries(['activeTexture', 'attachShader', 'bindBuffer', 'bindFramebuffer',
  'bindRenderbuffer', 'bindSampler', 'bindTexture', 'bindVertexArray', 'blendFunc', 'blendFuncSeparate',
  'blitFramebuffer', 'bufferData', 'bufferSubData', 'checkFramebufferStatus', 'clear', 'clearColor',
  'clearStencil', 'colorMask', 'compileShader', 'createBuffer', 'createFramebuffer', 'createProgram',
  'createShader', 'createTexture', 'deleteFramebuffer', 'deleteTexture', 'disable', 'drawArrays',
  'drawElements', 'enable', 'framebufferTexture2D', 'getError', 'getParameter', 'getProgramParameter',
  'getShaderParameter', 'getUniformLocation', 'isContextLost', 'linkProgram', 'pixelStorei', 'readPixels',
  'renderbufferStorage', 'samplerParameteri', 'scissor', 'shaderSource', 'stencilFunc', 'stencilMask',
  'stencilOp', 'texImage2D', 'texParameteri', 'uniform1f', 'uniform1i', 'uniform2f', 'uniform4f',
  'uniformMatrix4fv', 'useProgram', 'vertexAttribPointer', 'viewport'].map((n) => [n, true]));

// One phase: the WebGL counts (first, as the logo's phase is short), then
// frames per second with nothing else attached and the CPU per frame over the
// same time, then a profile.
async function measurePhase(page, cdp, browserCdp, seconds) {
  const gl = await countGl(page, countedFrames);
  const cpu0 = await processCpu(browserCdp);
  const fps = await countFrames(page, seconds);
  const cpu1 = await processCpu(browserCdp);
  const perFrame = (k) => ((cpu1[k] - cpu0[k]) * 1000) / Math.max(fps.frames, 1);
  const split = await profileSplit(cdp, page, profileSeconds);
  return { fps, renderer: perFrame('renderer'), gpu: perFrame('gpu'), split, gl };
}

// Where a point of the game's design lands on the page (scaled to fit, centred).
async function press(page, p, design, touch) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / design.width, box.height / design.height);
  const x = box.x + (box.width - design.width * scale) / 2 + p.x * scale;
  const y = box.y + (box.height - design.height * scale) / 2 + p.y * scale;
  if (touch) return page.touchscreen.tap(x, y);
  await page.mouse.move(x, y);
  await page.waitForTimeout(100);
  await page.mouse.click(x, y);
}

async function running(browser, server, p) {
  const context = await browser.newContext(p.context);
  try {
    await installGlCounter(context);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const browserCdp = await browser.newBrowserCDPSession();
    const log = watchConsole(page);
    await page.goto(server.url + p.file);
    const phases = {};
    if (p.hover) {
      // The logo sits at the canvas's middle; it glows while the pointer rests on it.
      await log.waitFor(/^state: promoTolm$/, 60_000);
      const box = await page.locator('#canvas').boundingBox();
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      await page.waitForTimeout(200);
      const from = log.lines.length;
      const r = await measurePhase(page, cdp, browserCdp, hoverSeconds);
      // The logo hands over after about three seconds: figures taken after it are not the logo's.
      phases['pointer on logo'] = log.lines.slice(from).some((l) => /^state: MenuState$/.test(l)) ? null : r;
    }
    await log.waitFor(/^menu: ready$/, 90_000);
    await page.waitForTimeout(1000);
    phases['menu at rest'] = await measurePhase(page, cdp, browserCdp, restSeconds);
    const { metrics } = await (await cdp.send('Performance.enable'), cdp.send('Performance.getMetrics'));
    const heap = metrics.find((m) => m.name === 'JSHeapUsedSize')?.value ?? 0;
    const wasm = await page.evaluate(() => window.Module?.HEAP8?.length ?? 0);

    // A table: close how to play, Play, the first table; the pointer rests on the cloth.
    const touch = !!p.context.hasTouch;
    let from = log.lines.length;
    await press(page, { x: 484, y: 46 }, p.design, touch);
    await log.waitFor(/^menu: panel 0$/, 30_000, from);
    from = log.lines.length;
    await press(page, { x: 580, y: 110 }, p.design, touch);
    await log.waitFor(/^menu: play buttons in place$/, 60_000, from);
    from = log.lines.length;
    await press(page, { x: 140, y: 160 }, p.design, touch);
    await log.waitFor(/^state: Drennik$/, 30_000, from);
    await page.waitForTimeout(3000);
    if (!touch) {
      const box = await page.locator('#canvas').boundingBox();
      await page.mouse.move(box.x + box.width / 2, box.y + box.height * 0.75);
    }
    phases['table, first shot'] = await measurePhase(page, cdp, browserCdp, restSeconds);
    return { phases, heap, wasm };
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
    console.log(`\n${p.name} (${p.file})`);
    if (loads.length) {
      console.log(`  first drawn frame  ${median(loads.map((l) => l.firstFrame)).toFixed(0)} ms median of ${coldLoads} cold loads` +
        ` (${loads.map((l) => l.firstFrame.toFixed(0)).join(', ')})   goal < 1500 ms`);
      console.log(`  transferred        ${mb(median(loads.map((l) => l.bytes)))}   goal < 4 MB, aim < 3 MB`);
    }
    console.log(`  JS heap            ${mb(r.heap)}  (WebAssembly memory ${mb(r.wasm)})`);
    for (const [name, m] of Object.entries(r.phases)) {
      if (!m) {
        console.log(`  ${name}: n/a (the phase ended before it was measured)`);
        continue;
      }
      const pct = (x) => `${(x * 100).toFixed(0)} %`;
      const g = m.gl;
      console.log(`  ${name}: ${(m.fps.frames / m.fps.seconds).toFixed(1)} fps over ${m.fps.seconds.toFixed(1)} s   goal 60`);
      console.log(`    CPU a frame       page ${m.renderer.toFixed(1)} ms, GPU process ${m.gpu.toFixed(1)} ms (SwiftShader included)`);
      console.log(`    page main thread  wasm ${pct(m.split.wasm)}, JS glue ${pct(m.split.glue)}, WebGL calls ${pct(m.split.webgl)},` +
        ` browser ${pct(m.split.browser)} (commit, canvas read back, waits), GC ${pct(m.split.gc)}, idle ${pct(m.split.idle)}`);
      console.log(`    WebGL a frame     ${g.calls.toFixed(0)} calls, ${g.waiting.toFixed(1)} waiting for the GPU process` +
        `${Object.keys(g.waitingBy).length ? ' (' + Object.entries(g.waitingBy).map(([k, v]) => `${k} ${v}`).join(', ') + ')' : ''},` +
        ` ${g.draws.toFixed(0)} draws, ${g.binds.toFixed(1)} framebuffer binds`);
      console.log(`    pixels a frame    ${(g.pixels / 1e6).toFixed(2)} M drawn, ${(g.cleared / 1e6).toFixed(2)} M cleared,` +
        ` ${(g.blitted / 1e6).toFixed(2)} M blitted (over ${countedFrames} frames)`);
    }
  }
} finally {
  await browser.close();
  await server.close();
}
