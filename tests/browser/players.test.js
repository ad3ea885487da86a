// The browser editions as a player meets them: the first tap starts the
// sound, the game refits on rotation, the drawing buffer is in device pixels,
// a clear message without WebGL 2, "P" pauses the web page, the system cursor
// leaves the canvas to the game's own pointer, traces are not errors, and the
// files arrive compressed.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launchChromium, watchConsole } from './lib/browser.js';
import { servePages, site, phone } from './lib/site.js';
import { waitForDrawnBox, fitted } from './lib/drawn.js';
import { decodePng } from './lib/png.js';


const run = servePages(['device.html']);

async function openPage(context, name, log) {
  const page = await context.newPage();
  const watched = watchConsole(page);
  await page.goto(run.server.url + name);
  return { page, log: watched };
}

describe('device page', () => {
  test('the first tap starts the sound, without errors, and later taps keep it going', { timeout: 90_000 }, async () => {
    // Chromium's own autoplay rule, and no script of the test touching the
    // page before the tap: page.evaluate would count as a gesture.
    const strict = await launchChromium({ autoplay: false });
    try {
      const context = await strict.newContext(phone);
      const { page, log } = await openPage(context, 'device.html');
      await log.waitFor(/^state: promoTolm$/, 30_000);  // the sound device is open by then
      await page.touchscreen.tap(300, 200);
      await page.waitForTimeout(300);
      const state = await page.evaluate(() => window.Module?.SDL2?.audioContext?.state ?? 'no audio context');
      assert.equal(state, 'running');
      await page.touchscreen.tap(500, 100);
      assert.deepEqual(log.errors, [], 'uncaught errors on the page (a refused full screen must be caught)');
    } finally {
      await strict.close();
    }
  });

  test('one tap asks for full screen once, and a refused ask is asked again at the next tap', { timeout: 90_000 }, async () => {
    const context = await run.browser.newContext(phone);
    try {
      // Count the asks and refuse each after a moment, as a browser does that
      // will not go full screen (a tap raises touchend, pointerup, mousedown
      // and click: only the first may ask).
      await context.addInitScript(() => {
        window.fullscreenAsks = 0;
        Element.prototype.requestFullscreen = function () {
          window.fullscreenAsks += 1;
          return new Promise((_, refuse) => setTimeout(() => refuse(new TypeError('refused')), 200));
        };
      });
      const { page, log } = await openPage(context, 'device.html');
      await log.waitFor(/^state: promoTolm$/, 30_000);
      await page.touchscreen.tap(300, 200);
      await page.waitForTimeout(500);
      assert.equal(await page.evaluate(() => window.fullscreenAsks), 1);
      await page.touchscreen.tap(500, 100);
      await page.waitForTimeout(500);
      assert.equal(await page.evaluate(() => window.fullscreenAsks), 2);
      assert.deepEqual(log.errors, [], 'uncaught errors on the page');
    } finally {
      await context.close();
    }
  });

  test('refits the game on every rotation, before and after a tap', { timeout: 90_000 }, async () => {
    const context = await run.browser.newContext(phone);
    try {
      const { page, log } = await openPage(context, 'device.html');
      await log.waitFor(/^state: promoTolm$/, 60_000);
      // Through the logo the game is already centred, its 640x375 design
      // scaled by the smaller ratio. The logo lasts about three seconds of
      // play, less than these turns take on a busy machine: a lost focus holds
      // it (paused, drawn dimmed in its place) while they are measured.
      const holdTheLogo = async () => {
        const from = log.lines.length;
        // Focus first: a window that lost its focus cannot lose it again.
        await page.evaluate(() => {
          window.dispatchEvent(new FocusEvent('focus'));
          window.dispatchEvent(new FocusEvent('blur'));
        });
        await log.waitFor(/^pause: on$/, 60_000, from);
      };
      await holdTheLogo();
      const fit = fitted;
      const sizes = [[390, 844], [844, 390], [932, 430]];
      for (const [i, [w, h]] of sizes.entries()) {
        if (i === 1) {
          // The first tap asks for full screen, and ends the pause.
          const from = log.lines.length;
          await page.touchscreen.tap(100, 100);
          await log.waitFor(/^pause: off$/, 60_000, from);
          await holdTheLogo();
        }
        await page.setViewportSize({ width: w, height: h });
        await waitForDrawnBox(page, fit(w, h), 3, 3_000);
        const buffer = await page.evaluate(() => [canvas.width, canvas.height]);
        assert.deepEqual(buffer, [w * 2, h * 2], `drawing buffer at ${w}x${h}, ratio 2`);
      }
      assert.ok(!log.lines.includes('state: MenuState'), 'measured while the logo showed');
      assert.deepEqual(log.errors, [], 'uncaught errors on the page');
    } finally {
      await context.close();
    }
  });

  test('suggests turning the phone only when the game is small upright', async () => {
    const cases = [
      { viewport: { width: 390, height: 844 }, shown: true },
      { viewport: { width: 844, height: 390 }, shown: false },
      { viewport: { width: 768, height: 1024 }, shown: false },  // a tablet upright fits well
    ];
    for (const c of cases) {
      const context = await run.browser.newContext({ viewport: c.viewport, hasTouch: true, isMobile: true });
      try {
        const page = await context.newPage();
        await page.goto(run.server.url + 'device.html');
        assert.equal(await page.locator('#turn').isVisible(), c.shown, JSON.stringify(c.viewport));
      } finally {
        await context.close();
      }
    }
  });
});

