// The window's rules on the page with real input events: clicks and double
// clicks on tiles and captions, drags, the tiles' faces, the keys of the push
// button and the fields, and the traps a browser sets: a middle click that
// would paste X11's primary selection into a field, and a press on a tile
// released off it.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, open, site, control} from './harness.mjs';

let server, browser;
before(async () => {
  server = await serve(site);
  browser = await launch();
});
after(async () => {
  await browser.close();
  server.close();
});

// Points of the client area: a control's centre, or a point from its top-left corner.
async function at(tab, name, dx, dy) {
  return tab.evaluate((i, dx, dy) => {
    const e = i === null ? document.getElementById('TForm1') : document.querySelector(`#TForm1 > [data-i="${i}"]`);
    const r = e.getBoundingClientRect();
    return dx === undefined ? {x: r.left + r.width / 2, y: r.top + r.height / 2} : {x: r.left + dx, y: r.top + dy};
  }, name == 'TForm1' ? null : control[name], dx, dy);
}

const steps = {
  click: async (tab, p) => tab.mouse.click(p.x, p.y),
  dclick: async (tab, p) => {
    await tab.mouse.click(p.x, p.y, {clickCount: 1});
    await tab.mouse.click(p.x, p.y, {clickCount: 2});
  },
  mclick: async (tab, p) => tab.mouse.click(p.x, p.y, {button: 'middle'}),
  rclick: async (tab, p) => tab.mouse.click(p.x, p.y, {button: 'right'}),
  press: async (tab, p) => {
    await tab.mouse.move(p.x, p.y);
    await tab.mouse.down();
  },
  move: async (tab, p) => tab.mouse.move(p.x, p.y),
  release: async (tab, p) => {
    await tab.mouse.move(p.x, p.y);
    await tab.mouse.up();
  },
  key: async (tab, key) => {
    const parts = key.split('+');
    for (const k of parts.slice(0, -1)) await tab.keyboard.down(k);
    await tab.keyboard.press(parts.at(-1));
    for (const k of parts.slice(0, -1).reverse()) await tab.keyboard.up(k);
  },
  type: async (tab, text) => tab.keyboard.type(text),
};

async function play(tab, script) {
  for (const [verb, ...where] of script) {
    if (verb == 'key' || verb == 'type') await steps[verb](tab, where[0]);
    else await steps[verb](tab, await at(tab, ...where));
  }
}

function observe(tab) {
  return tab.evaluate(() => {
    const focused = document.activeElement.dataset.i;
    const names = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6'];
    const input = document.activeElement.tagName == 'INPUT' ? document.activeElement : null;
    return {
      calls: Page.calls || [],
      M: Module._kindCode(),
      focus: focused === undefined ? '' : focused,
      fields: names.filter((n, i) => document.querySelector(`#TForm1 > [data-i="${i}"]`).style.display != 'none'),
      selected: input ? input.value.slice(input.selectionStart, input.selectionEnd) : null,
      faces: Object.fromEntries([...document.querySelectorAll('.tile')].map((e) => [e.dataset.i, e.dataset.face])),
    };
  });
}

