// The site's server (scripts/serve_site.mjs) sends a file compressed as the
// request's Accept-Encoding allows, and the bytes that come back, once
// decoded, are the file's as it is now on disk.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {serve} from '../../scripts/serve_site.mjs';

const decode = {br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (body) => body};

// The raw answer: no client in between that decodes it.
function get(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === undefined ? {} : {'Accept-Encoding': acceptEncoding};
    http.get(url, {headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({headers: response.headers, body: Buffer.concat(chunks)}));
    }).on('error', reject);
  });
}

async function withSite(files, check) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-solver-serve-'));
  for (const [name, data] of Object.entries(files)) fs.writeFileSync(path.join(root, name), data);
  const server = await serve(root);
  try {
    await check(server, root);
  } finally {
    server.close();
    fs.rmSync(root, {recursive: true, force: true});
  }
}

const page = '<!DOCTYPE html>\n' + '<p>Линейное уравнение ax+b=0</p>\n'.repeat(200);
const image = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3, 4, 5, 6, 7, 8]);

test('each file goes in the first encoding that the request allows', async () => {
  const brotli = zlib.brotliCompressSync ? 'br' : 'gzip';
  const cases = [
    // [Accept-Encoding, file, the encoding it comes in]
    ['gzip, deflate, br, zstd', 'page.html', brotli],
    ['gzip, deflate', 'page.html', 'gzip'],
    ['GZip', 'page.html', 'gzip'],
    ['br;q=0, gzip;q=0.5', 'page.html', 'gzip'],
    ['*', 'page.html', brotli],
    ['*;q=0, gzip', 'page.html', 'gzip'],
    ['gzip;q=0', 'page.html', 'none'],
    ['identity', 'page.html', 'none'],
    ['deflate', 'page.html', 'none'],
    [undefined, 'page.html', 'none'],
    // Already compressed: sent as it is.
    ['gzip, deflate, br', 'icon.png', 'none'],
  ];
  await withSite({'page.html': page, 'icon.png': image}, async (server, root) => {
    for (const [accept, file, encoding] of cases) {
      const {headers, body} = await get(server.url(file), accept);
      const what = `${file} for Accept-Encoding: ${accept}`;
      assert.equal(headers['content-encoding'] || 'none', encoding, what);
      if (encoding !== 'none') assert.equal(Number(headers['content-length']), body.length, what);
      assert.deepEqual(decode[encoding](body), fs.readFileSync(path.join(root, file)), what);
    }
    assert.equal((await get(server.url('page.html'), 'gzip')).headers['vary'], 'Accept-Encoding');
  });
});

test('a file rebuilt under the running server goes compressed as it is now', async () => {
  await withSite({'page.html': page}, async (server, root) => {
    for (const accept of ['gzip, br', 'gzip']) {
      await get(server.url('page.html'), accept);
      const rebuilt = page.replace('ax+b=0', 'ax+b>0');
      fs.writeFileSync(path.join(root, 'page.html'), rebuilt);
      const {headers, body} = await get(server.url('page.html'), accept);
      assert.equal(decode[headers['content-encoding'] || 'none'](body).toString(), rebuilt, accept);
      fs.writeFileSync(path.join(root, 'page.html'), page);
    }
  });
});
