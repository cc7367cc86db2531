// After one visit the program opens from its service worker's cache: with the
// network cut, under another page name, and with a network that hangs; a new
// version shows on the visit after the one that fetched it, and the older
// version's cache is gone. The manifest makes the page installable. Where
// each response came from on a hanging network and what keeps the page from
// being installed only DevTools tells: those two run in Chromium alone.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {serve, launch, open, site, solve, state, engine, goOffline} from './drivers/harness.mjs';
import {siteFiles} from './drivers/sites.mjs';
import {copySite, writeWorker} from './sites/site_copies.mjs';

const devToolsOnly = {skip: engine !== 'chromium' && 'DevTools only'};

const running = () => document.documentElement.dataset.state === 'running';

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
      const withQuery = server.url(`${page}?x`);

      // The network goes: the browser offline, where it can be told, and the
      // server itself.
      await goOffline(tab, server);

      await tab.reload();
      await tab.waitForFunction(running, {timeout: 10000});
      assert.equal(server.requests, answered, 'nothing reached the server after the network was cut');
      await solve(tab, 'Квадратное уравнение', ['1', '-3', '2']);
      assert.equal((await state(tab)).answer, 'X1 = 2 X2 = 1');
      // A link may add a query, which names no other file.
      await tab.goto(withQuery);
      await assert.doesNotReject(tab.waitForFunction(running, {timeout: 10000}), 'the page with a query opens');
      assert.equal(server.requests, answered);
      assert.deepEqual(tab.problems.filter((p) => !/net::ERR_INTERNET_DISCONNECTED/.test(p)), []);
    } finally {
      await browser.close();
      server.close();
      fs.rmSync(folder, {recursive: true, force: true});
    }
  });
}

test('with a network that hangs, the page comes from the cache at once', devToolsOnly, async () => {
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
    // ALGEBRA_TEST_WAIT_SCALE stretches it on a slow machine, as it does every
    // wait of the window's tests.
    const second = 1000 * (Number(process.env.ALGEBRA_TEST_WAIT_SCALE) || 1);
    const limit = Date.now() + second;
    await assert.doesNotReject(tab.reload({waitUntil: 'domcontentloaded', timeout: second})
      .then(() => tab.waitForFunction(running, {timeout: Math.max(1, limit - Date.now())})),
    'the window is up within a second while the server hangs');
    // The page holds the program's script and WebAssembly.
    assert.equal(sources['algebra-solver.html'], 'cache-storage');
    assert.deepEqual(tab.problems, []);
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
  }
});

