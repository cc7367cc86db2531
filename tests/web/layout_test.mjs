// The page on phones and tablets, in Chromium's emulation of each device and by
// touch alone. Where the window with its caption bar and the page's margin fits
// the screen, it is the designed window, control for control; where it does not,
// the same controls are arranged for the narrow screen: text of 16 px and
// targets of 48 × 48 px at least, each tile's caption inside its tile, nothing
// wider than the screen. Either way every kind is chosen, typed and solved, and
// the failure dialog answered, by taps; a tap is one click and leaves no hover
// face. Chromium only: device emulation and touch events come from DevTools.
// The test also saves both arrangements after solving x²−3x+2=0 as
// web-page.png and web-page-phone.png in its working folder (the README's
// screenshots).
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {KnownDevices} from 'puppeteer-core';
import {serve, launch, state, solve, selector} from './harness.mjs';
// The page with the behaviour rows' program, which also tells the handlers that ran.
import {behaviourSite} from './sites.mjs';

const devices = [
  {device: 'JioPhone 2', narrow: true},
  {device: 'iPhone SE', narrow: true},
  {device: 'iPhone SE landscape', narrow: true},
  {device: 'iPhone 14 Pro Max', narrow: true},
  {device: 'iPhone 14 Pro Max landscape', narrow: true},
  {device: 'Galaxy Tab S4', narrow: true},
  {device: 'iPad Mini', narrow: false},
  {device: 'iPad Mini landscape', narrow: false},
  {device: 'Galaxy Tab S4 landscape', narrow: false},
];

// Each kind by its tile and the caption over it, with fields and the answer
// they give under ru-RU.
const kinds = [
  {tile: 'Button1', caption: 'Label8', handler: 'Button1Click', fields: ['2', '-5'], answer: 'X = 2,5'},
  {tile: 'Button2', caption: 'Label9', handler: 'Button2Click', fields: ['2', '6'], answer: 'Ответ: X1 = 3 X2 = -3'},
  {tile: 'Button3', caption: 'Label10', handler: 'Button3Click', fields: ['1', '-3', '2'], answer: 'X1 = 2 X2 = 1'},
  {tile: 'Button4', caption: 'Label11', handler: 'Button4Click', fields: ['1', '1', '3', '1', '-1', '1'],
    answer: '(2;1)'},
  {tile: 'Button6', caption: 'Label12', handler: 'Button6Click', fields: ['2', '-4'], answer: 'X > 2'},
  {tile: 'Button5', caption: 'Label13', handler: 'Button5Click', fields: ['1', '-2', '1'],
    answer: 'X = любое число, кроме 1'},
];
const names = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'Label1', 'Label2', 'Label3', 'Label4', 'Label5',
  'Label6', 'Label7', 'Button7', 'Button1', 'Label8', 'Button2', 'Button3', 'Button4', 'Button6', 'Button5', 'Label9',
  'Label10', 'Label11', 'Label12', 'Label13', 'Label14'];

let server, browser, designed;
before(async () => {
  server = await serve(behaviourSite);
  browser = await launch();
  // The designed window with every control shown.
  const tab = await openOn(null);
  await solve(tab, 'Label11', kinds[3].fields);
  designed = await arrangement(tab);
  await solve(tab, 'Label10', kinds[2].fields);
  const margin = 16, frame = await tab.$eval('#window', (e) => e.getBoundingClientRect().toJSON());
  await tab.screenshot({path: 'web-page.png', clip: {x: frame.x - margin, y: frame.y - margin,
    width: frame.width + 2 * margin, height: frame.height + 2 * margin}});
  await tab.close();
});
after(async () => {
  await browser.close();
  server.close();
});

// The page on `device` (or on the desktop-sized page of launch), running.
async function openOn(device) {
  const tab = await browser.newPage();
  const problems = [];
  tab.on('pageerror', (error) => problems.push(String(error)));
  tab.problems = problems;
  if (device) await tab.emulate(KnownDevices[device]);
  await tab.goto(server.url('algebra-solver.html'));
  await tab.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 10000});
  return tab;
}

