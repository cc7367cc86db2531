// The page arranged by the pointer as well as the size: a screen whose only
// pointer is a finger gets the arrangement for a finger at any size (a tablet
// with the tiles beside the form where there is room), a mouse keeps the
// designed window wherever it fits; and the page reflows at 400 % zoom either
// way up (320 × 256 and 256 × 320 CSS px) and on every phone: nothing wider
// than the screen, no word broken across lines, every control in reach, and
// all six tiles in sight at start wherever the screen has room for them. On
// each screen the system of equations is solved, the failure dialog answered
// and the program ended, by touch where the screen is a finger's, else by the
// mouse.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {KnownDevices} from 'puppeteer-core';
import {serve, site, engine, launch, state, play, step} from './drivers/harness.mjs';
import {controlsOfKind, kindTitled, windowFacts} from './drivers/sites.mjs';
import {cannot, openScreen, press} from './drivers/screens.mjs';

const {calculateButton, editBoxes, titleLine} = windowFacts;
const tiles = controlsOfKind('SpeedButton');
// The kind with the most fields and the longest title.
const system = {kind: kindTitled('Система линейных уравнений'), fields: ['1', '1', '3', '1', '-1', '1'],
  answer: '(2;1)'};

let server;
before(async () => {
  server = await serve(site);
});
after(() => server.close());

// A screen with no room for the six tiles at once says why (`noRoom`): a
// tile is 94 px tall at least (a caption of four lines of 20 px) and 130 px
// wide (its longest line), the caption bar 48 px (72 px where its line wraps).
const screens = [
  {name: 'an iPad Mini by touch', width: 768, height: 1024, touch: true, arrangement: 'tiles beside'},
  {name: 'an iPad Mini on its side by touch', width: 1024, height: 768, touch: true, arrangement: 'tiles beside'},
  // Too short for three rows of tiles, too narrow for three columns beside the rest.
  {name: 'a phone on its side by touch (iPhone SE)', width: 568, height: 320, touch: true, arrangement: 'tiles above'},
  {name: 'a phone on its side by touch (iPhone 13 Pro)', width: 844, height: 390, touch: true,
    arrangement: 'tiles beside'},
  {name: 'a phone by touch (iPhone SE)', width: 320, height: 568, touch: true, arrangement: 'tiles above'},
  {name: 'a 1280 × 1024 desktop at 400 %', width: 320, height: 256, arrangement: 'tiles above',
    noRoom: 'three rows of tiles under the bar take 72 + 8 + 3 × 94 + 2 × 8 = 378 px, three columns 3 × 130 px'},
  {name: 'a 1024 × 1280 desktop at 400 %', width: 256, height: 320, arrangement: 'one column',
    noRoom: 'six tiles in one column take 6 × 94 px, two columns 2 × 130 + 8 + 16 = 284 px'},
  {name: 'a 1280 × 1024 desktop at 200 %', width: 640, height: 512, arrangement: 'tiles beside'},
  // On its side, but too narrow for the tiles beside the rest.
  {name: 'a browser window of 480 × 320 with a mouse', width: 480, height: 320, arrangement: 'tiles above'},
  // Too short for the designed window: the phone's arrangement, where WebKit can show it.
  {name: 'a browser window of 844 × 390 with a mouse', width: 844, height: 390, arrangement: 'tiles beside'},
  {name: 'an iPad Mini’s screen with a mouse', width: 768, height: 1024, arrangement: 'designed'},
  {name: 'a 1280 × 1024 desktop at 175 %', width: 731, height: 585, arrangement: 'designed'},
];

// What keeps the page from being used on the screen as it is now: anything
// wider than the screen or out of it, a word broken across lines, a control
// that another covers; for a finger (`big`), text under 16 px and a target
// under 48 × 48 px; the tiles where the arrangement does not put them; and
// where the screen has room for them (`inSight`), a tile not wholly in sight
// as the page is.
function faults(tab, {big, arrangement, inSight = false}) {
  return tab.evaluate((big, arrangement, inSight, tiles, titleLine) => {
    const found = [];
    const page = document.documentElement;
    if (page.scrollWidth > page.clientWidth) found.push(`the page ${page.scrollWidth} px wide`);
    for (const name of inSight ? tiles : []) {
      const r = document.querySelector(`#TForm1 [data-name="${name}"]`).getBoundingClientRect();
      if (r.top < 0 || r.left < 0 || r.bottom > page.clientHeight || r.right > page.clientWidth) {
        found.push(`${name} not wholly in sight: ${r.left},${r.top}..${r.right},${r.bottom}`);
      }
    }
    const shown = [...document.querySelectorAll('#window *, dialog[open] *, #ended:not([hidden]) *')]
      .filter((e) => e.getClientRects().length > 0 && e.tagName !== 'svg' && e.closest('svg') === null);
    for (const e of shown) {
      const name = e.dataset.name || e.id || e.tagName;
      const r = e.getBoundingClientRect();
      if (r.left < -0.5 || r.right > page.clientWidth + 0.5) found.push(`${name} out of the screen: ${r.left}..${r.right}`);
      const text = [...e.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE);
      for (const node of text) {
        for (const word of node.textContent.matchAll(/\S+/g)) {
          const range = document.createRange();
          range.setStart(node, word.index);
          range.setEnd(node, word.index + word[0].length);
          const lines = new Set([...range.getClientRects()].filter((q) => q.width > 0).map((q) => Math.round(q.top)));
          if (lines.size > 1) found.push(`${name}: «${word[0]}» broken across lines`);
        }
      }
      const size = parseFloat(getComputedStyle(e).fontSize);
      if (big && (text.some((n) => n.textContent.trim()) || e.tagName === 'INPUT') && size < 16) {
        found.push(`${name} text ${size} px`);
      }
      const target = e.matches('.tile, .edit, .push, button');
      if (big && target && (r.width < 48 || r.height < 48)) found.push(`${name} ${r.width} × ${r.height}`);
      // A control is in reach where its centre, brought into view, is its own
      // (or its caption's, over a tile), while no dialog is up.
      if (target && e.closest('#TForm1') && !document.getElementById('failure').open) {
        e.scrollIntoView({block: 'center', inline: 'center'});
        const c = e.getBoundingClientRect();
        const hit = document.elementFromPoint(c.left + c.width / 2, c.top + c.height / 2);
        if (hit !== e && !(e.matches('.tile') && hit && hit.previousElementSibling === e)) {
          found.push(`${name} covered by ${hit && (hit.dataset.name || hit.id || hit.tagName)}`);
        }
      }
    }
    scrollTo(0, 0);
    const client = document.getElementById('TForm1');
    if (client) {
      const box = (name) => client.querySelector(`[data-name="${name}"]`).getBoundingClientRect();
      const tileBoxes = tiles.map(box);
      const title = box(titleLine), form = client.getBoundingClientRect();
      const designed = getComputedStyle(client).display !== 'grid';
      const where = designed ? 'designed' : tileBoxes.every((t) => t.right <= title.left) ? 'tiles beside'
        : new Set(tileBoxes.map((t) => Math.round(t.left))).size === 1 ? 'one column'
          : tileBoxes.every((t) => t.bottom <= title.top) ? 'tiles above' : 'tiles elsewhere';
      if (where !== arrangement) found.push(`${where}, not ${arrangement}`);
      if (designed && `${form.width}×${form.height}` !== '696×335') found.push(`the window ${form.width}×${form.height}`);
    }
    return found;
  }, big, arrangement, inSight, tiles, titleLine);
}

