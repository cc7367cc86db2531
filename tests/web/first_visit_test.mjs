// A first visit gets the program in one round trip: the site's page holds its
// script and its WebAssembly, and the window comes up with neither fetched as
// a file of its own (the service worker may cache them afterwards). The
// module's bytes in the page are the program's, in browsers that decode them
// with Uint8Array.fromHex and in those that lack it.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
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

test('the WebAssembly inside the page is the program\'s, read also where there is no Uint8Array.fromHex', () => {
  const page = fs.readFileSync(path.join(site, 'algebra-solver.html'), 'utf8');
  const script = page.match(/<script>(var Module = \{wasmBinary:[^]*?)<\/script>/);
  assert.ok(script, 'the page hands the runtime its WebAssembly');
  const context = vm.createContext({});
  vm.runInContext('delete Uint8Array.fromHex', context);
  vm.runInContext(script[1], context);
  assert.deepEqual(Buffer.from(context.Module.wasmBinary), fs.readFileSync(path.join(site, 'algebra-solver.wasm')));
});
