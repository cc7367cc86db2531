// Every behaviour row of the window (tests/behaviour/rows.cpp) on the real
// page, with the browser's real mouse and key events. The rows and their judge
// are compiled into the test site's program (behaviour_site.cpp), the same page
// otherwise: this file takes each row's steps from the page as objects, plays
// them as input, which only the driver can give, and asks the page to judge
// what they left with the same playRow as the desktop runners. Every row plays
// in the designed window; those that hold in any arrangement of the controls
// (their mouse steps aim at controls' centres, they ask nothing of a point)
// play again on a phone's screen, in the narrow arrangement.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, selector} from './harness.mjs';
import {behaviourSite} from './sites.mjs';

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
  await tab.goto(server.url('algebra-solver.html'));
  await tab.waitForFunction(() => document.documentElement.dataset.state === 'running');
}

await start();
const rows = await tab.evaluate(() => {
  const rows = [];
  for (let row = 0; row < Module.rowCount(); ++row) {
    rows.push({name: Module.rowName(row), steps: Module.rowSteps(row), anyArrangement: Module.rowKeepsToControls(row)});
  }
  return rows;
});

// The point of the page for a mouse step: the centre of the control's rectangle
// as it is now, or a point from its top-left corner (or the window's).
// On a small screen the control is first scrolled into view, as a user would.
function point(step) {
  return tab.evaluate((found, {centre, x, y}) => {
    if (found !== null) document.querySelector(found).scrollIntoView({block: 'nearest'});
    const client = document.getElementById('TForm1').getBoundingClientRect();
    let bounds = {left: 0, top: 0, width: client.width, height: client.height};
    if (found !== null) {
      const r = document.querySelector(found).getBoundingClientRect();
      bounds = {left: Math.round(r.left - client.left), top: Math.round(r.top - client.top),
        width: Math.round(r.width), height: Math.round(r.height)};
    }
    const [left, top] = centre
      ? [bounds.left + Math.floor(bounds.width / 2), bounds.top + Math.floor(bounds.height / 2)]
      : [bounds.left + x, bounds.top + y];
    return {x: client.left + left + 0.5, y: client.top + top + 0.5};
  }, step.control === null ? null : selector(step.control), step);
}

const mouseActions = {
  click: (p, button) => tab.mouse.click(p.x, p.y, {button}),
  dclick: async (p, button) => {
    await tab.mouse.click(p.x, p.y, {button, clickCount: 1});
    await tab.mouse.click(p.x, p.y, {button, clickCount: 2});
  },
  move: (p) => tab.mouse.move(p.x, p.y),
  press: async (p, button) => {
    await tab.mouse.move(p.x, p.y);
    await tab.mouse.down({button});
  },
  release: async (p, button) => {
    await tab.mouse.move(p.x, p.y);
    await tab.mouse.up({button});
  },
};

async function play(row, index, step) {
  if (step.kind === 'mouse') {
    await mouseActions[step.action](await point(step), step.button);
  } else if (step.kind === 'key') {
    for (const key of step.held) await tab.keyboard.down(key);
    await tab.keyboard.press(step.key);
    for (const key of [...step.held].reverse()) await tab.keyboard.up(key);
  } else if (step.kind === 'type') {
    await tab.keyboard.type(step.text);
  } else if (step.kind === 'setUp') {
    await tab.evaluate((row, index) => Module.setUp(row, index), row, index);
  } else {
    throw new Error(`a step this runner does not know: ${step.kind}`);
  }
}

test('the rows are there', () => {
  assert.ok(rows.length >= 94, `${rows.length} rows`);
  assert.ok(rows.filter((row) => row.anyArrangement).length >= 50, 'rows for any arrangement');
});

async function playRow(row, steps) {
  await start();
  for (const [index, step] of steps.entries()) await play(row, index, step);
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
