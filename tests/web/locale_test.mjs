// The decimal separator follows the browser's language (navigator.language,
// set by --accept-lang): "2,5" under Russian, "2.5" under English, and the
// other one refused as the locale says.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {engine, serve, launch, open, site, solve, state, choices} from './drivers/harness.mjs';

const cases = [
  {language: 'ru-RU', text: '2,5', answer: 'X = -2,5'},
  {language: 'ru-RU', text: '2.5', refused: true},
  {language: 'en-US', text: '2.5', answer: 'X = -2.5'},
  {language: 'en-US', text: '2,5', refused: true},  // the thousands separator
  {language: 'de-DE', text: '2,5', answer: 'X = -2,5'},
  {language: 'de-DE', text: '2.500', refused: true},  // the thousands separator
];

for (const language of ['ru-RU', 'en-US', 'de-DE']) {
  test(`separators of ${language}`, async () => {
    const server = await serve(site);
    const browser = await launch({language});
    try {
      const tab = await open(browser, server);
      assert.equal(await tab.evaluate(() => navigator.language), language);
      for (const c of cases.filter((c) => c.language === language)) {
        // 1·x + 2.5 = 0
        await solve(tab, 'Линейное уравнение', ['1', c.text]);
        const shown = await state(tab);
        if (c.refused) {
          assert.equal(shown.dialog, `"${c.text}" is an invalid float.` + choices, c.text);
          await tab.keyboard.press('Enter');
        } else {
          assert.equal(shown.dialog, null, c.text);
          assert.equal(shown.answer, c.answer, c.text);
        }
      }
    } finally {
      await browser.close();
      server.close();
    }
  });
}

test('a change of the browser\'s language is read again', async () => {
  const server = await serve(site);
  const browser = await launch({language: 'en-US'});
  try {
    const tab = await open(browser, server);
    await solve(tab, 'Линейное уравнение', ['1', '2.5']);
    assert.equal((await state(tab)).answer, 'X = -2.5');
    // What the browser does when the user picks another language.
    await tab.evaluate(() => {
      Object.defineProperty(navigator, 'language', {value: 'ru-RU', configurable: true});
      dispatchEvent(new Event('languagechange'));
    });
    await solve(tab, 'Линейное уравнение', ['1', '2,5']);
    assert.equal((await state(tab)).answer, 'X = -2,5');
  } finally {
    await browser.close();
    server.close();
  }
});

// The page has the separators read once the window has been painted; a press
// that comes first reads them itself.
test('a press before the page is idle reads the separators first',
  {skip: engine === 'webkit' && 'WebDriver runs no script ahead of the page\'s own'}, async () => {
    const server = await serve(site);
    const browser = await launch({language: 'ru-RU'});
    try {
      const tab = await browser.newPage();
      await tab.evaluateOnNewDocument(() => {
        window.requestAnimationFrame = () => 0;
        window.requestIdleCallback = () => 0;
      });
      await tab.goto(server.url('algebra-solver.html'));
      await tab.waitForFunction(() => document.documentElement.dataset.state === 'running');
      await solve(tab, 'Линейное уравнение', ['1', '2,5']);
      assert.deepEqual(await state(tab).then(({answer, dialog}) => ({answer, dialog})), {answer: 'X = -2,5', dialog: null});
    } finally {
      await browser.close();
      server.close();
    }
  });