for (const screen of screens) {
  const skip = cannot(screen);
  test(`${screen.name}: ${screen.arrangement}; solved, the dialog answered, the program ended`, {skip: skip || false}, async (t) => {
    const {tab, close} = await openScreen(server, screen);
    const width = await tab.evaluate(() => innerWidth);
    if (width !== screen.width) {
      // WebKitGTK's window is wider than 256 px at least.
      await close();
      t.skip(`${engine} gives a viewport ${width} px wide, not ${screen.width}`);
      return;
    }
    const big = screen.arrangement !== 'designed';
    const check = async (when, inSight = false) =>
      assert.deepEqual(await faults(tab, {big, arrangement: screen.arrangement, inSight}), [], when);
    try {
      await check('at start', !screen.noRoom);
      await play(tab, press(screen, system.kind.caption), ...system.fields.flatMap((text, i) =>
        [press(screen, editBoxes[i]), step.type(text)]), press(screen, calculateButton));
      assert.equal((await state(tab)).answer, system.answer);
      await check('the system solved');

      await play(tab, press(screen, editBoxes[0]), step.type('x'), press(screen, calculateButton));
      assert.match((await state(tab)).dialog, /is an invalid float/);
      await check('the failure dialog up');
      await play(tab, press(screen, '#ok'));
      assert.equal((await state(tab)).dialog, null);

      await play(tab, press(screen, calculateButton), press(screen, '#cancel'));
      assert.equal((await state(tab)).exitCode, '0');
      await check('the program ended');
      await play(tab, press(screen, '#again'));
      await tab.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 10000});
      assert.deepEqual(tab.problems, []);
    } finally {
      await close();
    }
  });
}

// Every phone of puppeteer's devices, either way up, by touch: all six tiles
// in sight at start wherever there is room for them, then the system of
// equations chosen (the most prompts and the longest title). The tiles stand
// beside the rest where two columns of them and the form have room under
// three rows of tiles, or three columns of them do; the sizes with no room
// say why, by the figures above.
const phonesWithNoRoom = {
  '240×320': 'six tiles in one column take 6 × 94 px, two columns 2 × 130 + 8 + 16 = 284 px',
  '320×240': 'three rows of tiles under the bar take 72 + 8 + 3 × 94 + 2 × 8 = 378 px, three columns 3 × 130 px',
};
test('every phone size: all six tiles in sight, nothing wider than the screen, no word broken, every control in reach',
  {skip: engine !== 'chromium' && 'device emulation is DevTools’'}, async () => {
    const sizes = new Map();
    for (const device of Object.values(KnownDevices)) {
      const {width, height} = device.viewport;
      if (device.viewport.hasTouch && Math.min(width, height) < 600) sizes.set(`${width}×${height}`, device);
    }
    const browser = await launch();
    const found = [];
    try {
      for (const [size, device] of sizes) {
        const tab = await browser.newPage();
        await tab.emulate(device);
        await tab.goto(server.url('algebra-solver.html'));
        await tab.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 10000});
        const {width, height} = device.viewport;
        const arrangement = width >= 700 || (width >= 540 && height >= 392) ? 'tiles beside'
          : width < 300 ? 'one column' : 'tiles above';
        const start = await faults(tab, {big: true, arrangement, inSight: !phonesWithNoRoom[size]});
        await play(tab, step.tap(system.kind.caption));
        for (const fault of [...start, ...await faults(tab, {big: true, arrangement})]) found.push(`${size}: ${fault}`);
        await tab.close();
      }
    } finally {
      await browser.close();
    }
    assert.deepEqual(found, []);
  });
