// The page's failure dialog against the length of what failed, in the engine
// that ALGEBRA_ENGINE names (chromium, firefox or webkit): the time from the
// press of the push button to the dialog drawn, with the first field of the
// linear equation holding a short invalid number and holding a pasted megabyte
// (digits, Cyrillic, Arabic digits, emoji, a right-to-left override and
// markup). Each press is split where the program hands the dialog to the page
// (the program's part: reading the field, the parse, the dialog's text) and
// where the page has put it up (the page's part: the text into the document,
// showModal), the rest being the browser's layout and paint up to the next
// frame. The runs alternate between the two texts, each in a fresh tab; prints medians
// and their ratio, asserts nothing. The paste itself (the text into the field,
// up to the field drawn) is timed apart, before the press.
//
// Usage: ALGEBRA_ENGINE=firefox node bench/web/failure_dialog_bench.mjs [SITE [RUNS [UNITS]]]
// (build/wasm/web/site, 9 runs, a long paste of 1 048 576 UTF-16 units)
import path from 'node:path';
import {serve, launch, engine, selector} from '../../tests/web/drivers/harness.mjs';
import {kindTitled, windowFacts} from '../../tests/web/drivers/sites.mjs';

const site = path.resolve(process.argv[2] || 'build/wasm/web/site');
const runs = Number(process.argv[3] || 9);
const units = Number(process.argv[4] || 1 << 20);  // of the long paste
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(site);
const browser = await launch({language: 'en-US'});
// A tab of its own for each press: Chromium lays a megabyte of mixed scripts
// with an override out again in minutes once it has done it in that tab.
async function openTab() {
  const tab = await browser.newPage();
  await tab.goto(server.url('algebra-solver.html'));
  await tab.waitForFunction(() => document.documentElement.dataset.state === 'running');
  await tab.click(selector(kindTitled('Линейное уравнение').caption));
  // The clocks, in the page: the press (the push button's mousedown), the call
  // of Page.showFailureDialog, its return, and the first frame after it.
  await tab.evaluate(() => {
    const marks = window.dialogBench = {};
    document.addEventListener('mousedown', () => { marks.pressed = performance.now(); }, true);
    const show = Page.showFailureDialog;
    Page.showFailureDialog = (...parts) => {
      marks.called = performance.now();
      show(...parts);
      marks.returned = performance.now();
      requestAnimationFrame(() => setTimeout(() => { marks.drawn = performance.now(); }, 0));
    };
  });
  return tab;
}

const piece = '12345абв٣٤😀\u202E<b>&</b>';
const inputs = [
  {name: 'short', text: 'abc', repeat: 1},
  {name: units === 1 << 20 ? 'megabyte' : 'long', text: piece, repeat: Math.ceil(units / piece.length)},
];
for (const input of inputs) input.times = {paste: [], program: [], page: [], layout: [], total: []};

for (let run = 0; run < runs; ++run) {
  for (const input of inputs) {
    const tab = await openTab();
    // The paste, drawn before the press, timed on its own.
    const pasted = await tab.evaluate((field, text, repeat) => new Promise((resolve) => {
      field = document.querySelector(field);
      const start = performance.now();
      field.value = text.repeat(repeat);
      for (const key of Object.keys(window.dialogBench)) delete window.dialogBench[key];
      requestAnimationFrame(() => setTimeout(() => resolve({length: field.value.length, ms: performance.now() - start})));
    }), selector(windowFacts.editBoxes[0]), input.text, input.repeat);
    input.length = pasted.length;
    input.times.paste.push(pasted.ms);
    await tab.click(selector(windowFacts.calculateButton));
    await tab.waitForFunction(() => window.dialogBench.drawn !== undefined, {timeout: 300000});
    const marks = await tab.evaluate(() => window.dialogBench);
    input.times.program.push(marks.called - marks.pressed);
    input.times.page.push(marks.returned - marks.called);
    input.times.layout.push(marks.drawn - marks.returned);
    input.times.total.push(marks.drawn - marks.pressed);
    await tab.close();
  }
}
await browser.close();
server.close();

console.log(`${engine}: press to failure dialog drawn, median of ${runs} runs each (ms)`);
console.log(`  ${'field'.padEnd(28)} ${'paste'.padStart(9)} ${'program'.padStart(9)} ${'page'.padStart(9)} ${'layout'.padStart(9)} ${'total'.padStart(9)}`);
for (const input of inputs) {
  const t = input.times;
  const cells = [t.paste, t.program, t.page, t.layout, t.total].map((values) => median(values).toFixed(2).padStart(9));
  console.log(`  ${`${input.name} (${input.length} units)`.padEnd(28)} ${cells.join(' ')}`);
}
console.log(`  ratio of the totals         ${(median(inputs[1].times.total) / median(inputs[0].times.total)).toFixed(2)}`);