// Where each shown control lies in the client area, and the window's parts.
function arrangement(tab) {
  return tab.evaluate((names, selectors) => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return [r.left, r.top, r.width, r.height].map(Math.round);
    };
    const client = document.getElementById('TForm1').getBoundingClientRect();
    const controls = {};
    names.forEach((name, i) => {
      const e = document.querySelector(selectors[i]);
      const r = e.getBoundingClientRect();
      controls[name] = e.style.display === 'none' ? null : {label: e.tagName === 'SPAN', text: e.textContent,
        box: [r.left - client.left, r.top - client.top, r.width, r.height].map(Math.round)};
    });
    return {client: box(document.getElementById('TForm1')), caption: box(document.getElementById('caption')),
      controls};
  }, names, names.map(selector));
}

// Where the controls shown now lie otherwise than in the designed window, or
// are sized otherwise (a label for the same caption).
function unlike(now) {
  const found = [];
  for (const [name, at] of Object.entries(now.controls)) {
    const want = designed.controls[name];
    if (!at) continue;
    const same = !at.label || at.text === want.text ? 4 : 2;
    if (at.box.slice(0, same).join() !== want.box.slice(0, same).join()) found.push(`${name} at ${at.box}`);
  }
  for (const part of ['client', 'caption']) {
    if (now[part].join() !== designed[part].join()) found.push(`${part} at ${now[part]}`);
  }
  return found;
}

// The centre of a control, or a spot 3 px inside its top-left corner, brought
// into view first as a finger would scroll to it.
async function tap(tab, target, where = 'centre') {
  const point = await tab.evaluate((target, where) => {
    const e = document.querySelector(target);
    e.scrollIntoView({block: 'center', inline: 'center'});
    const r = e.getBoundingClientRect();
    return where === 'centre' ? {x: r.left + r.width / 2, y: r.top + r.height / 2} : {x: r.left + 3, y: r.top + 3};
  }, target, where);
  await tab.touchscreen.tap(point.x, point.y);
}

