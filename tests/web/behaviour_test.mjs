// Every behaviour row of the window (tests/behaviour/rows.cpp) on the real
// page, with Chromium's real mouse and key events. The rows come from
// behaviour_runner (the rows compiled to WebAssembly, under Node), which also
// judges each row's outcome with the same playRow as the desktop runners: this
// file only plays the steps and reads the page's state back.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {serve, launch, site} from './harness.mjs';

const runner = process.env.ALGEBRA_BEHAVIOUR_RUNNER;
const decode = (text) => text === '%' ? '' : decodeURIComponent(text);

function rows() {
  const listed = spawnSync('node', [runner, 'list'], {encoding: 'utf8'});
  assert.equal(listed.status, 0, listed.stderr);
  const result = [];
  let row = null;
  for (const line of listed.stdout.split('\n')) {
    const [word, ...rest] = line.split(' ');
    if (word === 'row') result.push(row = {name: decode(rest[0]), steps: [], under: []});
    else if (word === 'under') row.under.push(rest.map(Number));
    else if (word && word !== 'end') row.steps.push([word, ...rest]);
  }
  return result;
}

let server, browser, tab;
before(async () => {
  server = await serve(site);
  // The rows' numbers are written with ".".
  browser = await launch({language: 'en-US'});
  tab = await browser.newPage();
});
after(async () => {
  await browser.close();
  server.close();
});

// A point of the page for a spot of the client area: the centre of a control's
// rectangle as it is now, or a point from its top-left corner (or the window's).
function point(control, where) {
  return tab.evaluate((control, where) => {
    const client = document.getElementById('TForm1').getBoundingClientRect();
    let bounds = {left: 0, top: 0, width: client.width, height: client.height};
    if (control !== '-') {
      const r = document.querySelector(`#TForm1 > [data-i="${control}"]`).getBoundingClientRect();
      bounds = {left: Math.round(r.left - client.left), top: Math.round(r.top - client.top),
        width: Math.round(r.width), height: Math.round(r.height)};
    }
    const [x, y] = where === 'centre'
      ? [bounds.left + Math.floor(bounds.width / 2), bounds.top + Math.floor(bounds.height / 2)]
      : where.split(',').map((n, i) => (i ? bounds.top : bounds.left) + Number(n));
    return {x: client.left + x + 0.5, y: client.top + y + 0.5};
  }, control, where);
}

async function pressKey(name) {
  const keys = name.split('+');
  for (const k of keys.slice(0, -1)) await tab.keyboard.down(k);
  await tab.keyboard.press(keys.at(-1));
  for (const k of keys.slice(0, -1).reverse()) await tab.keyboard.up(k);
}

async function play([word, ...rest]) {
  const mouse = tab.mouse;
  if (word === 'mouse') {
    const [action, button, control, where] = rest;
    const p = await point(control, where);
    if (action === 'click') await mouse.click(p.x, p.y, {button});
    else if (action === 'dclick') {
      await mouse.click(p.x, p.y, {button, clickCount: 1});
      await mouse.click(p.x, p.y, {button, clickCount: 2});
    } else if (action === 'move') await mouse.move(p.x, p.y);
    else {
      await mouse.move(p.x, p.y);
      await (action === 'press' ? mouse.down({button}) : mouse.up({button}));
    }
  } else if (word === 'key') {
    await pressKey(rest[0]);
  } else if (word === 'type') {
    await tab.keyboard.type(decode(rest[0]));
  } else if (word === 'text') {
    await tab.$eval(`#TForm1 > [data-i="${rest[0]}"]`, (e, text) => { e.value = text; }, decode(rest[1]));
  } else if (word === 'caption') {
    await tab.evaluate((i, text) => {
      Page.setCaption(i, text.replace(/\r\n?|\n\r?/g, '\n'), -1);
      Page.setShown(i, 1);
    }, Number(rest[0]), decode(rest[1]));
  } else {
    throw new Error(`a step this runner does not know: ${word}`);
  }
}

// The page's state as behaviour_runner reads it.
function snapshot(under) {
  return tab.evaluate((under) => {
    const encode = (text) => encodeURIComponent(text) || '%';
    const client = document.getElementById('TForm1');
    const box = client.getBoundingClientRect();
    const indexOf = (e) => e && e.parentElement === client ? e.dataset.i : '-';
    const lines = [`calls ${(Page.calls || []).join(' ')}`, `focus ${indexOf(document.activeElement)}`,
      `M ${Module._kindCode()}`];
    for (const e of client.children) {
      const r = e.getBoundingClientRect();
      const text = e.tagName === 'INPUT' ? e.value : e.textContent.replace(/\n/g, '\r\n');
      lines.push(`control ${e.dataset.i} ${e.style.display === 'none' ? 0 : 1} ${encode(text)} ` +
        `${Math.round(r.left - box.left)} ${Math.round(r.top - box.top)} ${Math.round(r.width)} ${Math.round(r.height)}`);
      if (e.classList.contains('tile')) lines.push(`face ${e.dataset.i} ${e.dataset.face}`);
    }
    const input = document.activeElement.tagName === 'INPUT' ? document.activeElement : null;
    lines.push(`selected ${encode(input ? input.value.slice(input.selectionStart, input.selectionEnd) : '')}`);
    lines.push(`default-look ${document.activeElement.classList.contains('push') ? 1 : 0}`);
    for (const [x, y] of under) {
      lines.push(`under ${x} ${y} ${indexOf(document.elementFromPoint(box.left + x + 0.5, box.top + y + 0.5))}`);
    }
    return lines.join('\n') + '\n';
  }, under);
}

const all = rows();
test('the rows are there', () => assert.ok(all.length >= 94, `${all.length} rows`));

all.forEach((row, index) => {
  test(row.name, async () => {
    await tab.goto(server.url('algebra-solver.html'));
    await tab.waitForFunction(() => document.documentElement.dataset.state === 'running');
    await tab.evaluate(() => Module._observeHandlers());
    for (const step of row.steps) await play(step);
    const state = await snapshot(row.under);
    // A button still held would carry into the next row.
    await tab.mouse.up().catch(() => {});
    const judged = spawnSync('node', [runner, 'check', String(index)], {input: state, encoding: 'utf8'});
    assert.equal(judged.status, 0, judged.stdout + judged.stderr);
  });
});
