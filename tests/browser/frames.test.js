// What a frame sends to WebGL on both pages. In Chromium a WebGL call that
// answers (glGetError, glGetIntegerv, a framebuffer status, a read back)
// waits for the GPU process, which may still be drawing the last frame: one
// such call a frame costs more than the rest of the frame's calls together.
// Frames at rest (the web logo with the pointer on it, the title menu) make
// none; a program's first use does (its link status, its uniforms), once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { watchConsole } from './lib/browser.js';
import { servePages, phone } from './lib/site.js';
import { installGlCounter, countGl } from './lib/glcount.js';

const pages = [
  { name: 'web page', page: 'web.html', context: { viewport: { width: 900, height: 600 } }, hover: true },
  { name: 'device page', page: 'device.html', context: phone, hover: false },
];
const minute = 60_000;

const run = servePages(pages.map((p) => p.page));

for (const p of pages) {
  test(`${p.name}: frames at rest make no WebGL call that waits for the GPU process`,
    { timeout: 4 * minute }, async () => {
      const context = await run.browser.newContext(p.context);
      try {
        await installGlCounter(context);
        const page = await context.newPage();
        const log = watchConsole(page);
        await page.goto(run.server.url + p.page);
        if (p.hover) {
          // The logo glows while the pointer rests on it (fingers do not hover).
          await log.waitFor(/^state: promoTolm$/, 2 * minute);
          const box = await page.locator('#canvas').boundingBox();
          await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
          await page.waitForTimeout(800);  // the glow's programs are made on its first frame
          const logo = await countGl(page, 10);
          assert.equal(logo.waiting, 0, `on the logo: ${JSON.stringify(logo.waitingBy)}`);
        }

        await log.waitFor(/^menu: ready$/, 2 * minute);
        await page.waitForTimeout(500);
        const menu = await countGl(page, 20);
        assert.ok(menu.draws > 0, 'the menu animates: its frames draw');
        assert.equal(menu.waiting, 0, `on the menu: ${JSON.stringify(menu.waitingBy)}`);

        // The count sees such a call when a frame makes one.
        const counting = countGl(page, 10);
        await page.evaluate(() => {
          const gl = document.getElementById('canvas').getContext('webgl2');
          let left = 3;
          const ask = () => {
            gl.getError();
            if (--left > 0) requestAnimationFrame(ask);
          };
          requestAnimationFrame(ask);
        });
        const asked = await counting;
        assert.ok(asked.waitingBy.getError >= 1, JSON.stringify(asked.waitingBy));
        assert.deepEqual(log.errors, [], 'uncaught errors on the page');
      } finally {
        await context.close();
      }
    });
}
