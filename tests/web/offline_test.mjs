// After one visit the program opens from its service worker's cache: with the
// network cut, under another page name, and with a network that hangs; a new
// version shows on the visit after the one that fetched it, and the older
// version's cache is gone. Chromium only: DevTools tells where each response
// came from.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {serve, launch, open, site, solve, state} from './harness.mjs';

const running = () => document.documentElement.dataset.state === 'running';

// A copy of the site in a folder of its own, with the page under `page`.
function copySite(page) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-solver-site-'));
  fs.cpSync(site, folder, {recursive: true});
  fs.renameSync(path.join(folder, 'algebra-solver.html'), path.join(folder, page));
  return folder;
}

// Opens the page and waits until its service worker is in charge, which it is
// once it has cached the site.
async function visit(browser, server, page) {
  const tab = await open(browser, server, page);
  await assert.doesNotReject(tab.waitForFunction(() => navigator.serviceWorker.controller, {timeout: 10000}),
    'the service worker installs and takes charge of the page');
  return tab;
}

// The program's title comes from the page's file name, and the page may be
// renamed: the worker caches the page under the name it was registered with.
for (const page of ['algebra-solver.html', 'Моя алгебра.html']) {
  test(`a reload with the network cut still opens the program and solves (${page})`, async () => {
    const folder = copySite(page);
    const server = await serve(folder);
    const browser = await launch();
    try {
      const tab = await visit(browser, server, page);
      const answered = server.requests;

      // The network goes: DevTools' offline emulation, and the server itself.
      const devtools = await tab.createCDPSession();
      await devtools.send('Network.enable');
      await devtools.send('Network.emulateNetworkConditions',
        {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
      server.close();
      server.closeAllConnections();

      await tab.reload();
      await tab.waitForFunction(running, {timeout: 10000});
      assert.equal(server.requests, answered, 'nothing reached the server after the network was cut');
      await solve(tab, 'Label10', ['1', '-3', '2']);
      assert.equal((await state(tab)).answer, 'X1 = 2 X2 = 1');
      assert.deepEqual(tab.problems.filter((p) => !/net::ERR_INTERNET_DISCONNECTED/.test(p)), []);
    } finally {
      await browser.close();
      server.close();
      fs.rmSync(folder, {recursive: true, force: true});
    }
  });
}

test('with a network that hangs, the page, its script and its WebAssembly come from the cache at once', async () => {
  const server = await serve(site);
  const browser = await launch();
  try {
    const tab = await visit(browser, server, 'algebra-solver.html');
    const devtools = await tab.createCDPSession();
    await devtools.send('Network.enable');
    const sources = {};
    devtools.on('Network.responseReceived', ({response}) => {
      sources[new URL(response.url).pathname.slice(1)] = response.serviceWorkerResponseSource;
    });

    server.hanging = true;
    // A worker that asked the network first would wait for it for ever, so
    // any limit tells the two apart; the second is what a pupil on a hanging
    // school network is promised, some eight times what the window takes here
    // (0.11 to 0.15 s). What pins the behaviour is where the files came from.
    const limit = Date.now() + 1000;
    await assert.doesNotReject(tab.reload({waitUntil: 'domcontentloaded', timeout: 1000})
      .then(() => tab.waitForFunction(running, {timeout: Math.max(1, limit - Date.now())})),
    'the window is up within a second while the server hangs');
    for (const file of ['algebra-solver.html', 'algebra-solver.js', 'algebra-solver.wasm']) {
      assert.equal(sources[file], 'cache-storage', file);
    }
    assert.deepEqual(tab.problems, []);
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
  }
});

test('a new version shows on the visit after the one that fetched it, and the older cache is gone', async () => {
  const page = 'algebra-solver.html';
  const folder = copySite(page);
  const server = await serve(folder);
  const browser = await launch();
  const release = () => document.querySelector('meta[name=release]')?.content ?? null;
  const cacheNames = (tab) => tab.evaluate(() => caches.keys());
  try {
    const tab = await visit(browser, server, page);
    const names = await cacheNames(tab);
    assert.equal(names.length, 1);
    const [first] = names;

    // The new version: another page, and the worker that the build writes
    // for it, whose version differs.
    const worker = path.join(folder, 'service-worker.js');
    const source = fs.readFileSync(worker, 'utf8');
    const newer = source.replace(/^const version = '([0-9a-f]+)';$/m, (line, version) => line.replace(version, 'beef'));
    assert.notEqual(newer, source, 'the worker names its version');
    fs.writeFileSync(worker, newer);
    const html = path.join(folder, page);
    fs.writeFileSync(html, fs.readFileSync(html, 'utf8').replace('<head>', '<head>\n<meta name="release" content="2">'));

    await tab.reload();
    await tab.waitForFunction(running, {timeout: 10000});
    assert.equal(await tab.evaluate(release), null, 'the visit that fetched the new version shows the older one');
    const expected = first.replace(/ [0-9a-f]+$/, ' beef');
    assert.notEqual(expected, first);
    await assert.doesNotReject(
      tab.waitForFunction(async (name) => (await caches.keys()).join('|') === name, {timeout: 10000}, expected),
      'the new version\'s worker takes over and drops the older cache');

    await tab.reload();
    await tab.waitForFunction(running, {timeout: 10000});
    assert.equal(await tab.evaluate(release), '2', 'the next visit shows the new version');
    assert.deepEqual(await cacheNames(tab), [expected]);
    assert.deepEqual(tab.problems, []);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
});

test('the web app manifest names the program and its icons', async () => {
  const server = await serve(site);
  const browser = await launch();
  try {
    const tab = await open(browser, server);
    const devtools = await tab.createCDPSession();
    const {errors, data} = await devtools.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Сборник решений уравнений и неравенств');
    for (const icon of manifest.icons) {
      const response = await fetch(server.url(icon.src));
      assert.equal(response.status, 200, icon.src);
    }
  } finally {
    await browser.close();
    server.close();
  }
});
