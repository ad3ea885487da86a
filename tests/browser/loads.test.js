// Fresh loads of the web page, a few at a time so that they load each other
// as a busy machine would: every one reaches a ready title menu. The count
// and the waits are bounded; a load that stops short names its last lines.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { watchConsole } from './lib/browser.js';
import { servePages } from './lib/site.js';
import { minute } from './lib/play.js';

const loads = 12, atOnce = 3;

const run = servePages(['web.html']);

async function loadOnce(n) {
  // A fresh context: a first visit's store, as a new player has.
  const context = await run.browser.newContext({ viewport: { width: 900, height: 600 } });
  try {
    const page = await context.newPage();
    const log = watchConsole(page);
    await page.goto(run.server.url + 'web.html');
    try {
      await log.waitFor(/^state: MenuState$/, 2 * minute);
      await log.waitFor(/^menu: ready$/, 2 * minute);
    } catch (e) {
      assert.fail(`load ${n} did not reach a ready menu: ${e.message}`);
    }
    assert.deepEqual(log.errors, [], `load ${n}: uncaught errors on the page`);
  } finally {
    await context.close();
  }
}

test(`web page: ${loads} fresh loads, ${atOnce} at a time, each reaches a ready menu`, { timeout: 20 * minute },
  async () => {
    const next = [...Array(loads).keys()];
    await Promise.all([...Array(atOnce)].map(async () => {
      while (next.length) await loadOnce(next.shift());
    }));
  });
