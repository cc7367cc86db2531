// A first visit on a network that cuts the page or stops sending it: the
// pupil never sees an empty window. The page says, in Russian, that it did
// not arrive whole, loads itself again once, and offers a button that loads it
// again; once the page comes whole, the window is up.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {setTimeout as sleep} from 'node:timers/promises';
import {launch, site, engine} from './drivers/harness.mjs';
import {onFaultyServer, cutKinds} from './sites/faulty_server.mjs';

const page = 'algebra-solver.html';

// What the pupil sees: the window (its frame takes room on the screen), the
// notice's words, and whether the program is running.
function seen(tab) {
  return tab.evaluate(() => {
    const window = document.getElementById('window');
    const notice = document.getElementById('not-whole');
    return {
      window: Boolean(window && window.getClientRects().length),
      notice: notice && notice.getClientRects().length ? notice.innerText.replace(/\s+/g, ' ').trim() : null,
      running: document.documentElement.dataset.state === 'running',
    };
  });
}
const reloadedNotice = () => performance.getEntriesByType('navigation')[0].type === 'reload' &&
  document.getElementById('not-whole')?.getClientRects().length > 0;
const running = () => document.documentElement.dataset.state === 'running';
const notice = 'Страница загрузилась не полностью. Связь с сайтом прервалась или идёт очень медленно. ' +
  'Проверьте подключение к интернету и загрузите страницу снова. Загрузить снова';

// Until the server has been asked for the page `count` times.
async function untilAsked(server, count) {
  const limit = Date.now() + 20000;
  while (server.requestsOf(page, 'page') < count) {
    assert.ok(Date.now() < limit, `the page is asked for ${count} times`);
    await sleep(50);
  }
}

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

const cases = [...cutKinds.flatMap((how) => [0.05, 0.5, 0.95].map((at) => [how, at])), ['hang', 0.5]];

// Until the page that the first one loaded again shows the notice. Classic WebDriver (WebKit) waits for a page
// to load before it runs a command, and a page that hangs never loads: each
// command there gives up after a second until the notice has ended the load.
async function untilNotice(tab) {
  const limit = Date.now() + 20000;
  for (;;) {
    if (await tab.evaluate(reloadedNotice).catch(() => false)) return;
    assert.ok(Date.now() < limit, 'the notice is shown');
    await sleep(100);
  }
}
const pageLoadTimeout = (milliseconds) => engine === 'webkit' && browser.driver.manage().setTimeouts({pageLoad: milliseconds});

for (const [how, at] of cases) {
  test(`the page cut at ${at * 100} % (${how}): a notice, one reload by itself, and the button`, (t) =>
    onFaultyServer(browser, site, async (server, tab) => {
      server.cut(page, how, at);
      const started = Date.now();
      await pageLoadTimeout(1000);
      // Not awaited where the driver can go on: a page that hangs never loads.
      tab.goto(server.url(page)).catch(() => {});
      await untilAsked(server, 2);
      await untilNotice(tab);
      await pageLoadTimeout(300000);
      t.diagnostic(`the notice for good ${Date.now() - started} ms after the first request`);
      // The second load, cut as well, reloads nothing by itself.
      await sleep(500);
      assert.equal(server.requestsOf(page, 'page'), 2, 'the page loads itself again once');
      assert.deepEqual(await seen(tab), {window: false, notice, running: false});

      server.heal();
      server.release();
      await tab.click('#load-again');
      await tab.waitForFunction(running, {timeout: 10000});
      assert.deepEqual(await seen(tab), {window: true, notice: null, running: true});
    }));
}

test('a page cut once comes whole with the reload it makes by itself', () =>
  onFaultyServer(browser, site, async (server, tab) => {
    server.cut(page, 'close', 0.5, {times: 1});
    await tab.goto(server.url(page)).catch(() => {});
    await tab.waitForFunction(running, {timeout: 10000});
    assert.equal(server.requestsOf(page, 'page'), 2);
    assert.deepEqual(await seen(tab), {window: true, notice: null, running: true});
  }));
