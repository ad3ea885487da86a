// What the whole-game browser tests play with: where a point of the game's
// design lands on the page, and acting until the game says it has happened.
import assert from 'node:assert/strict';

// The page's store entry of the game's records.
export const storeItem = 'vantrel/drennikOsData';
export const minute = 60_000;
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Where a point of the game's design lands on the page: scaled to fit the
// canvas and centred in it.
export async function toPage(page, design, p) {
  const box = await page.locator('#canvas').boundingBox();
  const s = Math.min(box.width / design.width, box.height / design.height);
  return {
    x: box.x + (box.width - design.width * s) / 2 + p.x * s,
    y: box.y + (box.height - design.height * s) / 2 + p.y * s,
  };
}

// Repeats `act` until the console shows `pattern` from line `from` on (the
// game's pace in a software-drawn browser is not known in advance).
export async function untilLogged(log, pattern, act, everyMs, timeoutMs, from = 0) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (log.lines.slice(from).some((l) => pattern.test(l))) return;
    await act();
    await sleep(everyMs);
  }
  assert.fail(`no console line ${pattern} within ${timeoutMs} ms:\n${log.lines.slice(-20).join('\n')}`);
}
