// Every behaviour row of the window (tests/behaviour/rows.cpp) on the real
// page, with the browser's real mouse and key events. The rows and their judge
// are compiled into the test site's program (sites/behaviour_site.cpp), the same page
// otherwise: this file takes each row's steps from the page as objects, plays
// them as input, which only the driver can give, and asks the page to judge
// what they left with the same playRow as the desktop runners. Every row plays
// in the designed window; those that hold in any arrangement of the controls
// (their mouse steps aim at controls' centres, they ask nothing of a point)
// play again on a phone's screen, in the narrow arrangement.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, opening, play} from './drivers/harness.mjs';
import {behaviourSite} from './drivers/sites.mjs';

const server = await serve(behaviourSite);
// The rows' numbers are written with ".".
const browser = await launch({language: 'en-US'});
let tab = await browser.newPage();
// A phone's screen, upright, where the window does not fit.
const phone = await launch({language: 'en-US', width: 360, height: 640});
after(async () => {
  await browser.close();
  await phone.close();
  server.close();
});

// A window just shown, the focus on Button7.
async function start() {
  await opening(tab, async () => {
    await tab.goto(server.url('algebra-solver.html'));
    await tab.waitForFunction(() => document.documentElement.dataset.state === 'running');
  });
}

await start();
const rows = await tab.evaluate(() => {
  const rows = [];
  for (let row = 0; row < Module.rowCount(); ++row) {
    rows.push({name: Module.rowName(row), steps: Module.rowSteps(row), anyArrangement: Module.rowKeepsToControls(row)});
  }
  return rows;
});

test('the rows are there', () => {
  assert.ok(rows.length >= 94, `${rows.length} rows`);
  assert.ok(rows.filter((row) => row.anyArrangement).length >= 50, 'rows for any arrangement');
});

async function playRow(row, steps) {
  await start();
  await play(tab, ...steps);
  const mismatches = await tab.evaluate((row) => Module.judgeRow(row), row);
  // A button still held would carry into the next row.
  await tab.mouse.up().catch(() => {});
  assert.deepEqual(mismatches, []);
}

rows.forEach(({name, steps}, row) => {
  test(name, () => playRow(row, steps));
});

test('on a phone: the window arranged for the narrow screen', async () => {
  tab = await phone.newPage();
  await start();
  const arranged = await tab.evaluate(() => ({
    display: getComputedStyle(document.getElementById('TForm1')).display,
    wider: document.documentElement.scrollWidth > innerWidth,
  }));
  assert.deepEqual(arranged, {display: 'grid', wider: false});
});

rows.forEach(({name, steps, anyArrangement}, row) => {
  if (anyArrangement) test(`on a phone: ${name}`, () => playRow(row, steps));
});
