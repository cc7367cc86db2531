// The page against a static page with the same 27 elements and no
// WebAssembly, in one headless Chromium: the time from the navigation to the
// window ready (median of alternating loads, HTTP cache and service worker
// bypassed), and one press of the push button (a click as the page hands it
// to the program, over many presses). Prints ratios; asserts nothing.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {launch} from '../../tests/web/harness.mjs';
import {serve} from '../../scripts/serve_site.mjs';

const site = path.resolve(process.argv[2] || 'build/wasm/web/site');
const loads = Number(process.argv[3] || 25);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(site);
const browser = await launch();
const tab = await browser.newPage();
await tab.setCacheEnabled(false);
await tab.setBypassServiceWorker(true);

// The static twin: the page as the program has built it, its scripts removed,
// ready when parsed.
await tab.goto(server.url('algebra-solver.html'));
await tab.waitForFunction(() => document.documentElement.dataset.state === 'running');
const html = await tab.evaluate(() => {
  const copy = document.documentElement.cloneNode(true);
  copy.querySelectorAll('script, link[rel=manifest]').forEach((e) => e.remove());
  const ready = document.createElement('script');
  ready.textContent = "performance.mark('window-ready')";
  copy.querySelector('body').append(ready);
  return '<!DOCTYPE html>\n' + copy.outerHTML;
});
const twinDir = fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-solver-bench-'));
fs.writeFileSync(path.join(twinDir, 'static.html'), html);
for (const file of ['algebra-solver.svg']) fs.copyFileSync(path.join(site, file), path.join(twinDir, file));
const twin = await serve(twinDir);

async function readyAfterNavigation(url) {
  await tab.goto(url);
  await tab.waitForFunction(() => performance.getEntriesByName('window-ready').length);
  return tab.evaluate(() => performance.getEntriesByName('window-ready')[0].startTime);
}

const times = {page: [], twin: []};
for (let i = 0; i < loads; ++i) {
  times.page.push(await readyAfterNavigation(server.url('algebra-solver.html')));
  times.twin.push(await readyAfterNavigation(twin.url('static.html')));
}

// One press: the quadratic equation x²−3x+2=0 solved again and again.
await tab.goto(server.url('algebra-solver.html'));
await tab.waitForFunction(() => document.documentElement.dataset.state === 'running');
await tab.click('#TForm1 > [data-name="Label10"]');
const press = await tab.evaluate(() => {
  const control = (name) => document.querySelector(`#TForm1 > [data-name="${name}"]`);
  ['1', '-3', '2'].forEach((text, i) => { control(`Edit${i + 1}`).value = text; });
  // A mouse click of the push button, as the page hands it to the program.
  const button = control('Button7');
  const click = () => button.dispatchEvent(new MouseEvent('click', {bubbles: true, detail: 1}));
  const count = 5000;
  for (let i = 0; i < 200; ++i) click();
  const start = performance.now();
  for (let i = 0; i < count; ++i) click();
  const perPress = (performance.now() - start) * 1000 / count;
  return {perPress, answer: control('Label7').textContent};
});

await browser.close();
server.close();
twin.close();
fs.rmSync(twinDir, {recursive: true, force: true});

const pageReady = median(times.page), twinReady = median(times.twin);
console.log(`navigation to window ready, median of ${loads} loads each:`);
console.log(`  the page (WebAssembly)      ${pageReady.toFixed(1)} ms`);
console.log(`  static page, same elements  ${twinReady.toFixed(1)} ms`);
console.log(`  ratio                       ${(pageReady / twinReady).toFixed(2)} (goal: at most 1.5)`);
console.log(`one press (x²−3x+2=0, «${press.answer}»): ${press.perPress.toFixed(1)} µs (goal: at most 50 µs)`);
let total = 0;
console.log('gzip -9 of what a visit loads:');
for (const file of ['algebra-solver.html', 'algebra-solver.js', 'algebra-solver.wasm', 'service-worker.js']) {
  const size = zlib.gzipSync(fs.readFileSync(path.join(site, file)), {level: 9}).length;
  total += size;
  console.log(`  ${file.padEnd(26)} ${size} bytes`);
}
console.log(`  ${'together'.padEnd(26)} ${total} bytes (goal: at most 40960)`);