const C = control;
const rows = [
  {rule: 'a double click on Label11 runs its handler twice', script: [['dclick', 'Label11']],
    calls: ['Button4Click', 'Button4Click'], M: 4},
  {rule: 'a double click on Label8 runs its handler once', script: [['dclick', 'Label8']], calls: ['Button1Click'], M: 1},
  {rule: 'a double click on the bare part of a tile runs its handler twice', script: [['dclick', 'Button5', 2, 108]],
    calls: ['Button5Click', 'Button5Click'], M: 6},
  {rule: 'a right click on a caption runs nothing', script: [['rclick', 'Label8']], calls: [], M: 0},
  {rule: 'a press on a tile released off it runs nothing',
    script: [['press', 'Button1', 2, 108], ['move', 'TForm1', 300, 150], ['release', 'TForm1', 300, 150]], calls: [], M: 0},
  {rule: 'a press on a tile dragged off and back runs its handler on the release',
    script: [['press', 'Button1', 2, 108], ['move', 'TForm1', 300, 150], ['release', 'Button1', 2, 100]],
    calls: ['Button1Click'], M: 1},
  {rule: 'a press on a caption released on the bare tile runs nothing',
    script: [['press', 'Label8'], ['release', 'Button1', 2, 108]], calls: [], M: 0},
  {rule: 'Enter on the push button calculates', script: [['key', 'Enter']], calls: ['Button7Click'], focus: C.Button7},
  {rule: 'Space on the push button calculates', script: [['key', ' ']], calls: ['Button7Click'], focus: C.Button7},
  {rule: 'Escape does nothing', script: [['key', 'Escape']], calls: [], focus: C.Button7},
  {rule: 'Tab wraps past the hidden fields to the push button',
    script: [['click', 'Label8'], ['key', 'Tab'], ['key', 'Tab'], ['key', 'Tab']], focus: C.Button7},
  {rule: 'Shift+Tab with six fields goes to Edit6', script: [['click', 'Label11'], ['key', 'Shift+Tab']], focus: C.Edit6},
  {rule: 'Left on the push button goes to the previous control', script: [['click', 'Label8'], ['key', 'ArrowLeft']],
    focus: C.Edit2},
  {rule: 'Tab into a field selects its text', script: [['click', 'Label8'], ['click', 'Edit1'], ['type', '12345'],
    ['key', 'Tab'], ['key', 'Tab'], ['key', 'Tab']], focus: C.Edit1, selected: '12345'},
  {rule: 'a click into a field selects its text on the release', script: [['click', 'Label8'], ['click', 'Edit1'],
    ['type', '12345'], ['key', 'Tab'], ['click', 'Edit1']], focus: C.Edit1, selected: '12345'},
  {rule: 'a second click in the field places the caret', script: [['click', 'Label8'], ['click', 'Edit1'],
    ['type', '12345'], ['key', 'Tab'], ['click', 'Edit1'], ['click', 'Edit1']], focus: C.Edit1, selected: ''},
  {rule: 'Enter in a field selects its text again and runs nothing', script: [['click', 'Label8'], ['click', 'Edit1'],
    ['type', '12345'], ['key', 'End'], ['key', 'Enter']], calls: ['Button1Click'], focus: C.Edit1, selected: '12345'},
  {rule: 'Up in a field moves the caret as Left does', script: [['click', 'Label8'], ['click', 'Edit1'],
    ['type', '12345'], ['key', 'ArrowUp'], ['key', 'Shift+End']], focus: C.Edit1, selected: '5'},
  {rule: 'hiding the focused field leaves the focus with no control',
    script: [['click', 'Label11'], ['click', 'Edit5'], ['click', 'Label8']], focus: '', M: 1},
  {rule: 'the bare tile under the pointer is highlighted', script: [['move', 'Button1', 2, 108]],
    faces: {[C.Button1]: 'highlighted', [C.Button2]: 'normal'}},
  {rule: 'the tile is not highlighted under its caption', script: [['move', 'Button1', 2, 108], ['move', 'Label8']],
    faces: {[C.Button1]: 'normal'}},
  {rule: 'a held tile shows pressed while the pointer is over it',
    script: [['press', 'Button1', 2, 108], ['move', 'Button1', 3, 100]], faces: {[C.Button1]: 'pressed'}},
  {rule: 'a held tile shows normal off it', script: [['press', 'Button1', 2, 108], ['move', 'TForm1', 300, 150]],
    faces: {[C.Button1]: 'normal'}},
];

for (const row of rows) {
  test(row.rule, async () => {
    const tab = await open(browser, server);
    await tab.evaluate(() => Module._observeHandlers());
    await play(tab, row.script);
    const got = await observe(tab);
    if (row.calls) assert.deepEqual(got.calls, row.calls);
    if (row.M !== undefined) assert.equal(got.M, row.M);
    if (row.focus !== undefined) assert.equal(got.focus, String(row.focus));
    if (row.selected !== undefined) assert.equal(got.selected, row.selected);
    for (const [tile, face] of Object.entries(row.faces || {})) assert.equal(got.faces[tile], face, tile);
    await tab.mouse.up().catch(() => {});
    await tab.close();
  });
}

test('a middle click pastes nothing into a field', async () => {
  const tab = await open(browser, server);
  await play(tab, [['click', 'Label8'], ['click', 'Edit2'], ['type', 'primary'], ['key', 'Shift+Home']]);
  // The selection of Edit2 is X11's primary selection now.
  await play(tab, [['mclick', 'Edit1']]);
  assert.equal(await tab.$eval('#TForm1 > [data-i="0"]', (e) => e.value), '');
  await tab.close();
});
