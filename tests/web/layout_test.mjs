// The page on phones and tablets, in Chromium's emulation of each device and by
// touch alone. A finger gets the controls arranged for it at any size, on a
// tablet too: text of 16 px and targets of 48 × 48 px at least, each tile's
// caption inside its tile, nothing wider than the screen. On each device every
// kind is chosen, typed and solved, and the failure dialog answered, by taps;
// a tap is one click and leaves no hover face. Chromium only: device emulation
// and touch events come from DevTools.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {KnownDevices} from 'puppeteer-core';
import {serve, launch, state, selector, play, step} from './drivers/harness.mjs';
// The page with the behaviour rows' program, which also tells the handlers that ran.
import {behaviourSite, controlsOfKind, kindTitled, windowFacts} from './drivers/sites.mjs';

// Where the tiles and the rest both have room (a phone on its side, a
// tablet), the tiles stand beside the rest, not above it.
const devices = [
  {device: 'JioPhone 2'},
  {device: 'iPhone SE'},
  // Too short for three rows of tiles, too narrow for three columns beside the rest.
  {device: 'iPhone SE landscape'},
  {device: 'iPhone 14 Pro Max'},
  {device: 'iPhone 14 Pro Max landscape', beside: true},
  // Narrower than the window, and tall enough for it.
  {device: 'a phone of 720 × 480, landscape', beside: true},
  {device: 'Galaxy Tab S4', beside: true},
  {device: 'iPad Mini', beside: true},
  {device: 'iPad Mini landscape', beside: true},
  {device: 'Galaxy Tab S4 landscape', beside: true},
];

// Each kind, in the order its tile is read, with fields and the answer they
// give under ru-RU, and its tile, caption and handler.
const solved = {
  'Линейное уравнение': {fields: ['2', '-5'], answer: 'X = 2,5'},
  'Уравнение с модулем': {fields: ['2', '6'], answer: 'Ответ: X1 = 3 X2 = -3'},
  'Квадратное уравнение': {fields: ['1', '-3', '2'], answer: 'X1 = 2 X2 = 1'},
  'Система линейных уравнений': {fields: ['1', '1', '3', '1', '-1', '1'], answer: '(2;1)'},
  'Линейное неравенство': {fields: ['2', '-4'], answer: 'X > 2'},
  'Квадратное неравенство': {fields: ['1', '-2', '1'], answer: 'X = любое число, кроме 1'},
};
const tileNames = controlsOfKind('SpeedButton');
const kinds = windowFacts.readingOrder.filter((name) => tileNames.includes(name))
  .map((tile) => windowFacts.kinds.find((kind) => kind.tile === tile))
  .map((kind) => ({...kind, ...solved[kind.title]}));
const names = windowFacts.controls.map((c) => c.name);
const {calculateButton, editBoxes, titleLine} = windowFacts;
// The centre column, in the order it is read.
const column = windowFacts.readingOrder.filter((name) => !tileNames.includes(name));

let server, browser;
before(async () => {
  server = await serve(behaviourSite);
  browser = await launch();
});
after(async () => {
  await browser.close();
  server.close();
});

// Devices that puppeteer does not know.
const otherDevices = {
  'a phone of 720 × 480, landscape': {userAgent: KnownDevices['Pixel 2 landscape'].userAgent,
    viewport: {width: 720, height: 480, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true}},
};

// The page on `device` (or on the desktop-sized page of launch), running.
async function openOn(device) {
  const tab = await browser.newPage();
  const problems = [];
  tab.on('pageerror', (error) => problems.push(String(error)));
  tab.problems = problems;
  if (device) await tab.emulate(KnownDevices[device] ?? otherDevices[device]);
  await tab.goto(server.url('algebra-solver.html'));
  await tab.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 10000});
  return tab;
}

