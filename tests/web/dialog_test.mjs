// The failure dialog of the page: modal, the application title as caption,
// OK (the default, Enter) goes on with the focus where it was, Cancel and
// Escape end the program with exit code 0; a failure at start-up ends it with
// 217 after OK. The ended page offers to start again.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, open, site, solve, state, choices, selector, play, step} from './drivers/harness.mjs';
import {controlsOfKind, kindTitled, probeSite, windowFacts} from './drivers/sites.mjs';

const {calculateButton, titleLine} = windowFacts;

let server, probeServer, browser;
before(async () => {
  server = await serve(site);
  probeServer = await serve(probeSite);
  browser = await launch({language: 'en-US'});
});
after(async () => {
  await browser.close();
  server.close();
  probeServer.close();
});

// What the ended page shows, as a reader sees it: its first line.
const endedText = async (tab) => (await tab.$eval('#ended', (e) => e.innerText)).split('\n')[0];

const answers = [
  {rule: 'OK goes on', press: (tab) => tab.click('#ok'), ended: false},
  {rule: 'Enter chooses OK, the default', press: (tab) => tab.keyboard.press('Enter'), ended: false},
  {rule: 'Cancel ends the program with 0', press: (tab) => tab.click('#cancel'), ended: true},
  {rule: 'Escape counts as Cancel', press: (tab) => tab.keyboard.press('Escape'), ended: true},
  {rule: 'the close box counts as Cancel', press: (tab) => tab.click('#close'), ended: true},
];

for (const {rule, press, ended} of answers) {
  test(`a failed calculation shows the dialog; ${rule}`, async () => {
    const tab = await open(browser, server);
    await solve(tab, 'Линейное уравнение', ['2', '4']);
    assert.equal((await state(tab)).answer, 'X = -2');
    await solve(tab, 'Линейное уравнение', ['abc', '4']);
    const shown = await state(tab);
    assert.equal(shown.caption, 'algebra-solver');
    assert.equal(shown.dialog, '"abc" is an invalid float.' + choices);
    assert.equal(shown.focus, 'ok');
    // The rest of the page is inert while the dialog is up: the kind stays the one chosen.
    const title = () => tab.$eval(selector(titleLine), (e) => e.textContent);
    const chosen = await title();
    await play(tab, step.click(kindTitled('Квадратное уравнение').caption)).catch(() => {});
    assert.equal(await title(), chosen);

    await press(tab);
    const after = await state(tab);
    assert.equal(after.dialog, null);
    assert.equal(after.ended, ended);
    if (ended) {
      assert.equal(after.exitCode, '0');
      assert.equal(await tab.evaluate(() => document.getElementById('TForm1')), null);
      assert.equal(await endedText(tab), 'Программа завершена (код выхода 0).');
    } else {
      // The push button had the focus and has it again; the answer line is unchanged.
      assert.equal(after.focus, calculateButton);
      assert.equal(after.answer, 'X = -2');
      assert.equal(after.exitCode, null);
    }
    assert.deepEqual(tab.problems, []);
    await tab.close();
  });
}

test('after OK the next calculation runs, and a second failure shows the dialog again', async () => {
  const tab = await open(browser, server);
  const failures = [
    {fields: ['0', '0', '0'], message: 'Invalid floating point operation.'},
    {fields: ['1', '1e200', '1'], message: 'Floating point overflow.'},
    {fields: ['0', '-2', '1'], message: 'Division by zero.'},
  ];
  for (const {fields, message} of failures) {
    await solve(tab, 'Квадратное уравнение', fields);
    assert.equal((await state(tab)).dialog, message + choices, fields.join(' '));
    await tab.keyboard.press('Enter');
    await solve(tab, 'Квадратное уравнение', ['1', '-3', '2']);
    assert.equal((await state(tab)).answer, 'X1 = 2 X2 = 1');
  }
  await tab.close();
});

test('while the dialog is up, Tab and Shift+Tab go round its two buttons alone', async () => {
  const tab = await open(browser, server);
  await solve(tab, 'Линейное уравнение', ['abc', '4']);
  const steps = [['Tab', 'cancel'], ['Tab', 'ok'], ['Tab', 'cancel'], ['Shift', 'ok'], ['Shift', 'cancel'],
    ['Shift', 'ok']];
  for (const [i, [key, focus]] of steps.entries()) {
    if (key === 'Shift') await tab.keyboard.down('Shift');
    await tab.keyboard.press('Tab');
    if (key === 'Shift') await tab.keyboard.up('Shift');
    assert.equal((await state(tab)).focus, focus, `step ${i + 1}, ${key === 'Shift' ? 'Shift+Tab' : 'Tab'}`);
  }
  await tab.close();
});