test('the drawing buffer is in device pixels', { timeout: 90_000 }, async () => {
  const cases = [
    { page: 'web.html', context: { viewport: { width: 900, height: 600 }, deviceScaleFactor: 2 }, buffer: [1280, 780] },
    { page: 'device.html', context: { ...phone, deviceScaleFactor: 3 }, buffer: [2532, 1170] },
    // A window narrower than the web page's canvas: the canvas shrinks whole.
    { page: 'web.html', context: { viewport: { width: 400, height: 700 }, deviceScaleFactor: 1 }, buffer: [352, 215] },
  ];
  for (const c of cases) {
    const context = await run.browser.newContext(c.context);
    try {
      const { page, log } = await openPage(context, c.page);
      await log.waitFor(/^state: promoTolm$/, 30_000);
      await page.waitForFunction((want) => canvas.width === want[0] && canvas.height === want[1], c.buffer,
        { timeout: 5_000 }).catch(() => {});
      const got = await page.evaluate(() => [canvas.width, canvas.height]);
      assert.deepEqual(got, c.buffer, `${c.page} at ${JSON.stringify(c.context.viewport)} x${c.context.deviceScaleFactor}`);
      const box = await page.locator('#canvas').boundingBox();
      assert.ok(box.x >= 0 && box.x + box.width <= c.context.viewport.width, 'the canvas is shown whole');
    } finally {
      await context.close();
    }
  }
});

test('without WebGL 2 the page says what is missing and what to try', { timeout: 60_000 }, async () => {
  const noGl = await launchChromium({ args: ['--disable-webgl', '--disable-3d-apis'] });
  try {
    for (const name of ['web.html', 'device.html']) {
      const page = await noGl.newPage();
      await page.goto(run.server.url + name);
      const message = page.locator('#message');
      await message.waitFor({ state: 'visible', timeout: 10_000 });
      const text = await message.innerText();
      assert.match(text, /WebGL 2/);
      assert.match(text, /hardware acceleration|another/);
      assert.equal(await page.locator('#loading').isVisible(), false, `${name}: no loading bar over the message`);
      assert.equal(await page.getByText('Click the table to play').isVisible(), false, `${name}: no hint to play`);
      await page.close();
    }
  } finally {
    await noGl.close();
  }
});