// Also behind a server that lets the browser keep each file for a day: a
// version is never pieced together from the files the browser kept. The
// cache of workers older than versions goes as well.
for (const maxAge of [null, 86400]) {
  const served = maxAge ? `, from a server that sends max-age=${maxAge}` : '';
  test(`a new version shows on the visit after the one that fetched it, and the older caches are gone${served}`, async () => {
    const page = 'algebra-solver.html';
    const folder = copySite(page);
    const older = writeWorker(folder);
    const server = await serve(folder);
    if (maxAge) server.prependListener('request', (_, response) => response.setHeader('Cache-Control', `max-age=${maxAge}`));
    const browser = await launch();
    const release = () => document.querySelector('meta[name=release]')?.content ?? null;
    const cacheNames = (tab) => tab.evaluate(() => caches.keys());
    try {
      const tab = await visit(browser, server, page);
      const names = await cacheNames(tab);
      assert.equal(names.length, 1);
      const [first] = names;
      assert.match(first, new RegExp(` ${older}$`));
      await tab.evaluate(async () => (await caches.open('algebra-solver')).put('older', new Response('older')));

      // The new version: another page, and the worker that the build writes
      // for the site then.
      const html = path.join(folder, page);
      fs.writeFileSync(html, fs.readFileSync(html, 'utf8').replace('<head>', '<head>\n<meta name="release" content="2">'));
      const version = writeWorker(folder);
      assert.notEqual(version, older, 'the version follows the page');
      const expected = first.replace(older, version);

      await tab.reload();
      await tab.waitForFunction(running, {timeout: 10000});
      assert.equal(await tab.evaluate(release), null, 'the visit that fetched the new version shows the older one');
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
}

test('two copies of the program on one origin keep their caches apart', async () => {
  // Two folders of one server, each with its own version.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-solver-sites-'));
  for (const [copy, release] of [['a', '1'], ['b', '2']]) {
    const folder = path.join(root, copy);
    fs.cpSync(site, folder, {recursive: true});
    const html = path.join(folder, 'algebra-solver.html');
    fs.writeFileSync(html, fs.readFileSync(html, 'utf8').replace('<head>', `<head>\n<meta name="release" content="${release}">`));
    writeWorker(folder);
  }
  const server = await serve(root);
  const browser = await launch();
  try {
    const pages = ['a/algebra-solver.html', 'b/algebra-solver.html'].map((page) => server.url(page));
    const tab = await visit(browser, server, 'a/algebra-solver.html');
    await tab.goto(pages[1]);
    await assert.doesNotReject(tab.waitForFunction(() => navigator.serviceWorker.controller, {timeout: 10000}),
      'the service worker of the second copy takes charge of it');
    assert.equal((await tab.evaluate(() => caches.keys())).length, 2);
    await goOffline(tab, server);
    for (const page of pages) {
      await tab.goto(page);
      await assert.doesNotReject(tab.waitForFunction(running, {timeout: 10000}), `${page} opens offline`);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(root, {recursive: true, force: true});
  }
});

test('the build lists every file of the site, and its worker\'s version covers them all', () => {
  const listed = fs.readFileSync(siteFiles, 'utf8').split('\n').filter(Boolean);
  assert.deepEqual([...listed].sort(), fs.readdirSync(site).sort());
  const built = fs.readFileSync(path.join(site, 'service-worker.js'), 'utf8').match(/^const version = '([0-9a-f]+)';$/m)[1];
  const folder = copySite('algebra-solver.html');
  try {
    assert.equal(writeWorker(folder, listed), built, 'the version of the files as they are now');
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
});

// A PNG's width and height, from its header.
function pngSize(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], 'a PNG signature');
  assert.equal(bytes.toString('latin1', 12, 16), 'IHDR');
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

test('the page is installable: the manifest, its icons, the theme colour and the description', devToolsOnly, async () => {
  const server = await serve(site);
  const browser = await launch();
  try {
    const tab = await visit(browser, server, 'algebra-solver.html');
    const devtools = await tab.createCDPSession();
    const {errors, data} = await devtools.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    assert.deepEqual((await devtools.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Сборник решений уравнений и неравенств');
    assert.equal((await devtools.send('Page.getAppId')).appId, server.url('algebra-solver'));
    const meta = (name) => document.querySelector(`meta[name=${name}]`)?.content;
    assert.equal(await tab.evaluate(meta, 'theme-color'), manifest.theme_color);
    assert.equal(await tab.evaluate(meta, 'description'), manifest.description);

    const sizes = [];
    for (const icon of manifest.icons) {
      const response = await fetch(server.url(icon.src));
      assert.equal(response.status, 200, icon.src);
      const bytes = Buffer.from(await response.arrayBuffer());
      if (icon.type === 'image/png') {
        assert.equal(pngSize(bytes), icon.sizes, icon.src);
        sizes.push(`${icon.sizes} ${icon.purpose ?? 'any'}`);
      }
    }
    assert.deepEqual(sizes.sort(), ['192x192 any', '512x512 any', '512x512 maskable']);

    // A launcher may cut a maskable icon to any shape that holds the circle
    // of 0.4 of its size about its centre: outside that circle there is only
    // the background, opaque to the edges.
    for (const icon of manifest.icons.filter((i) => i.purpose === 'maskable')) {
      const outside = await tab.evaluate(async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const {data, width, height} = context.getImageData(0, 0, canvas.width, canvas.height);
        const colours = new Set();
        for (let y = 0; y < height; ++y) {
          for (let x = 0; x < width; ++x) {
            if (Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) > 0.4 * width) {
              colours.add(data.subarray(4 * (y * width + x), 4 * (y * width + x) + 4).join());
            }
          }
        }
        return [...colours];
      }, icon.src);
      assert.deepEqual(outside, ['47,95,168,255'], icon.src);
    }
  } finally {
    await browser.close();
    server.close();
  }
});