test('after a press on the close box dragged off, Tab goes to OK and Shift+Tab to Cancel', async () => {
  for (const [held, focus] of [[[], 'ok'], [['Shift'], 'cancel']]) {
    const tab = await open(browser, server);
    await solve(tab, 'Линейное уравнение', ['abc', '4']);
    // The press gives the close box the focus, which is none of the two
    // buttons; the release off it answers nothing.
    await play(tab, step.press('#close'), step.release('#dialog-text'));
    assert.equal((await state(tab)).focus, 'close');
    await play(tab, step.key('Tab', held));
    const after = await state(tab);
    assert.notEqual(after.dialog, null);
    assert.equal(after.focus, focus, `${held.join('+')}+Tab`);
    await tab.close();
  }
});

// The faces of the tiles and the push button, as their backgrounds.
const faced = [...controlsOfKind('SpeedButton'), calculateButton];
function faces(tab) {
  return tab.evaluate((selectors) => selectors.map((s) => getComputedStyle(document.querySelector(s)).backgroundColor),
    faced.map(selector));
}

// The faces as they are when the dialog opens, before any later event (the
// browser's own pointer events after the change of the page would mend a face
// left lit, but only some time later).
function watchFacesAtOpen(tab) {
  return tab.evaluate((selectors) => {
    window.facesAtOpen = [];
    new MutationObserver(() => {
      if (document.getElementById('failure').open) {
        window.facesAtOpen.push(selectors.map((s) => getComputedStyle(document.querySelector(s)).backgroundColor));
      }
    }).observe(document.getElementById('failure'), {attributes: true, attributeFilter: ['open']});
  }, faced.map(selector));
}
const facesAtOpen = (tab) => tab.evaluate(() => window.facesAtOpen);

test('no control keeps its hover face behind the dialog', async () => {
  const tab = await open(browser, server);
  await watchFacesAtOpen(tab);
  await tab.mouse.move(1, 1);
  const normal = await faces(tab);
  // The push button under the pointer when its click fails.
  await play(tab, step.move(calculateButton, {at: [5, 5]}));
  assert.notDeepEqual(await faces(tab), normal, 'the push button under the pointer shows it');
  await solve(tab, 'Линейное уравнение', ['abc', '4']);
  assert.notEqual((await state(tab)).dialog, null);
  assert.deepEqual(await faces(tab), normal, 'behind the dialog of a click');
  assert.deepEqual(await facesAtOpen(tab), [normal], 'as the dialog of a click opens');
  // A tile under the pointer when the push button's key fails.
  await tab.keyboard.press('Enter');
  await play(tab, step.move(kindTitled('Линейное уравнение').tile, {at: [3, 3]}));
  assert.notDeepEqual(await faces(tab), normal, 'the tile under the pointer shows it');
  await tab.keyboard.press('Enter');
  assert.notEqual((await state(tab)).dialog, null);
  assert.deepEqual(await faces(tab), normal, 'behind the dialog of a key');
  assert.deepEqual(await facesAtOpen(tab), [normal, normal], 'as the dialog of a key opens');
  await tab.close();
});

test('the ended page starts the program again', async () => {
  const tab = await open(browser, server);
  await solve(tab, 'Линейное уравнение', ['x', '1']);
  await tab.click('#cancel');
  // The ended page never runs again: running is the new one.
  await tab.click('#again');
  await tab.waitForFunction(() => document.documentElement.dataset.state === 'running');
  await solve(tab, 'Линейное уравнение', ['2', '4']);
  assert.equal((await state(tab)).answer, 'X = -2');
  await tab.close();
});

for (const {rule, press, exitCode} of [
  {rule: 'OK ends with 217', press: (tab) => tab.click('#ok'), exitCode: '217'},
  {rule: 'Cancel ends with 0', press: (tab) => tab.click('#cancel'), exitCode: '0'},
]) {
  test(`a failure while the window is built shows the dialog; ${rule}`, async () => {
    const tab = await open(browser, probeServer);
    const shown = await state(tab);
    assert.equal(shown.dialog, 'Division by zero.' + choices);
    assert.equal(shown.caption, 'algebra-solver');
    await press(tab);
    const after = await state(tab);
    assert.equal(after.ended, true);
    assert.equal(after.exitCode, exitCode);
    assert.equal(await endedText(tab), `Программа завершена (код выхода ${exitCode}).`);
    assert.equal(await tab.evaluate(() => document.getElementById('TForm1')), null);
    await tab.close();
  });
}
