// A first visit gets the program in one round trip: the site's page holds its
// script and its WebAssembly, and the window comes up with neither fetched as
// a file of its own (the service worker may cache them afterwards).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, open, site, solve, state} from './harness.mjs';

test('the window comes up and solves from the page alone', async () => {
  const server = await serve(site);
  const browser = await launch();
  try {
    const tab = await open(browser, server);
    assert.equal(await tab.evaluate(() => document.documentElement.dataset.state), 'running');
    const fetched = await tab.evaluate(() =>
      performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname.split('/').pop()));
    assert.deepEqual(fetched.filter((name) => /\.(js|wasm)$/.test(name)), []);
    await solve(tab, 'Label10', ['1', '-3', '2']);
    assert.equal((await state(tab)).answer, 'X1 = 2 X2 = 1');
    assert.deepEqual(tab.problems, []);
  } finally {
    await browser.close();
    server.close();
  }
});
