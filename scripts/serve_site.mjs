// A static web server for the page, on 127.0.0.1: `node scripts/serve_site.mjs
// <folder> [port]` serves the folder and prints the page's address. The page's
// tests and benchmark use serve() too. Any static server will do as well.
// Files go compressed when the browser accepts it: brotli if Node's zlib has
// it, else gzip.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {fileURLToPath} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};
const compressible = new Set(['.html', '.js', '.wasm', '.webmanifest', '.svg']);

// The encodings in the order the server prefers them, each at its strongest
// (a file is compressed once, on its first request).
const encodings = [
  ...(zlib.brotliCompressSync ? [['br', (data) => zlib.brotliCompressSync(data, {params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length}})]] : []),
  ['gzip', (data) => zlib.gzipSync(data, {level: 9})],
];

// The first of the encodings that an Accept-Encoding header allows, by name
// or by "*" (a quality of 0 refuses one), or undefined for none.
function chooseEncoding(acceptEncoding = '') {
  const quality = new Map();
  for (const item of acceptEncoding.toLowerCase().split(',')) {
    const [name, ...parameters] = item.split(';').map((part) => part.trim());
    const q = parameters.find((parameter) => parameter.startsWith('q='));
    if (name) quality.set(name, q ? Number(q.slice(2)) : 1);
  }
  const allows = (name) => (quality.has(name) ? quality.get(name) : quality.get('*') || 0) > 0;
  return encodings.find(([name]) => allows(name));
}

// The compressed form of each file and encoding, kept while the file holds
// the same bytes (a rebuild under a running server changes them).
const compressed = new Map();
function compressedBody(file, [name, compress]) {
  const data = fs.readFileSync(file);
  const key = `${name}:${file}`;
  const kept = compressed.get(key);
  if (kept && kept.data.equals(data)) return kept.body;
  const body = compress(data);
  compressed.set(key, {data, body});
  return body;
}

function send(request, response, file) {
  const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream'};
  if (compressible.has(path.extname(file))) headers['Vary'] = 'Accept-Encoding';
  const encoding = headers['Vary'] && chooseEncoding(request.headers['accept-encoding']);
  if (!encoding) {
    response.writeHead(200, headers);
    fs.createReadStream(file).pipe(response);
    return;
  }
  const body = compressedBody(file, encoding);
  response.writeHead(200, {...headers, 'Content-Encoding': encoding[0], 'Content-Length': body.length});
  response.end(body);
}

// Serves the files of `root` until closed; server.requests counts the files it
// has answered, server.url(page) gives a page's address. While server.hanging
// is set, it stands for a network that hangs: each request is taken and never
// answered (server.closeAllConnections() lets them go).
export async function serve(root, port = 0) {
  root = path.resolve(root);
  const server = http.createServer((request, response) => {
    if (server.hanging) return;
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    server.requests += 1;
    send(request, response, file);
  });
  server.requests = 0;
  server.hanging = false;
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  server.url = (page) => `http://127.0.0.1:${server.address().port}/${page}`;
  return server;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const server = await serve(process.argv[2] || '.', Number(process.argv[3] || 8000));
  console.log(`The program is at ${server.url('algebra-solver.html')} (Ctrl+C stops the server)`);
}
