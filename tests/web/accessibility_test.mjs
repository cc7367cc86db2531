// What a screen reader reads of the page, from Chromium's accessibility tree
// (DevTools' Accessibility.getFullAXTree): each tile once, by its caption's
// words; the fields by their prompts; the push button, the answer line, and the
// failure dialog as an alert dialog named by its caption.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, open, site, solve} from './harness.mjs';

let server, browser;
before(async () => {
  server = await serve(site);
  browser = await launch();
});
after(async () => {
  await browser.close();
  server.close();
});

// The nodes a screen reader meets, as [role, name], in document order.
async function read(tab) {
  const devtools = await tab.createCDPSession();
  const {nodes} = await devtools.send('Accessibility.getFullAXTree');
  await devtools.detach();
  return nodes.filter((n) => !n.ignored && n.name && n.name.value)
    .map((n) => [n.role.value, n.name.value])
    .filter(([role]) => role !== 'InlineTextBox');
}

const tiles = [
  'Линейное уравнение, ax+b=0', 'Уравнение с модулем, a|x|=b', 'Квадратное уравнение, ax^2+bx+c=0',
  'Система линейных уравнений, ax+by=c', 'Линейное неравенство, ax+b>0', 'Квадратное неравенство, ax^2+bx+c>0',
];

test('each tile is read once, as a button named by its caption, and its caption is not read again', async () => {
  const tab = await open(browser, server);
  const nodes = await read(tab);
  for (const name of tiles) {
    assert.deepEqual(nodes.filter(([, n]) => n === name), [['button', name]], name);
    for (const line of name.split(' ')) {
      assert.deepEqual(nodes.filter(([role, n]) => role === 'StaticText' && n.trim() === line), [], line);
    }
  }
  assert.deepEqual(nodes.filter(([role]) => role === 'button').map(([, n]) => n).sort(),
    [...tiles, 'Выполнить расчет'].sort());
  await tab.close();
});

test('the fields are read by their prompts, and the answer line is read', async () => {
  const tab = await open(browser, server);
  await solve(tab, 'Label11', ['1', '1', '3', '1', '-1', '1']);
  const nodes = await read(tab);
  assert.deepEqual(nodes.filter(([role]) => role === 'textbox').map(([, n]) => n),
    ['Введите a1', 'Введите b1', 'Введите c1', 'Введите a2', 'Введите b2', 'Введите c2']);
  assert.ok(nodes.some(([role, n]) => role === 'StaticText' && n === '(2;1)'), JSON.stringify(nodes));
  assert.ok(nodes.some(([role, n]) => role === 'StaticText' && n === 'Система линейных уравнений'));

  // Another kind renames the fields it shows.
  await solve(tab, 'Label8', []);
  const fields = (await read(tab)).filter(([role]) => role === 'textbox').map(([, n]) => n);
  assert.deepEqual(fields, ['Введите a', 'Введите b']);
  await tab.close();
});

test('the failure dialog is an alert dialog named by its caption, with OK and Cancel', async () => {
  const tab = await open(browser, server);
  await solve(tab, 'Label8', ['a', '1']);
  const nodes = await read(tab);
  assert.ok(nodes.some(([role, n]) => role === 'alertdialog' && n === 'algebra-solver'), JSON.stringify(nodes));
  assert.ok(nodes.some(([role, n]) => role === 'button' && n === 'OK'));
  assert.ok(nodes.some(([role, n]) => role === 'button' && n === 'Cancel'));
  // The window beneath is inert: none of its controls is offered.
  assert.ok(!nodes.some(([role, n]) => role === 'button' && n === tiles[0]));
  await tab.close();
});