// What a finger and an eye find wrong on the screen as it is now: anything
// wider than the screen, a zoom, text under 16 px, a target under 48 × 48 px, a
// tile's caption outside its tile; the controls out of their reading order:
// the caption bar above all, the tiles above the title or left of it (left of
// it where they lie `beside` the rest), running down their columns as in the
// window (each below the one before, or at the top of a column right of the
// ones before), then from the top down the title, each prompt beside its
// field, the answer line, the push button.
function faults(tab, targets, beside) {
  return tab.evaluate((targets, kinds, selectors, centre, titleLine, beside) => {
    const found = [];
    const rect = (name) => document.querySelector(selectors[name]).getBoundingClientRect();
    const column = centre.filter((name) => document.querySelector(selectors[name]).style.display !== 'none');
    const above = (a, b) => a.bottom <= b.top + 0.5;
    const bar = document.getElementById('caption').getBoundingClientRect();
    for (const {tile} of kinds) {
      const r = rect(tile), title = rect(titleLine);
      if (!above(bar, r) || !((!beside && above(r, title)) || r.right <= title.left)) found.push(`${tile} out of order`);
    }
    const tiles = kinds.map(({tile}) => rect(tile));
    tiles.slice(1).forEach((r, i) => {
      const before = tiles[i];
      const down = Math.abs(r.left - before.left) < 0.5 && above(before, r);
      const nextColumn = Math.abs(r.top - tiles[0].top) < 0.5 && tiles.slice(0, i + 1).every((t) => t.right <= r.left + 0.5);
      if (!down && !nextColumn) found.push(`${kinds[i + 1].tile} off its column after ${kinds[i].tile}`);
    });
    column.slice(1).forEach((name, i) => {
      const before = rect(column[i]), r = rect(name);
      const beside = document.querySelector(selectors[name]).tagName === 'INPUT' && r.top < before.bottom && before.top < r.bottom &&
        before.right <= r.left;
      if (!beside && !above(before, r)) found.push(`${name} out of order after ${column[i]}`);
    });
    const width = document.documentElement.clientWidth;
    if (document.documentElement.scrollWidth > width) found.push(`page ${document.documentElement.scrollWidth} wide`);
    if (visualViewport.scale !== 1) found.push(`zoomed ${visualViewport.scale}`);
    const shown = [...document.querySelectorAll('#TForm1 [data-name], #caption, dialog[open] *')]
      .filter((e) => e.getClientRects().length > 0);
    for (const e of shown) {
      const name = e.dataset.name || e.id || e.tagName;
      const r = e.getBoundingClientRect();
      if (r.right > width + 0.5 || r.left < -0.5) found.push(`${name} out of the screen: ${r.left}..${r.right}`);
      const text = [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
      const size = parseFloat(getComputedStyle(e).fontSize);
      if ((text || e.tagName === 'INPUT') && size < 16) found.push(`${name} text ${size} px`);
    }
    for (const target of targets) {
      for (const e of document.querySelectorAll(target)) {
        const r = e.getBoundingClientRect();
        if (r.width > 0 && (r.width < 48 || r.height < 48)) {
          found.push(`${e.dataset.name || e.id} ${r.width} × ${r.height}`);
        }
      }
    }
    for (const {tile, caption} of kinds) {
      const t = document.querySelector(selectors[tile]).getBoundingClientRect();
      const c = document.querySelector(selectors[caption]).getBoundingClientRect();
      if (c.left < t.left || c.top < t.top || c.right > t.right || c.bottom > t.bottom) {
        found.push(`${caption} outside ${tile}`);
      }
    }
    return found;
  }, targets, kinds, Object.fromEntries(names.map((n) => [n, selector(n)])), column, titleLine, beside);
}

// The focused control, and the selection of a field as [start, what follows
// its end].
const entered = (tab) => tab.evaluate(() => {
  const e = document.activeElement;
  return [e.dataset.name, e.tagName === 'INPUT' ? e.selectionStart : null,
    e.tagName === 'INPUT' ? e.value.length - e.selectionEnd : null];
});
const tiles = (tab) => tab.evaluate((selectors) => {
  const client = document.getElementById('TForm1').getBoundingClientRect();
  return selectors.map((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return [r.left - client.left, r.top - client.top, r.width, r.height].map(Math.round).join();
  });
}, tileNames.map(selector));
const faces = (tab) => tab.evaluate((selectors) => selectors.map((s) => document.querySelector(s).dataset.face),
  tileNames.map(selector));
const calls = (tab) => tab.evaluate(() => Module.takeHandlerCalls());
// What a finger aims at: the tiles, the fields and the push button.
const controlTargets = [...tileNames, ...editBoxes, calculateButton].map(selector);
const dialogTargets = ['#ok', '#cancel', '#close'];

for (const {device, beside = false} of devices) {
  const arranged = beside ? 'the tiles beside the rest' : 'the tiles above the rest';
  test(`${device}: the arrangement for a finger, ${arranged}; every kind by touch`, async () => {
    const tab = await openOn(device);
    const check = async (when, targets = controlTargets) =>
      assert.deepEqual(await faults(tab, targets, beside), [], when);
    await check('at start');
    const tilesAtStart = await tiles(tab);
    assert.equal(await tab.evaluate(() => scrollY), 0, 'the page opens at its caption bar');

    for (const kind of kinds) {
      // The caption, and the bare corner of the tile, each one click; neither
      // takes the focus nor leaves a face behind.
      await play(tab, step.tap(kind.caption));
      assert.deepEqual(await calls(tab), [kind.handler], kind.caption);
      assert.deepEqual(await faces(tab), Array(6).fill('normal'), kind.caption);
      await play(tab, step.tap(kind.tile, {at: [3, 3]}));
      assert.deepEqual(await calls(tab), [kind.handler], kind.tile);
      assert.deepEqual(await faces(tab), Array(6).fill('normal'), kind.tile);
      assert.deepEqual(await entered(tab), [calculateButton, null, null], 'the focus stays where it was');

      for (const [f, text] of kind.fields.entries()) {
        await play(tab, step.tap(editBoxes[f]));
        // Entering a field selects what it holds, which typing replaces.
        assert.deepEqual(await entered(tab), [editBoxes[f], 0, 0]);
        await play(tab, step.type(text));
      }
      // A label takes neither the focus nor the selection.
      await play(tab, step.key('ArrowLeft', ['Shift']), step.tap(titleLine));
      const last = editBoxes[kind.fields.length - 1];
      assert.deepEqual(await entered(tab), [last, kind.fields.at(-1).length - 1, 0]);
      await check(`${kind.tile} chosen`);
      await play(tab, step.tap(calculateButton));
      assert.equal((await state(tab)).answer, kind.answer);
      assert.deepEqual(await calls(tab), ['Button7Click']);
      assert.equal(await tab.$eval(selector(calculateButton), (e) => getComputedStyle(e).backgroundColor),
        'rgb(225, 225, 225)', 'the push button shows no hover face after a tap');
      await check(`${kind.tile} solved`);
      assert.deepEqual(await tiles(tab), tilesAtStart, 'the tiles keep their places whatever the kind shows');
    }

    // A failure: the dialog fits the screen and is answered by a tap; the
    // focus goes back to the push button.
    await play(tab, step.tap(editBoxes[0]), step.type('8'.repeat(60) + 'x'), step.tap(calculateButton));
    assert.match((await state(tab)).dialog, /is an invalid float/);
    await check('the dialog up', [...controlTargets, ...dialogTargets]);
    assert.deepEqual(await tab.$eval('#failure', (e) => {
      const r = e.getBoundingClientRect();
      return [r.left >= 0, r.right <= document.documentElement.clientWidth];
    }), [true, true], 'the dialog fits the screen');
    await play(tab, step.tap('#ok'));
    const answered = await state(tab);
    assert.equal(answered.dialog, null);
    assert.equal(answered.answer, kinds.at(-1).answer);
    assert.deepEqual(await entered(tab), [calculateButton, null, null]);
    await check('the dialog answered');

    // Cancel ends the program; the page that says so offers to start again.
    await play(tab, step.tap(calculateButton), step.tap('#cancel'));
    assert.equal((await state(tab)).exitCode, '0');
    assert.deepEqual(await tab.evaluate(() => {
      const again = document.getElementById('again').getBoundingClientRect();
      const text = parseFloat(getComputedStyle(document.getElementById('ended')).fontSize);
      const page = document.documentElement;
      return [again.width >= 48 && again.height >= 48, text >= 16, page.scrollWidth <= page.clientWidth];
    }), [true, true, true], 'the ended page: a target, text and width a finger can use');
    assert.deepEqual(tab.problems, []);
    await tab.close();
  });
}

test('no control that takes the focus scrolls the window, which clips the push button as designed', async () => {
  const tab = await openOn(null);
  await play(tab, step.click(kindTitled('Система линейных уравнений').caption));
  // Tab through every stop, from the push button round to it again.
  const visited = [];
  for (let i = 0; i < 7; ++i) {
    await tab.keyboard.press('Tab');
    visited.push(await tab.evaluate(() => {
      const client = document.getElementById('TForm1');
      return `${document.activeElement.dataset.name} ${client.scrollLeft},${client.scrollTop}`;
    }));
  }
  assert.deepEqual(visited, windowFacts.tabOrder.map((n) => `${n} 0,0`));
  // The push button's last 2 px lie past the client area, unseen.
  assert.deepEqual(await tab.evaluate((push) => {
    const client = document.getElementById('TForm1').getBoundingClientRect();
    const r = document.querySelector(push).getBoundingClientRect();
    return [r.bottom - client.bottom, document.elementFromPoint(r.left + 10, client.bottom + 0.5).id];
  }, selector(calculateButton)), [2, 'window']);
  await tab.close();
});

test('a right click or a long press opens no menu, but on a field', async () => {
  const tab = await openOn(null);
  const linear = kindTitled('Линейное уравнение');
  await play(tab, step.click(linear.caption));
  await tab.evaluate(() => {
    window.menus = [];
    addEventListener('contextmenu', (e) => {
      window.menus.push(`${e.target.dataset.name || e.target.id} ${!e.defaultPrevented}`);
    });
  });
  // A control of each kind, a field last: only the field's menu opens.
  const clicked = [linear.caption, linear.tile, titleLine, windowFacts.prompts[0], calculateButton, editBoxes[0]];
  // Near the top-left corner, where a tile has no caption over it; then the
  // bare client area.
  await play(tab, ...clicked.map((name) => step.click(name, {button: 'right', at: [3, 3]})),
    step.click(null, {button: 'right'}));
  assert.deepEqual(await tab.evaluate(() => window.menus),
    [...clicked.map((name) => `${name} ${name === editBoxes[0]}`), 'TForm1 false']);
  await tab.close();
});

// What the rows, which play on a phone's screen with a mouse, cannot say: a
// key after taps keeps its rule in the narrow arrangement. The linear
// equation's fields are tapped into and given 2 and -5, and Tab takes the
// focus to the push button; then the keys.
const keyFlows = [
  {rule: 'Up on the push button goes to the previous stop, selected whole', keys: [step.key('ArrowUp')],
    focus: [editBoxes[1], 0, 0]},
  {rule: 'Enter in a field selects it whole and clicks nothing',
    keys: [step.key('Tab', ['Shift']), step.key('ArrowLeft'), step.key('Enter')], focus: [editBoxes[1], 0, 0]},
  {rule: 'Enter on the push button solves', keys: [step.key('Enter')], focus: [calculateButton, null, null],
    answer: 'X = 2,5'},
  {rule: 'Space on the push button solves', keys: [step.key('Space')], focus: [calculateButton, null, null],
    answer: 'X = 2,5'},
];

test('iPhone SE: the key rules in the narrow arrangement', async (t) => {
  const linear = kindTitled('Линейное уравнение');
  const taps = [step.tap(linear.caption), step.tap(editBoxes[0]), step.type('2'), step.tap(editBoxes[1]),
    step.type('-5'), step.key('Tab')];
  for (const {rule, keys, focus, answer = null} of keyFlows) {
    await t.test(rule, async () => {
      const tab = await openOn('iPhone SE');
      await play(tab, ...taps);
      await calls(tab);
      await play(tab, ...keys);
      assert.deepEqual(await entered(tab), focus);
      assert.equal((await state(tab)).answer, answer);
      assert.deepEqual(await calls(tab), answer ? ['Button7Click'] : []);
      await tab.close();
    });
  }
});
