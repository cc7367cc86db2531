// What the page's tests share: a static web server on 127.0.0.1 for the site,
// and Debian's Chromium, headless, driven by puppeteer-core over the DevTools
// protocol. A page on file:// cannot fetch its .wasm, hence the server.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// Serves the files of `root` until closed; `requests` counts what it answered.
export async function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    server.requests = (server.requests || 0) + 1;
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = (page) => `http://127.0.0.1:${server.address().port}/${page}`;
  return server;
}

// Chromium with a fresh profile; `language` sets navigator.language.
export async function launch({language = 'ru-RU', width = 760, height = 440} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-solver-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    defaultViewport: {width, height},
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--accept-lang=${language}`, `--lang=${language}`,
      '--font-render-hinting=none'],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// The site built by the wasm preset, or the one named by ALGEBRA_SITE.
export const site = process.env.ALGEBRA_SITE ||
  path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../build/wasm/web/site');

// Opens the page and waits for the window (or the ended page) to be up.
export async function open(browser, server, page = 'algebra-solver.html') {
  const tab = await browser.newPage();
  const problems = [];
  tab.on('pageerror', (error) => problems.push(String(error)));
  tab.on('console', (message) => message.type() == 'error' && problems.push(message.text()));
  tab.problems = problems;
  await tab.goto(server.url(page));
  await tab.waitForFunction(() => document.documentElement.dataset.state, {timeout: 10000});
  return tab;
}
