// The page against axe-core's rules of WCAG 2.0, 2.1 and 2.2 at levels A and
// AA, and its best practices, in the light and the dark scheme: at start, with
// a kind chosen and a field filled, and with the failure dialog up. axe-core
// (as package-lock.json pins it) runs inside the page in every engine.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import {serve, site, state, play, step} from './drivers/harness.mjs';
import {kindTitled, windowFacts} from './drivers/sites.mjs';
import {cannot, openScreen} from './drivers/screens.mjs';

const axe = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const wcag = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];

let server;
before(async () => {
  server = await serve(site);
});
after(() => server.close());

// axe-core's findings on the page as it is now, as "rule: the elements".
// But page-has-heading-one: the page is one window, named by its caption bar
// as a screen reader reads the window; a heading of the same words would be
// read twice over.
async function findings(tab, tags) {
  await tab.evaluate((source) => {
    if (!window.axe) (0, eval)(source);
  }, axe);
  return tab.evaluate(async (tags) => {
    const result = await window.axe.run(document, {runOnly: {type: 'tag', values: tags}, resultTypes: ['violations'],
      rules: {'page-has-heading-one': {enabled: false}}});
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, tags);
}

for (const scheme of ['light', 'dark']) {
  test(`${scheme}: no finding of WCAG 2.2 A/AA or best practice, at start, with a kind chosen, with the dialog up`,
    {skip: cannot({scheme}) || false}, async () => {
      const {tab, close} = await openScreen(server, {width: 760, height: 440, scheme});
      const tags = [...wcag, 'best-practice'];
      try {
        assert.deepEqual(await findings(tab, tags), [], 'at start');
        await play(tab, step.click(kindTitled('Система линейных уравнений').caption), step.click(windowFacts.editBoxes[0]),
          step.type('x'));
        assert.deepEqual(await findings(tab, tags), [], 'the system of equations chosen');
        await play(tab, step.click(windowFacts.calculateButton));
        assert.match((await state(tab)).dialog, /is an invalid float/);
        assert.deepEqual(await findings(tab, tags), [], 'the failure dialog up');
      } finally {
        await close();
      }
    });
}
