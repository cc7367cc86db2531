// What a screen reader reads of the page, from Chromium's accessibility tree
// (DevTools' Accessibility.getFullAXTree): each tile once, by its caption's
// words; the fields by their prompts; the push button, the answer line, and the
// failure dialog as an alert dialog named by its caption.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, open, site, solve} from './drivers/harness.mjs';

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

// What a screen reader reads, walking the tree in document order, as
// [role, name, live]: a button or a field by its name, not again by its text.
async function reading(tab) {
  const devtools = await tab.createCDPSession();
  const {nodes} = await devtools.send('Accessibility.getFullAXTree');
  await devtools.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const read = [];
  const walk = (node, live) => {
    const property = (node.properties || []).find((p) => p.name === 'live');
    if (property) live = property.value.value;
    const name = node.name && node.name.value;
    const role = node.role && node.role.value;
    if (!node.ignored && name && role !== 'InlineTextBox') read.push([role, name, live]);
    if (role === 'button' || role === 'textbox') return;
    for (const id of node.childIds || []) walk(byId.get(id), live);
  };
  walk(nodes[0], 'off');
  return read;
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
  await solve(tab, 'Система линейных уравнений', ['1', '1', '3', '1', '-1', '1']);
  const nodes = await read(tab);
  assert.deepEqual(nodes.filter(([role]) => role === 'textbox').map(([, n]) => n),
    ['Введите a1', 'Введите b1', 'Введите c1', 'Введите a2', 'Введите b2', 'Введите c2']);
  assert.ok(nodes.some(([role, n]) => role === 'StaticText' && n === '(2;1)'), JSON.stringify(nodes));
  assert.ok(nodes.some(([role, n]) => role === 'StaticText' && n === 'Система линейных уравнений'));

  // Another kind renames the fields it shows.
  await solve(tab, 'Линейное уравнение', []);
  const fields = (await read(tab)).filter(([role]) => role === 'textbox').map(([, n]) => n);
  assert.deepEqual(fields, ['Введите a', 'Введите b']);
  await tab.close();
});

test('the failure dialog is an alert dialog named by its caption, with OK and Cancel', async () => {
  const tab = await open(browser, server);
  await solve(tab, 'Линейное уравнение', ['a', '1']);
  const nodes = await read(tab);
  assert.ok(nodes.some(([role, n]) => role === 'alertdialog' && n === 'algebra-solver'), JSON.stringify(nodes));
  assert.ok(nodes.some(([role, n]) => role === 'button' && n === 'OK'));
  assert.ok(nodes.some(([role, n]) => role === 'button' && n === 'Cancel'));
  // The window beneath is inert: none of its controls is offered.
  assert.ok(!nodes.some(([role, n]) => role === 'button' && n === tiles[0]));
  await tab.close();
});

test('the window reads in its order: the tiles, the title announced, each field once under its prompt, the answer announced', async () => {
  const tab = await open(browser, server);
  await solve(tab, 'Квадратное уравнение', ['1', '-3', '2']);
  const caption = 'Сборник решений уравнений и неравенств';
  const quadratic = [
    ['RootWebArea', 'algebra-solver', 'off'], ['StaticText', caption, 'off'], ['group', caption, 'off'],
    ...tiles.map((name) => ['button', name, 'off']),
    ['StaticText', 'Квадратное уравнение', 'polite'],
    ['textbox', 'Введите a', 'off'], ['textbox', 'Введите b', 'off'], ['textbox', 'Введите c', 'off'],
    ['StaticText', 'X1 = 2 X2 = 1', 'polite'], ['button', 'Выполнить расчет', 'off'],
  ];
  assert.deepEqual(await reading(tab), quadratic);

  // Another kind: its own prompts, fewer fields, a new answer in the same
  // live region.
  await solve(tab, 'Линейное неравенство', ['2', '-4']);
  assert.deepEqual(await reading(tab), [...quadratic.slice(0, 9), ['StaticText', 'Линейное неравенство', 'polite'],
    ['textbox', 'Введите a', 'off'], ['textbox', 'Введите b', 'off'],
    ['StaticText', 'X > 2', 'polite'], ['button', 'Выполнить расчет', 'off']]);
  await tab.close();
});
