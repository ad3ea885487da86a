// The project's static server (tools/serve): precompressed copies sent to
// browsers that accept them, the right types, nothing outside its folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import http from 'node:http';
import zlib from 'node:zlib';
import { serveFolder, acceptedEncodings } from './lib/server.js';

let dir, server;
before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'serve-test-'));
  fs.writeFileSync(path.join(dir, 'game.wasm'), 'plain wasm');
  fs.writeFileSync(path.join(dir, 'game.wasm.br'), zlib.brotliCompressSync('plain wasm'));
  fs.writeFileSync(path.join(dir, 'game.wasm.gz'), zlib.gzipSync('plain wasm'));
  fs.writeFileSync(path.join(dir, 'page.html'), '<p>hi</p>');
  // A copy older than its file is stale and never sent.
  fs.writeFileSync(path.join(dir, 'stale.js'), 'new');
  fs.writeFileSync(path.join(dir, 'stale.js.br'), zlib.brotliCompressSync('old'));
  const past = new Date(Date.now() - 60_000);
  fs.utimesSync(path.join(dir, 'stale.js.br'), past, past);
  server = await serveFolder(dir);
});
after(async () => {
  await server?.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

// A raw request (fetch would decompress and hide the encoding).
function get(urlPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.get(server.url + urlPath.replace(/^\//, ''), { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
  });
}

test('sends the best encoding the request accepts', async () => {
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br' },
    { accept: 'gzip', encoding: 'gzip' },
    { accept: 'br;q=0, gzip', encoding: 'gzip' },
    { accept: '', encoding: undefined },
    { accept: 'identity', encoding: undefined },
  ];
  for (const c of cases) {
    const r = await get('/game.wasm', { 'Accept-Encoding': c.accept });
    assert.equal(r.status, 200);
    assert.equal(r.headers['content-encoding'], c.encoding, c.accept);
    assert.equal(r.headers['content-type'], 'application/wasm');
    assert.equal(r.headers.vary, 'Accept-Encoding');
    assert.equal(Number(r.headers['content-length']), r.body.length);
    const body = c.encoding === 'br' ? zlib.brotliDecompressSync(r.body)
      : c.encoding === 'gzip' ? zlib.gunzipSync(r.body) : r.body;
    assert.equal(body.toString(), 'plain wasm');
  }
});

test('never sends a compressed copy older than its file', async () => {
  const r = await get('/stale.js', { 'Accept-Encoding': 'br' });
  assert.equal(r.headers['content-encoding'], undefined);
  assert.equal(r.body.toString(), 'new');
});

test('refuses what lies outside the folder and what is not there', async () => {
  const cases = [
    { path: '/..%2f..%2fetc%2fpasswd', status: 403 },
    { path: '/%2e%2e/secret', status: 404 },  // the URL itself resolves ".." inside the folder
    { path: '/missing.js', status: 404 },
    { path: '/%E0%A4%A', status: 400 },
    { path: '/page.html', status: 200 },
  ];
  for (const c of cases) assert.equal((await get(c.path)).status, c.status, c.path);
});

test('reads Accept-Encoding as browsers write it', () => {
  assert.deepEqual([...acceptedEncodings('gzip, deflate, br, zstd')].sort(), ['br', 'deflate', 'gzip', 'zstd']);
  assert.deepEqual([...acceptedEncodings('br;q=0, gzip;q=0.5')], ['gzip']);
  assert.deepEqual([...acceptedEncodings(undefined)], []);
});
