// A static web server for the page, on 127.0.0.1: `node scripts/serve_site.mjs
// <folder> [port]` serves the folder and prints the page's address. The page's
// tests and benchmark use serve() too. Any static server will do as well,
// provided it sends .wasm as application/wasm.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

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
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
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
