// Headless Chromium through playwright-core, using the Chromium on PATH (or
// $CHROMIUM): playwright never downloads a browser of its own here.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  const names = ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable'];
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('no Chromium on PATH (install Debian\'s chromium or set CHROMIUM)');
}

// `autoplay: false` keeps Chromium's own rule that sound starts only after a
// gesture (the tests of the first tap need it); `args` adds switches.
export function launchChromium({ autoplay = true, args = [] } = {}) {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // A closed network: keep Chromium from calling home. WebGL2 still works
    // without a GPU (software rendering).
    args: [
      '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-quic',
      ...(autoplay ? ['--autoplay-policy=no-user-gesture-required'] : []),
      ...args,
    ],
  });
}

// Collects a page's console lines and uncaught errors, and waits for lines.
export function watchConsole(page) {
  const lines = [];
  const errors = [];
  const errorLines = [];  // console lines at the error level
  const waiters = [];
  page.on('console', (msg) => {
    const text = msg.text();
    lines.push(text);
    if (msg.type() === 'error') errorLines.push(text);
    for (const w of [...waiters]) {
      const m = text.match(w.pattern);
      if (m) {
        waiters.splice(waiters.indexOf(w), 1);
        clearTimeout(w.timer);
        w.resolve(m);
      }
    }
  });
  page.on('pageerror', (err) => errors.push(String(err)));
  return {
    lines,
    errors,
    errorLines,
    waitFor(pattern, timeoutMs, from = 0) {
      for (const text of lines.slice(from)) {
        const m = text.match(pattern);
        if (m) return Promise.resolve(m);
      }
      return new Promise((resolve, reject) => {
        const w = { pattern, resolve };
        w.timer = setTimeout(() => {
          waiters.splice(waiters.indexOf(w), 1);
          reject(new Error(`no console line matching ${pattern} within ${timeoutMs} ms; ` +
            `last lines:\n${lines.slice(-15).join('\n')}`));
        }, timeoutMs);
        waiters.push(w);
      });
    },
  };
}
