// The text of the page's failure dialog, whatever a field held: a pasted
// megabyte shows its dialog with the typed text shortened inside its quotes,
// and direction marks typed in a field turn none of the program's own words
// round, as the page lays them out.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, open, site, state, choices, selector, play, step} from './drivers/harness.mjs';
import {kindTitled, windowFacts} from './drivers/sites.mjs';

const linear = kindTitled('Линейное уравнение');
const [firstField] = windowFacts.editBoxes;

let server, browser;
before(async () => {
  server = await serve(site);
  browser = await launch({language: 'en-US'});
});
after(async () => {
  await browser.close();
  server.close();
});

// Puts `text` (or, for `repeat`, that many copies of it) into the first field
// of the linear equation as a paste would, presses the push button and waits
// for the dialog; gives the text that the field took.
async function fail(tab, text, repeat = 1) {
  await play(tab, step.click(linear.caption));
  const taken = await tab.evaluate((edit, text, repeat) => {
    const field = document.querySelector(edit);
    field.value = text.repeat(repeat);
    field.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste'}));
    return repeat === 1 ? field.value : field.value.length;
  }, selector(firstField), text, repeat);
  await play(tab, step.click(windowFacts.calculateButton));
  await tab.waitForFunction(() => document.getElementById('failure').open, {timeout: 20000});
  return taken;
}

test('a pasted megabyte shows the dialog with its first 400 characters inside the quotes', async () => {
  const tab = await open(browser, server);
  // Digits, Cyrillic, Arabic digits, an emoji, an override and markup, as pasted.
  const piece = '12345абв٣٤😀\u202E<b>&</b>';
  const length = await fail(tab, piece, Math.ceil((1 << 20) / piece.length));
  // WebKit keeps at most 524 288 UTF-16 units of a field.
  assert.ok(length >= 524288, `the field took ${length} units`);
  const shown = await tab.evaluate(() => {
    const dialog = document.getElementById('failure').getBoundingClientRect();
    return {text: document.getElementById('dialog-text').textContent, height: dialog.height, screen: innerHeight};
  });
  const typed = Array.from(piece.repeat(Math.ceil(401 / Array.from(piece).length))).slice(0, 400).join('');
  assert.equal(shown.text, `"${typed}…" is an invalid float.` + choices);
  assert.ok(shown.height < 2 * shown.screen, `the dialog is ${shown.height} px high`);
  await tab.keyboard.press('Enter');
  assert.equal((await state(tab)).dialog, null);
  assert.deepEqual(tab.problems, []);
  await tab.close();
});

// Each typed text with what the field's quoted text must read as (the text as
// typed, the marks kept).
const marked = [
  {rule: 'a right-to-left override', typed: '\u202E12'},
  {rule: 'a right-to-left embedding', typed: '\u202B12 x'},
  {rule: 'a pop of an isolate before an override', typed: '\u2069\u202E12', quoted: '\u2068\u2069\u202E12\u2069'},
  {rule: 'Arabic letters, a right-to-left text', typed: 'مرحبا'},
  {rule: 'an override after a long text, wrapped', typed: 'x'.repeat(200) + '\u202E' + 'y '.repeat(90)},
];

for (const {rule, typed, quoted = typed} of marked) {
  test(`${rule} in a field turns none of the program's words round`, async () => {
    const tab = await open(browser, server);
    await fail(tab, typed);
    // Every letter of the program's own words, outside the typed text: where it
    // is drawn, in the order written.
    const laidOut = await tab.evaluate(() => {
      const text = document.getElementById('dialog-text');
      const typedPart = text.firstElementChild;
      const letters = [];
      const walker = document.createTreeWalker(text, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (typedPart.contains(node)) continue;
        for (let i = 0; i < node.data.length; ++i) {
          if (/\s/.test(node.data[i])) continue;
          const range = document.createRange();
          range.setStart(node, i);
          range.setEnd(node, i + 1);
          // Its own box: WebKit adds an empty one at the end of the line before
          // for the first letter of a line.
          const box = [...range.getClientRects()].filter((r) => r.width > 0).pop();
          letters.push({letter: node.data[i], left: box.left, top: box.top, height: box.height});
        }
      }
      return {letters, typed: typedPart.textContent};
    });
    assert.equal(laidOut.typed, quoted, 'the typed text stays as typed');
    const words = laidOut.letters.map((l) => l.letter).join('');
    assert.equal(words, '""isaninvalidfloat.PressOKtoignoreandriskdatacorruption.PressCanceltokilltheprogram.');
    // A letter that follows another on its line lies to its right; a line of
    // the program's words begins below the one before.
    const backwards = [];
    for (let i = 1; i < laidOut.letters.length; ++i) {
      const [a, b] = [laidOut.letters[i - 1], laidOut.letters[i]];
      const sameLine = Math.abs(a.top - b.top) < a.height / 2;
      if (sameLine ? b.left <= a.left : b.top < a.top) backwards.push(`${a.letter}${b.letter} at ${i}`);
    }
    assert.deepEqual(backwards, []);
    await tab.close();
  });
}
