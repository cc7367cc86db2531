// A server of the site on 127.0.0.1 that misbehaves on command, as a school
// network does: it cuts a file short or stops sending it half-way, for the
// page's tests of what a pupil sees then. It answers as serve() does
// (scripts/serve_site.mjs) for what the tests use of that: url(page), close()
// and closeAllConnections(). HTTP/1.1 written by hand, so that
// each fault is exactly the one asked for; one request a connection.
//
// server.cut(file, how, at, {times, from}) makes the next `times` requests of
// `file` (all, by default) from `from` ('page' for the browser's own
// navigation, 'worker' for what the service worker fetches, 'script' for the
// worker's own script, or any) fault
// after the fraction `at` of the file's bytes:
//   'length'   the full Content-Length sent, then the connection closed early
//   'chunked'  chunked, the connection closed before the last chunk
//   'close'    no length: the connection closed, which ends a body in HTTP/1.x,
//              so the browser takes the part for the whole file
//   'hang'     the full Content-Length sent, then nothing more, until the
//              server is closed or server.release() lets the hanging ones go.
// server.heal() drops the faults. server.log lists each request answered:
// {file, from, fault}.
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

export const cutKinds = ['length', 'chunked', 'close'];

// Who asked, from the headers of fetch metadata and of a worker's script.
function requester(headers) {
  if (headers['sec-fetch-mode'] === 'navigate') return 'page';
  if (headers['service-worker'] === 'script') return 'script';
  return headers['sec-fetch-dest'] === 'empty' ? 'worker' : 'page';
}

function parse(head) {
  const [requestLine, ...lines] = head.split('\r\n');
  const [method, target] = requestLine.split(' ');
  const headers = {};
  for (const line of lines) {
    const colon = line.indexOf(':');
    if (colon > 0) headers[line.slice(0, colon).trim().toLowerCase()] = line.slice(colon + 1).trim();
  }
  return {method, target, headers};
}

export async function serveFaulty(root) {
  root = path.resolve(root);
  const sockets = new Set();
  const hanging = new Set();
  let faults = [];

  function answer(socket, {method, target, headers}) {
    const name = decodeURIComponent(new URL(target, 'http://localhost').pathname).slice(1);
    const file = path.join(root, path.normalize(name));
    if (method !== 'GET' || !file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      socket.end('HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n');
      return;
    }
    const from = requester(headers);
    const fault = faults.find((f) => f.file === name && f.times > 0 && (!f.from || f.from === from));
    server.log.push({file: name, from, fault: fault ? fault.how : null});
    const body = fs.readFileSync(file);
    const type = `Content-Type: ${types[path.extname(file)] || 'application/octet-stream'}\r\n`;
    const head = (lines) => `HTTP/1.1 200 OK\r\n${type}${lines}Connection: close\r\nCache-Control: no-store\r\n\r\n`;
    if (!fault) {
      socket.end(Buffer.concat([Buffer.from(head(`Content-Length: ${body.length}\r\n`)), body]));
      return;
    }
    fault.times -= 1;
    const part = body.subarray(0, Math.floor(body.length * fault.at));
    if (fault.how === 'chunked') {
      socket.end(Buffer.concat([Buffer.from(head('Transfer-Encoding: chunked\r\n') + `${part.length.toString(16)}\r\n`),
        part, Buffer.from('\r\n')]));
    } else if (fault.how === 'close') {
      socket.end(Buffer.concat([Buffer.from(head('')), part]));
    } else {
      socket.write(Buffer.concat([Buffer.from(head(`Content-Length: ${body.length}\r\n`)), part]));
      if (fault.how === 'hang') hanging.add(socket);
      else socket.end();
    }
  }

  const server = net.createServer((socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      sockets.delete(socket);
      hanging.delete(socket);
    });
    socket.on('error', () => {});
    let received = Buffer.alloc(0);
    const onData = (data) => {
      received = Buffer.concat([received, data]);
      const end = received.indexOf('\r\n\r\n');
      if (end < 0) return;
      socket.off('data', onData);
      answer(socket, parse(received.subarray(0, end).toString('latin1')));
    };
    socket.on('data', onData);
  });
  server.log = [];
  server.cut = (file, how, at, {times = Infinity, from = null} = {}) => {
    faults.push({file, how, at, times, from});
  };
  server.heal = () => { faults = []; };
  server.release = () => hanging.forEach((socket) => socket.destroy());
  server.requestsOf = (file, from) => server.log.filter((r) => r.file === file && (!from || r.from === from)).length;
  server.closeAllConnections = () => sockets.forEach((socket) => socket.destroy());
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = (page) => `http://127.0.0.1:${server.address().port}/${page}`;
  return server;
}

// Runs check(server, tab) with a server of its own for `root`, a new origin
// that no service worker of another check answers, and a new tab of
// `browser`; closes both after.
export async function onFaultyServer(browser, root, check) {
  const server = await serveFaulty(root);
  const tab = await browser.newPage();
  try {
    await check(server, tab);
  } finally {
    await tab.close();
    server.close();
    server.closeAllConnections();
  }
}
