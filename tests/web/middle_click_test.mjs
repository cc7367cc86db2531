// What the behaviour rows cannot say, as it depends on the browser: a middle
// click into a field must not paste X11's primary selection, as Chromium on
// Linux does by default.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, open, site, selector} from './harness.mjs';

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
  return tab.evaluate((found, dx, dy) => {
    const e = document.querySelector(found);
    const r = e.getBoundingClientRect();
    return dx === undefined ? {x: r.left + r.width / 2, y: r.top + r.height / 2} : {x: r.left + dx, y: r.top + dy};
  }, name === 'TForm1' ? '#TForm1' : selector(name), dx, dy);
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
    if (verb === 'key' || verb === 'type') await steps[verb](tab, where[0]);
    else await steps[verb](tab, await at(tab, ...where));
  }
}

test('a middle click pastes nothing into a field', async () => {
  const tab = await open(browser, server);
  await play(tab, [['click', 'Label8'], ['click', 'Edit2'], ['type', 'primary'], ['key', 'Shift+Home']]);
  // The selection of Edit2 is X11's primary selection now.
  await play(tab, [['mclick', 'Edit1']]);
  assert.equal(await tab.$eval(selector('Edit1'), (e) => e.value), '');
  await tab.close();
});
