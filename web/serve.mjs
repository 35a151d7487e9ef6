// A small static server for the page, on 127.0.0.1 only: `node web/serve.mjs FOLDER [PORT]`
// (scripts/serve-web), and what the browser test and the load benchmark load the page from.
// As a good static host does: validators (ETag, Last-Modified) so a second visit downloads
// nothing that did not change, `no-cache` so a new build is seen at once, byte ranges, and gzip
// for what compresses (the program's script and wasm, the page, the packs' index).
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.pack': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};
const compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.json', '.webmanifest']);

// Answers the server, listening; `port` 0 picks a free one (server.address().port).
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const known = new Map();   // file -> { mtimeMs, size, body, tag, gzip }
  async function load(file) {
    const info = await stat(file);
    const cached = known.get(file);
    if (cached && cached.mtimeMs === info.mtimeMs && cached.size === info.size) return cached;
    const body = await readFile(file);
    const entry = {
      mtimeMs: info.mtimeMs, size: info.size, body, modified: info.mtime.toUTCString(),
      tag: `"${createHash('sha1').update(body).digest('base64url').slice(0, 22)}"`,
      gzip: compressible.has(extname(file)) ? gzipSync(body, { level: 6 }) : null,
    };
    known.set(file, entry);
    return entry;
  }
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const entry = await load(file);
      const headers = {
        'Content-Type': types[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: entry.tag,
        'Last-Modified': entry.modified,
        'Accept-Ranges': 'bytes',
        Vary: 'Accept-Encoding',
      };
      const match = request.headers['if-none-match'];
      const since = request.headers['if-modified-since'];
      if ((match && match.split(/\s*,\s*/).includes(entry.tag)) ||
          (!match && since && Date.parse(since) >= Math.floor(entry.mtimeMs / 1000) * 1000)) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      const range = /^bytes=(\d+)-(\d*)$/.exec(request.headers.range ?? '');
      if (range) {
        const start = Number(range[1]);
        const end = range[2] ? Math.min(Number(range[2]), entry.size - 1) : entry.size - 1;
        if (start > end) {
          response.writeHead(416, { 'Content-Range': `bytes */${entry.size}` });
          response.end();
          return;
        }
        response.writeHead(206, { ...headers, 'Content-Range': `bytes ${start}-${end}/${entry.size}`,
          'Content-Length': end - start + 1 });
        response.end(request.method === 'HEAD' ? undefined : entry.body.subarray(start, end + 1));
        return;
      }
      let body = entry.body;
      if (entry.gzip && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        body = entry.gzip;
        headers['Content-Encoding'] = 'gzip';
      }
      response.writeHead(200, { ...headers, 'Content-Length': body.length });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      const missing = error.code === 'ENOENT' || error.code === 'ENOTDIR' || error instanceof URIError;
      response.writeHead(missing ? 404 : 500, { 'Content-Type': 'text/plain' });
      response.end(missing ? 'not found\n' : 'cannot read the file\n');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, portText = '8080'] = process.argv.slice(2);
  const port = Number(portText);
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, port).catch((error) => {
    console.error(`serve: cannot listen on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  });
  console.log(`serving ${folder} on http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
