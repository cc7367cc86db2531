// The service worker keeps only whole files of its own version, on a network
// that cuts or hangs: a cut install stores nothing and leaves the version in
// charge (or none), and the next whole visit installs; a site caught half-way
// through its deploy (the new worker, the old page) is refused; storage found
// empty or short is filled again while the page goes on working.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {setTimeout as sleep} from 'node:timers/promises';
import {isDeepStrictEqual} from 'node:util';
import {launch, site, goOffline} from './drivers/harness.mjs';
import {onFaultyServer, cutKinds} from './sites/faulty_server.mjs';
import {copySite, writeWorker} from './sites/site_copies.mjs';

const page = 'algebra-solver.html';
const running = () => document.documentElement.dataset.state === 'running';
const release = () => document.querySelector('meta[name=release]')?.content ?? null;

// What the caches hold: for each version, each file's size in bytes.
function cached(tab) {
  return tab.evaluate(async () => {
    const versions = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      const files = {};
      for (const request of await cache.keys()) {
        files[new URL(request.url).pathname.slice(1)] = (await (await cache.match(request)).arrayBuffer()).byteLength;
      }
      versions[name.split(' ').pop()] = files;
    }
    return versions;
  });
}

// What a version of the folder's site is to be cached as.
function whole(folder, version) {
  const files = {};
  for (const file of fs.readdirSync(folder).filter((name) => name !== 'service-worker.js')) {
    files[file] = fs.statSync(path.join(folder, file)).size;
  }
  return {[version]: files};
}
const versionOf = (folder) =>
  fs.readFileSync(path.join(folder, 'service-worker.js'), 'utf8').match(/^const version = '([0-9a-f]+)';$/m)[1];

// Until `check` holds, asked every fifth of a second for ten seconds.
async function until(check, what) {
  const limit = Date.now() + 10000;
  while (!(await check())) {
    assert.ok(Date.now() < limit, what);
    await sleep(200);
  }
}

// The worker has no install going on: done, or given up.
const settled = (tab) => tab.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  return !registration || (!registration.installing && !registration.waiting);
});

async function load(tab, url) {
  await tab.goto(url);
  await tab.waitForFunction(running, {timeout: 10000});
}
async function reload(tab) {
  await tab.reload();
  await tab.waitForFunction(running, {timeout: 10000});
}
const controlled = (tab) => tab.waitForFunction(() => navigator.serviceWorker.controller, {timeout: 10000});

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

for (const how of [...cutKinds, 'hang']) {
  test(`the worker's fetch of the page cut (${how}) stores nothing; the next whole visit installs`, () =>
    onFaultyServer(browser, site, async (server, tab) => {
      server.cut(page, how, 0.5, {from: 'worker'});
      await load(tab, server.url(page));
      await until(() => server.requestsOf(page, 'worker') > 0, 'the worker asks for the page');
      if (how === 'hang') server.release();
      await until(() => settled(tab), 'the install ends');
      assert.deepEqual(await cached(tab), {});
      assert.equal(await tab.evaluate(() => Boolean(navigator.serviceWorker.controller)), false);

      server.heal();
      await reload(tab);
      await controlled(tab);
      assert.deepEqual(await cached(tab), whole(site, versionOf(site)));
    }));
}

// The next version's page, and the worker the build writes for it; gives the
// older page back.
function nextVersion(folder) {
  const html = path.join(folder, page);
  const older = fs.readFileSync(html);
  fs.writeFileSync(html, older.toString().replace('<head>', '<head>\n<meta name="release" content="2">'));
  writeWorker(folder);
  return older;
}

const updates = [
  ['the next version\'s page cut for its worker', (server) => server.cut(page, 'close', 0.5, {from: 'worker'}),
    (server) => server.heal()],
  ['the next version\'s worker served before its page', (server, folder, older) => {
    const next = fs.readFileSync(path.join(folder, page));
    fs.writeFileSync(path.join(folder, page), older);
    return next;
  }, (server, folder, next) => fs.writeFileSync(path.join(folder, page), next)],
];

for (const [name, spoil, mend] of updates) {
  test(`${name}: the version in charge stays until the next one comes whole`, async () => {
    const folder = copySite(page);
    try {
      const first = writeWorker(folder);
      await onFaultyServer(browser, folder, async (server, tab) => {
        await load(tab, server.url(page));
        await controlled(tab);

        const older = nextVersion(folder);
        const next = versionOf(folder);
        const spoilt = spoil(server, folder, older);
        const asked = server.requestsOf(page, 'worker');
        await reload(tab);
        await until(() => server.requestsOf(page, 'worker') > asked, 'the next version\'s worker asks for the page');
        await until(() => settled(tab), 'its install ends');
        const firstWhole = whole(folder, first);
        firstWhole[first][page] = older.length;
        assert.deepEqual(await cached(tab), firstWhole);
        await reload(tab);
        assert.equal(await tab.evaluate(release), null);

        mend(server, folder, spoilt);
        await reload(tab);
        await until(async () => Object.keys(await cached(tab)).join() === next, 'the next version takes over');
        assert.deepEqual(await cached(tab), whole(folder, next));
        await reload(tab);
        assert.equal(await tab.evaluate(release), '2');
      });
    } finally {
      fs.rmSync(folder, {recursive: true, force: true});
    }
  });
}

// What storage loses, and a file that the worker alone asks for then, cut
// once: the filling checks what it gets as the install does, stores none of
// it, and the next visit tries again. (A file the page itself asks for may
// come through the worker too, as Firefox's requests of it show.)
const losses = [
  ['all of it', () => caches.keys().then((names) => Promise.all(names.map((name) => caches.delete(name)))),
    'LICENSE.txt'],
  ['the page alone', async (page) => {
    for (const name of await caches.keys()) await (await caches.open(name)).delete(page);
  }, null],
];

for (const [lost, lose, cut] of losses) {
  test(`cache storage that lost ${lost} is filled again, checked, and the page opens offline`, () =>
    onFaultyServer(browser, site, async (server, tab) => {
      await load(tab, server.url(page));
      await controlled(tab);
      const full = whole(site, versionOf(site));
      await until(async () => isDeepStrictEqual(await cached(tab), full), 'the worker installs');

      await tab.evaluate(lose, page);
      if (cut) server.cut(cut, 'close', 0.5, {times: 1});
      // Each visit fills what is missing, the page meanwhile working.
      await until(async () => {
        await reload(tab);
        return isDeepStrictEqual(await cached(tab), full);
      }, 'the cache is whole again');
      if (cut) assert.equal(server.log.filter((request) => request.fault).length, 1, `${cut} was cut once`);

      await goOffline(tab, server);
      await reload(tab);
    }));
}
