// A first visit gets the program in one round trip: the site's page holds its
// script and its WebAssembly, and the window comes up with neither fetched as
// a file of its own (the site has no other copy of them). The
// module's bytes in the page are the program's, in browsers that decode them
// with Uint8Array.fromHex and in those that lack it.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {serve, launch, open, site, solve, state} from './drivers/harness.mjs';
import {programOfPage} from './drivers/page_program.mjs';
// What the program's link wrote, beside the site, which the build puts into the page.
import {program} from './drivers/sites.mjs';

test('the window comes up and solves from the page alone', async () => {
  const server = await serve(site);
  const browser = await launch();
  try {
    const tab = await open(browser, server);
    assert.equal(await tab.evaluate(() => document.documentElement.dataset.state), 'running');
    const fetched = await tab.evaluate(() =>
      performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname.split('/').pop()));
    assert.deepEqual(fetched.filter((name) => /\.(js|wasm)$/.test(name)), []);
    await solve(tab, 'Квадратное уравнение', ['1', '-3', '2']);
    assert.equal((await state(tab)).answer, 'X1 = 2 X2 = 1');
    assert.deepEqual(tab.problems, []);
  } finally {
    await browser.close();
    server.close();
  }
});

// The program starts where its script stands, while the rest of the page is
// still parsed; a browser that will not compile so large a module on its main
// thread starts it once the module is compiled in the background, which may
// end before or after the parse, as the machine is busy.
for (const [how, refusedOnMainThread] of [
  ['at once, while the page is parsed', false],
  ['where the module compiles in the background', true],
]) {
  test(`the program starts ${how}, and solves`, async () => {
    const server = await serve(site);
    const browser = await launch();
    try {
      const tab = await browser.newPage();
      const problems = [];
      tab.on('pageerror', (error) => problems.push(String(error)));
      tab.on('console', (message) => ['error', 'warn'].includes(message.type()) && problems.push(message.text()));
      await tab.evaluateOnNewDocument((refused) => {
        if (refused) {
          WebAssembly.Module = function Module() { throw new RangeError('WebAssembly.Module(): too large'); };
        }
        new MutationObserver(() => { window.startedWhile ??= document.readyState; })
          .observe(document, {subtree: true, attributeFilter: ['data-state']});
      }, refusedOnMainThread);
      await tab.goto(server.url('algebra-solver.html'));
      await tab.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 10000});
      if (!refusedOnMainThread) assert.equal(await tab.evaluate(() => window.startedWhile), 'loading');
      await solve(tab, 'Квадратное уравнение', ['1', '-3', '2']);
      assert.equal((await state(tab)).answer, 'X1 = 2 X2 = 1');
      assert.deepEqual(problems, []);
    } finally {
      await browser.close();
      server.close();
    }
  });
}

test('the WebAssembly inside the page is the program\'s, read also where there is no Uint8Array.fromHex', () => {
  const linked = fs.readFileSync(path.join(program, 'algebra-solver.wasm'));
  const page = path.join(site, 'algebra-solver.html');
  assert.deepEqual(programOfPage(page, {withoutFromHex: true}), linked);
  assert.deepEqual(programOfPage(page), linked);
});
