#!/usr/bin/env node
// A small static server for the browser editions, on the loopback address
// only. Beside each big file the build leaves a brotli (.br) and a gzip (.gz)
// copy; a browser that accepts one gets it with the matching Content-Encoding,
// so nothing is compressed per request.
//   node tools/serve/serve.mjs [--port N] [folder]    (default 8000, build/wasm/web)
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', // lets the browser compile while it downloads
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.json': 'application/json',
};

// Best first; the first the request accepts and the folder holds is sent.
const encodings = [
  { name: 'br', suffix: '.br' },
  { name: 'gzip', suffix: '.gz' },
];

// Which encodings a request accepts: "br;q=0" and the like count as refused.
export function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of String(header ?? '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

function statFile(file) {
  try {
    const st = fs.statSync(file);
    return st.isFile() ? st : null;
  } catch {
    return null;
  }
}

export function createHandler(root) {
  const base = path.resolve(root);
  return (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let urlPath;
    try {
      urlPath = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (urlPath.endsWith('/')) urlPath += 'index.html';
    const file = path.resolve(base, '.' + urlPath);
    // Nothing outside the served folder, whatever the request says.
    if (!file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    const plain = statFile(file);
    if (!plain) {
      res.writeHead(404).end();
      return;
    }
    const headers = {
      'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-store',
      'X-Content-Type-Options': 'nosniff',
    };
    let sendFile = file, size = plain.size;
    const accepted = acceptedEncodings(req.headers['accept-encoding']);
    for (const e of encodings) {
      const st = statFile(file + e.suffix);
      if (!st) continue;
      headers.Vary = 'Accept-Encoding';
      // A stale copy (older than its file) is never sent.
      if (accepted.has(e.name) && st.mtimeMs >= plain.mtimeMs) {
        headers['Content-Encoding'] = e.name;
        sendFile = file + e.suffix;
        size = st.size;
        break;
      }
    }
    headers['Content-Length'] = size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    const stream = fs.createReadStream(sendFile);
    stream.on('error', () => res.destroy());
    stream.pipe(res);
  };
}

// Serves `root` on 127.0.0.1 (port 0: a free one). Resolves to { url, port, close }.
export async function serveFolder(root, { port = 0 } = {}) {
  const server = http.createServer(createHandler(root));
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const actual = server.address().port;
  return {
    url: `http://127.0.0.1:${actual}/`,
    port: actual,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections?.();
    }),
  };
}

function main(argv) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  let port = 8000;
  let folder = path.resolve(here, '../../build/wasm/web');
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--port') {
      port = Number(argv[++i]);
      if (!Number.isInteger(port) || port < 0 || port > 65535) {
        console.error(`serve: --port wants a number from 0 to 65535, not '${argv[i]}'`);
        return 2;
      }
    } else if (a === '--help' || a === '-h') {
      console.log('usage: serve.mjs [--port N] [folder]   (serves on 127.0.0.1 only)');
      return 0;
    } else if (a.startsWith('-')) {
      console.error(`serve: unknown option '${a}' (known: --port N)`);
      return 2;
    } else {
      folder = path.resolve(a);
    }
  }
  if (!fs.existsSync(folder)) {
    console.error(`serve: ${folder} does not exist: build the browser editions first`);
    return 1;
  }
  serveFolder(folder, { port }).then(
    (s) => console.log(`serving ${folder} at ${s.url}  (web.html, device.html)`),
    (e) => {
      console.error(`serve: cannot listen on 127.0.0.1:${port}: ${e.message}`);
      process.exitCode = 1;
    });
  return undefined;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const code = main(process.argv.slice(2));
  if (code !== undefined) process.exitCode = code;
}
