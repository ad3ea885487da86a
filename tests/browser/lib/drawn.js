// What the game has drawn on the device page, measured from the canvas's
// pixels: the box of what is not black, and the box the 640x375 design
// should fill, fitted and centred, in a window of a given size.
import assert from 'node:assert/strict';
import { decodePng } from './png.js';

// The box of the pixels that are not (near) black: what the game has drawn.
export function drawnBox(png) {
  const { width, height, rgba } = decodePng(png);
  let x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      if (rgba[o] + rgba[o + 1] + rgba[o + 2] > 24) {
        if (x < x0) x0 = x;
        if (x > x1) x1 = x;
        if (y < y0) y0 = y;
        if (y > y1) y1 = y;
      }
    }
  }
  return x1 < 0 ? null : { x: x0, y: y0, width: x1 - x0 + 1, height: y1 - y0 + 1 };
}

// The canvas's own pixels, in CSS pixels (the page's overlays hidden).
export async function screenshotCanvas(page) {
  await page.addStyleTag({ content: '#turn, #loading { visibility: hidden !important; }' });
  return page.locator('#canvas').screenshot({ animations: 'disabled', scale: 'css' });
}

// Polls until the drawn box matches `want` within `slack` pixels.
export async function waitForDrawnBox(page, want, slack, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  let box = null;
  while (Date.now() < deadline) {
    box = drawnBox(await screenshotCanvas(page));
    if (box && ['x', 'y', 'width', 'height'].every((k) => Math.abs(box[k] - want[k]) <= slack)) return box;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`drawn area ${JSON.stringify(box)} is not ${JSON.stringify(want)} (within ${slack} px)`);
}

// The design's box in a w x h window: scaled by the smaller ratio, centred.
export function fitted(w, h) {
  const s = Math.min(w / 640, h / 375);
  return { x: Math.round((w - 640 * s) / 2), y: Math.round((h - 375 * s) / 2),
           width: Math.round(640 * s), height: Math.round(375 * s) };
}
