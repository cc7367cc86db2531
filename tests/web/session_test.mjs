// How the WebKit driver meets the end of its session, which WebKit brings
// about when the web process of a page dies during a command (as WebKitGTK's
// does now and then on a busy machine): here the process is killed on purpose.
// Ended while a page opens at the start of a test, the session is started
// afresh and the test goes on; ended during a step of a test, every later
// step of that test fails, an opening too, and the next test begins afresh.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {serve, launch, open, opening, site} from './drivers/harness.mjs';

let server, browser;
before(async () => {
  server = await serve(site);
  browser = await launch();
});
after(async () => {
  await browser.close();
  server.close();
});

// The WebKit web processes below this one, from /proc.
function webProcesses() {
  const parents = new Map();
  const names = new Map();
  for (const entry of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const close = stat.lastIndexOf(')');
      names.set(Number(entry), stat.slice(stat.indexOf('(') + 1, close));
      parents.set(Number(entry), Number(stat.slice(close + 2).split(' ')[1]));
    } catch {
      // Ended meanwhile.
    }
  }
  const below = (pid) => {
    for (let up = parents.get(pid); up; up = parents.get(up)) if (up === process.pid) return true;
    return false;
  };
  return [...names].filter(([pid, name]) => name.startsWith('WebKitWebProces') && below(pid)).map(([pid]) => pid);
}

// Runs a script in the page that takes a second, and kills the web processes
// while it runs: what a crash during a command does.
async function crashDuring(tab) {
  const pids = webProcesses();
  assert.ok(pids.length > 0, 'no WebKit web process');
  const pending = tab.evaluate(() => new Promise((resolve) => setTimeout(resolve, 1000)));
  pending.catch(() => {});
  await new Promise((resolve) => setTimeout(resolve, 200));
  for (const pid of pids) process.kill(pid, 'SIGKILL');
  return pending;
}

let tab;
const page = () => server.url('algebra-solver.html');
const running = () => tab.evaluate(() => document.documentElement.dataset.state);

test('a crash while the page opens at the start of a test: the test goes on in a fresh session', async () => {
  tab = await browser.newPage();
  const session = browser.driver;
  let crashed = false;
  await opening(tab, async () => {
    await tab.goto(page());
    if (!crashed) {
      crashed = true;
      await crashDuring(tab);
    }
  });
  assert.ok(crashed);
  assert.notEqual(browser.driver, session);
  assert.equal(await running(), 'running');
});

test('a crash during a step fails that step, the steps after it and an opening', async () => {
  await tab.goto(page());
  await assert.rejects(crashDuring(tab), {name: 'SessionLost', message: /web process crashed or hung.*during this step/});
  await assert.rejects(running(), {name: 'SessionLost', message: /ended earlier in this test/});
  await assert.rejects(opening(tab, () => tab.goto(page())), {name: 'SessionLost'});
  await assert.rejects(browser.newPage(), {name: 'SessionLost'});
});

test('the test after the crash begins in a fresh session', async () => {
  const other = await open(browser, server);
  assert.equal(await other.evaluate(() => document.documentElement.dataset.state), 'running');
  assert.equal(await tab.evaluate(() => location.href), 'about:blank');
});
