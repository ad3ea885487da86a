// What every browser test file starts from: the built pages, served from a
// local port, and one headless Chromium. `servePages` adds the file's
// before/after hooks and returns an object that holds both once they are up.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveFolder } from './server.js';
import { launchChromium } from './browser.js';

const here = path.dirname(fileURLToPath(import.meta.url));
export const site = path.resolve(process.env.VANTREL_WASM_DIR ?? path.join(here, '../../../build/wasm/web'));

// A landscape phone with touch, at twice the CSS pixels.
export const phone = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

export function servePages(pages) {
  const run = { server: null, browser: null };
  before(async () => {
    for (const page of pages) {
      const file = path.join(site, page);
      assert.ok(fs.existsSync(file), `${file} missing: build the browser editions first`);
    }
    run.server = await serveFolder(site);
    run.browser = await launchChromium();
  });
  after(async () => {
    await run.browser?.close();
    await run.server?.close();
  });
  return run;
}
