// After one visit the program opens with no network: the service worker has
// cached the page, its script and its WebAssembly.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, open, site, solve, state, engine, goOffline} from './harness.mjs';

test('a reload with the network cut still opens the program and solves', async () => {
  const server = await serve(site);
  const browser = await launch();
  try {
    const tab = await open(browser, server);
    await tab.evaluate(() => navigator.serviceWorker.ready);
    const answered = server.requests;

    await goOffline(tab, server);

    await tab.reload();
    await tab.waitForFunction(() => document.documentElement.dataset.state == 'running', {timeout: 10000});
    assert.equal(server.requests, answered, 'nothing reached the server after the network was cut');
    await solve(tab, 'Label10', ['1', '-3', '2']);
    assert.equal((await state(tab)).answer, 'X1 = 2 X2 = 1');
    assert.deepEqual(tab.problems.filter((p) => !/net::ERR_INTERNET_DISCONNECTED/.test(p)), []);
  } finally {
    await browser.close();
  }
});

test('the web app manifest names the program and its icons', {skip: engine !== 'chromium' && 'DevTools only'}, async () => {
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