describe('web page', () => {
  let context, page, log;
  before(async () => {
    context = await run.browser.newContext({ viewport: { width: 900, height: 600 } });
    ({ page, log } = await openPage(context, 'web.html'));
    await log.waitFor(/^state: promoTolm$/, 60_000);
  });
  after(async () => context?.close());

  test('"P" pauses and resumes once the canvas has been clicked', { timeout: 60_000 }, async () => {
    const box = await page.locator('#canvas').boundingBox();
    await page.mouse.click(box.x + 20, box.y + 20);
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'canvas');
    // A click ends the pause: let the game take it in a frame of its own before "P",
    // or the two cancel out in one step on a slow page.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const from = log.lines.length;
    await page.keyboard.press('p');
    // Bounds for a loaded machine, where software WebGL draws a frame in seconds.
    await log.waitFor(/^pause: on$/, 30_000, from);
    const resumeAt = log.lines.length;
    await page.keyboard.press('p');
    await log.waitFor(/^pause: off$/, 30_000, resumeAt);
  });

  test('the game\'s own pointer goes when the mouse leaves the canvas', { timeout: 60_000 }, async () => {
    // Near-black pixels (the drawn pointer's outline) by the left edge, where the mouse leaves.
    const darkByTheEdge = async () => {
      const { width, rgba } = decodePng(await page.locator('#canvas').screenshot({ scale: 'css' }));
      let n = 0;
      for (let y = 185; y < 215; y++) {
        for (let x = 0; x < 24; x++) {
          const o = (y * width + x) * 4;
          if (rgba[o] + rgba[o + 1] + rgba[o + 2] < 90) n++;
        }
      }
      return n;
    };
    // Polled until the next frames show it, within a bound wide enough for a loaded machine.
    const within = async (ms, holds) => {
      for (const end = Date.now() + ms; Date.now() < end; await page.waitForTimeout(100)) {
        if (holds(await darkByTheEdge())) return true;
      }
      return false;
    };
    const box = await page.locator('#canvas').boundingBox();
    await page.mouse.move(box.x + 60, box.y + 190);
    await page.mouse.move(box.x + 3, box.y + 190, { steps: 4 });
    assert.ok(await within(30_000, (n) => n > 5), 'the pointer is drawn by the edge while over the canvas');
    await page.mouse.move(box.x - 40, box.y + 190, { steps: 4 });
    assert.ok(await within(30_000, (n) => n === 0), 'the pointer stays drawn at the edge after the mouse left');
  });

  test('the system cursor is hidden over the canvas while the game draws its own', async () => {
    assert.equal(await page.evaluate(() => getComputedStyle(canvas).cursor), 'none');
  });

  test('traces go to the console log, not to its errors', async () => {
    assert.ok(log.lines.includes('state: promoTolm'));
    assert.deepEqual(log.errorLines.filter((l) => /^(state|pause|input): /.test(l)), []);
    assert.deepEqual(log.errors, [], 'uncaught errors on the page');
  });
});

test('each edition arrives compressed, under 4 MB, wasm as application/wasm', { timeout: 60_000 }, async () => {
  for (const edition of ['vantrel-web', 'vantrel-device']) {
    let total = 0;
    for (const ext of ['js', 'wasm', 'data']) {
      const r = await fetch(run.server.url + `${edition}.${ext}`, { headers: { 'Accept-Encoding': 'br, gzip' } });
      assert.equal(r.status, 200);
      assert.equal(r.headers.get('content-encoding'), 'br', `${edition}.${ext}`);
      if (ext === 'wasm') assert.equal(r.headers.get('content-type'), 'application/wasm');
      total += Number(r.headers.get('content-length'));
      await r.arrayBuffer();
    }
    assert.ok(total < 4e6, `${edition}: ${total} bytes transferred`);
  }
});

test('each edition packages only its own folder and no text files', () => {
  const cases = [
    { edition: 'vantrel-web', own: '/lib/web/', other: '/lib/device/' },
    { edition: 'vantrel-device', own: '/lib/device/', other: '/lib/web/' },
  ];
  for (const c of cases) {
    const script = fs.readFileSync(path.join(site, `${c.edition}.js`), 'utf8');
    const files = [...script.matchAll(/"filename":"([^"]+)"/g)].map((m) => m[1]);
    assert.ok(files.some((f) => f.startsWith(c.own)), `${c.edition} holds ${c.own}`);
    assert.deepEqual(files.filter((f) => f.startsWith(c.other) || /\.(md|txt)$/.test(f)), [], c.edition);
  }
});