// What a finger and an eye find wrong on the screen as it is now: anything
// wider than the screen, a zoom, text under 16 px, a target under 48 × 48 px, a
// tile's caption outside its tile; the controls out of their reading order:
// the caption bar above all, the tiles above the title or left of it, then
// from the top down the title, each prompt beside its field, the answer line,
// the push button.
function faults(tab, targets) {
  return tab.evaluate((targets, kinds, selectors) => {
    const found = [];
    const rect = (name) => document.querySelector(selectors[name]).getBoundingClientRect();
    const column = ['Label14', 'Label1', 'Edit1', 'Label2', 'Edit2', 'Label3', 'Edit3', 'Label4', 'Edit4', 'Label5',
      'Edit5', 'Label6', 'Edit6', 'Label7', 'Button7']
      .filter((name) => document.querySelector(selectors[name]).style.display !== 'none');
    const above = (a, b) => a.bottom <= b.top + 0.5;
    const bar = document.getElementById('caption').getBoundingClientRect();
    for (const {tile} of kinds) {
      const r = rect(tile), title = rect('Label14');
      if (!above(bar, r) || !(above(r, title) || r.right <= title.left)) found.push(`${tile} out of order`);
    }
    column.slice(1).forEach((name, i) => {
      const before = rect(column[i]), r = rect(name);
      const beside = name.startsWith('Edit') && r.top < before.bottom && before.top < r.bottom &&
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
  }, targets, kinds, Object.fromEntries(names.map((n) => [n, selector(n)])));
}

// The focused control, and the selection of a field as [start, what follows
// its end].
const entered = (tab) => tab.evaluate(() => {
  const e = document.activeElement;
  return [e.dataset.name, e.tagName === 'INPUT' ? e.selectionStart : null,
    e.tagName === 'INPUT' ? e.value.length - e.selectionEnd : null];
});
const tiles = (tab) => tab.evaluate(() => {
  const client = document.getElementById('TForm1').getBoundingClientRect();
  return [...document.querySelectorAll('.tile')].map((e) => {
    const r = e.getBoundingClientRect();
    return [r.left - client.left, r.top - client.top, r.width, r.height].map(Math.round).join();
  });
});
const faces = (tab) => tab.evaluate(() => [...document.querySelectorAll('.tile')].map((e) => e.dataset.face));
const calls = (tab) => tab.evaluate(() => Module.takeHandlerCalls());
const controlTargets = ['.tile', '#TForm1 > .edit', '.push'];
const dialogTargets = ['#ok', '#cancel', '#close'];

for (const {device, narrow} of devices) {
  test(`${device}: ${narrow ? 'the narrow arrangement' : 'the designed window'}; every kind by touch`, async () => {
    const tab = await openOn(device);
    const check = async (when, targets = controlTargets) => {
      if (narrow) assert.deepEqual(await faults(tab, targets), [], when);
      else assert.deepEqual(unlike(await arrangement(tab)), [], when);
    };
    await check('at start');
    const tilesAtStart = await tiles(tab);
    assert.equal(await tab.evaluate(() => scrollY), 0, 'the page opens at its caption bar');

    for (const kind of kinds) {
      // The caption, and the bare corner of the tile, each one click; neither
      // takes the focus nor leaves a face behind.
      await tap(tab, selector(kind.caption));
      assert.deepEqual(await calls(tab), [kind.handler], kind.caption);
      assert.deepEqual(await faces(tab), Array(6).fill('normal'), kind.caption);
      await tap(tab, selector(kind.tile), 'corner');
      assert.deepEqual(await calls(tab), [kind.handler], kind.tile);
      assert.deepEqual(await faces(tab), Array(6).fill('normal'), kind.tile);
      assert.deepEqual(await entered(tab), ['Button7', null, null], 'the focus stays where it was');

      for (const [f, text] of kind.fields.entries()) {
        await tap(tab, selector(`Edit${f + 1}`));
        // Entering a field selects what it holds, which typing replaces.
        assert.deepEqual(await entered(tab), [`Edit${f + 1}`, 0, 0]);
        await tab.keyboard.type(text);
      }
      // A label takes neither the focus nor the selection.
      await tab.keyboard.down('Shift');
      await tab.keyboard.press('ArrowLeft');
      await tab.keyboard.up('Shift');
      await tap(tab, selector('Label14'));
      const last = `Edit${kind.fields.length}`;
      assert.deepEqual(await entered(tab), [last, kind.fields.at(-1).length - 1, 0]);
      await check(`${kind.tile} chosen`);
      await tap(tab, selector('Button7'));
      assert.equal((await state(tab)).answer, kind.answer);
      assert.deepEqual(await calls(tab), ['Button7Click']);
      assert.equal(await tab.$eval(selector('Button7'), (e) => getComputedStyle(e).backgroundColor),
        'rgb(225, 225, 225)', 'the push button shows no hover face after a tap');
      await check(`${kind.tile} solved`);
      assert.deepEqual(await tiles(tab), tilesAtStart, 'the tiles keep their places whatever the kind shows');
      if (device === 'iPhone SE' && kind.tile === 'Button3') {
        await tab.screenshot({path: 'web-page-phone.png', fullPage: true});
      }
    }

    // A failure: the dialog fits the screen and is answered by a tap; the
    // focus goes back to the push button.
    await tap(tab, selector('Edit1'));
    await tab.keyboard.type('8'.repeat(60) + 'x');
    await tap(tab, selector('Button7'));
    assert.match((await state(tab)).dialog, /is an invalid float/);
    await check('the dialog up', [...controlTargets, ...dialogTargets]);
    assert.deepEqual(await tab.$eval('#failure', (e) => {
      const r = e.getBoundingClientRect();
      return [r.left >= 0, r.right <= document.documentElement.clientWidth];
    }), [true, true], 'the dialog fits the screen');
    await tap(tab, '#ok');
    const answered = await state(tab);
    assert.equal(answered.dialog, null);
    assert.equal(answered.answer, kinds.at(-1).answer);
    assert.deepEqual(await entered(tab), ['Button7', null, null]);
    await check('the dialog answered');

    // Cancel ends the program; the page that says so offers to start again.
    await tap(tab, selector('Button7'));
    await tap(tab, '#cancel');
    assert.equal((await state(tab)).exitCode, '0');
    if (narrow) {
      assert.deepEqual(await tab.evaluate(() => {
        const again = document.getElementById('again').getBoundingClientRect();
        const text = parseFloat(getComputedStyle(document.getElementById('ended')).fontSize);
        const page = document.documentElement;
        return [again.width >= 48 && again.height >= 48, text >= 16, page.scrollWidth <= page.clientWidth];
      }), [true, true, true], 'the ended page: a target, text and width a finger can use');
    }
    assert.deepEqual(tab.problems, []);
    await tab.close();
  });
}

test('no control that takes the focus scrolls the window, which clips the push button as designed', async () => {
  const tab = await openOn(null);
  await tab.click(selector('Label11'));
  // Tab through every stop, from the push button round to it again.
  const visited = [];
  for (let i = 0; i < 7; ++i) {
    await tab.keyboard.press('Tab');
    visited.push(await tab.evaluate(() => {
      const client = document.getElementById('TForm1');
      return `${document.activeElement.dataset.name} ${client.scrollLeft},${client.scrollTop}`;
    }));
  }
  assert.deepEqual(visited, ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'Button7'].map((n) => `${n} 0,0`));
  // The push button's last 2 px lie past the client area, unseen.
  assert.deepEqual(await tab.evaluate((push) => {
    const client = document.getElementById('TForm1').getBoundingClientRect();
    const r = document.querySelector(push).getBoundingClientRect();
    return [r.bottom - client.bottom, document.elementFromPoint(r.left + 10, client.bottom + 0.5).id];
  }, selector('Button7')), [2, 'window']);
  await tab.close();
});

test('a right click or a long press opens no menu, but on a field', async () => {
  const tab = await openOn(null);
  await tab.click(selector('Label8'));
  await tab.evaluate(() => {
    window.menus = [];
    addEventListener('contextmenu', (e) => {
      window.menus.push(`${e.target.dataset.name || e.target.id} ${!e.defaultPrevented}`);
    });
  });
  for (const name of ['Label8', 'Button1', 'Label14', 'Label1', 'Button7', 'Edit1']) {
    // Near the top-left corner, where a tile has no caption over it.
    await tab.click(selector(name), {button: 'right', offset: {x: 3, y: 3}});
  }
  await tab.mouse.click(360, 200, {button: 'right'});
  assert.deepEqual(await tab.evaluate(() => window.menus),
    ['Label8 false', 'Button1 false', 'Label14 false', 'Label1 false', 'Button7 false', 'Edit1 true', 'TForm1 false']);
  await tab.close();
});

// The keys of a phone's keyboard keep their rules in the narrow arrangement.
// From the push button, with the linear equation's fields holding 2 and -5.
const keyFlows = [
  {rule: 'Tab wraps from the push button to the first field, selected whole', keys: ['Tab'], focus: ['Edit1', 0, 0]},
  {rule: 'Shift+Tab goes back to the last field shown', keys: ['Shift+Tab'], focus: ['Edit2', 0, 0]},
  {rule: 'Tab visits only the fields shown and the push button', keys: ['Tab', 'Tab', 'Tab'],
    focus: ['Button7', null, null]},
  {rule: 'Right on the push button goes to the next stop', keys: ['ArrowRight'], focus: ['Edit1', 0, 0]},
  {rule: 'Up on the push button goes to the previous stop', keys: ['ArrowUp'], focus: ['Edit2', 0, 0]},
  {rule: 'Enter in a field selects it whole and clicks nothing', keys: ['Shift+Tab', 'ArrowLeft', 'Enter'],
    focus: ['Edit2', 0, 0]},
  {rule: 'Enter on the push button solves', keys: ['Enter'], focus: ['Button7', null, null], answer: 'X = 2,5'},
  {rule: 'Space on the push button solves', keys: ['Space'], focus: ['Button7', null, null], answer: 'X = 2,5'},
];

test('iPhone SE: the key rules in the narrow arrangement', async (t) => {
  for (const {rule, keys, focus, answer = null} of keyFlows) {
    await t.test(rule, async () => {
      const tab = await openOn('iPhone SE');
      await tap(tab, selector('Label8'));
      await tap(tab, selector('Edit1'));
      await tab.keyboard.type('2');
      await tap(tab, selector('Edit2'));
      await tab.keyboard.type('-5');
      await tab.keyboard.press('Tab');
      await calls(tab);
      for (const key of keys) {
        const [modifier, name] = key.includes('+') ? key.split('+') : [null, key];
        if (modifier) await tab.keyboard.down(modifier);
        await tab.keyboard.press(name);
        if (modifier) await tab.keyboard.up(modifier);
      }
      assert.deepEqual(await entered(tab), focus);
      assert.equal((await state(tab)).answer, answer);
      assert.deepEqual(await calls(tab), answer ? ['Button7Click'] : []);
      await tab.close();
    });
  }
});
