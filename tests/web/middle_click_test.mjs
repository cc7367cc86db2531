// What the behaviour rows cannot say, as it depends on the browser: a middle
// click into a field must not paste X11's primary selection, as Chromium on
// Linux does by default, nor move the focus into the field, as every engine
// does by default.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, open, site, selector, play, state, step} from './drivers/harness.mjs';
import {kindTitled, windowFacts} from './drivers/sites.mjs';

let server, browser;
before(async () => {
  server = await serve(site);
  browser = await launch();
});
after(async () => {
  await browser.close();
  server.close();
});

test('a middle click pastes nothing into a field and leaves the focus where it was', async () => {
  const tab = await open(browser, server);
  const [first, second] = windowFacts.editBoxes;
  await play(tab, step.click(kindTitled('Линейное уравнение').caption), step.click(second), step.type('primary'), step.key('Home', ['Shift']));
  // The selection of the second field is X11's primary selection now.
  await play(tab, step.click(first, {button: 'middle'}));
  assert.equal(await tab.$eval(selector(first), (e) => e.value), '');
  assert.equal((await state(tab)).focus, second);
  await tab.close();
});
