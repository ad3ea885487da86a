// Checks of the browser build that need no page: programs built with the
// same flags as the editions, run under node (build/wasm/checks).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.VANTREL_WASM_DIR ?? path.join(here, '../../build/wasm/web'));
const checks = path.join(site, '..', 'checks');

test('bad input is caught in WebAssembly as it is natively', () => {
  const program = path.join(checks, 'bad_input_check.js');
  assert.ok(fs.existsSync(program), `${program} missing: build the browser editions first`);
  // emscripten's output predates node's built-in fetch.
  const run = spawnSync(process.execPath, ['--no-experimental-fetch', program], { encoding: 'utf8', timeout: 60_000 });
  assert.equal(run.status, 0, `exit ${run.status}\n${run.stdout}\n${run.stderr}`);
  assert.match(run.stdout, /^0 failed$/m);
});
