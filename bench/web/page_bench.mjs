// The page against a static page with the same 27 elements and no
// WebAssembly, in one headless Chromium: the time from the navigation to the
// window ready, warm (median of alternating loads in one tab, HTTP cache and
// service worker bypassed) and cold (each visit in a fresh browser context, so
// a fresh renderer with nothing loaded yet, on localhost), and one press of the
// push button (a click as the page hands it to the program, over many
// presses); then a first visit on a slow network, each in a fresh browser
// context under DevTools' "Slow 4G" conditions with the CPU slowed 4x. Prints
// ratios; asserts nothing.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {launch, selector} from '../../tests/web/drivers/harness.mjs';
import {serve} from '../../scripts/serve_site.mjs';

const site = path.resolve(process.argv[2] || 'build/wasm/web/site');
const loads = Number(process.argv[3] || 25);
const coldVisits = Number(process.argv[4] || 9);
const localVisits = Number(process.argv[5] || 15);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(site);
const browser = await launch();
const tab = await browser.newPage();
await tab.setCacheEnabled(false);
await tab.setBypassServiceWorker(true);

// The static twin: the page as the program has built it, its scripts removed,
// ready when parsed and in the state the page is ready in, its push button
// with the focus (a focus the browser lays the page out for, in both).
await tab.goto(server.url('algebra-solver.html'));
await tab.waitForFunction(() => document.documentElement.dataset.state === 'running');
const html = await tab.evaluate(() => {
  document.activeElement.dataset.focused = '';
  const copy = document.documentElement.cloneNode(true);
  delete document.activeElement.dataset.focused;
  copy.querySelectorAll('script, link[rel=manifest], link[rel=preload]').forEach((e) => e.remove());
  const ready = document.createElement('script');
  ready.textContent = "document.querySelector('[data-focused]').focus({preventScroll: true});"
    + "performance.mark('window-ready')";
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

// A first visit in a fresh browser context, on localhost as it is or, where
// `slow`, on DevTools' "Slow 4G" (1.44 Mbit/s down, 675 kbit/s up, 562.5 ms
// round trip per request) with the CPU 4x slower: the time to the window
// ready, and what the network had carried by then (the bytes on the wire, as
// the server compressed them).
const slow4G = {offline: false, latency: 562.5, downloadThroughput: 180000, uploadThroughput: 84375};
async function coldVisit(url, {slow = true} = {}) {
  const context = await browser.createBrowserContext();
  const visit = await context.newPage();
  const session = await visit.createCDPSession();
  const sent = new Map(), received = new Map();
  session.on('Network.requestWillBeSent', (e) => sent.set(e.requestId, new URL(e.request.url)));
  session.on('Network.loadingFinished', (e) => {
    const address = sent.get(e.requestId);
    if (address && address.protocol === 'http:' && e.encodedDataLength > 0) {
      received.set(address.pathname.slice(1), e.encodedDataLength);
    }
  });
  await session.send('Network.enable');
  if (slow) {
    await session.send('Network.emulateNetworkConditions', slow4G);
    await session.send('Emulation.setCPUThrottlingRate', {rate: 4});
  }
  await visit.goto(url);
  await visit.waitForFunction(() => performance.getEntriesByName('window-ready').length, {polling: 20, timeout: 60000});
  const files = [...received];
  const ready = await visit.evaluate(() => performance.getEntriesByName('window-ready')[0].startTime);
  await context.close();
  return {ready, files};
}

const local = {page: [], twin: []};
for (let i = 0; i < localVisits; ++i) {
  local.page.push(await coldVisit(server.url('algebra-solver.html'), {slow: false}));
  local.twin.push(await coldVisit(twin.url('static.html'), {slow: false}));
}

const cold = {page: [], twin: []};
for (let i = 0; i < coldVisits; ++i) {
  cold.page.push(await coldVisit(server.url('algebra-solver.html')));
  cold.twin.push(await coldVisit(twin.url('static.html')));
}

// Everything a first visit has the server send, the service worker's cache
// included.
const fetched = new Set();
const noteFetch = (request) => fetched.add(new URL(request.url, 'http://localhost').pathname.slice(1));
server.on('request', noteFetch);
const context = await browser.createBrowserContext();
const firstVisit = await context.newPage();
await firstVisit.goto(server.url('algebra-solver.html'));
const workerReady = await firstVisit.evaluate(() => Promise.race([navigator.serviceWorker.ready.then(() => true),
  new Promise((resolve) => setTimeout(() => resolve(false), 10000))]));
await context.close();
server.off('request', noteFetch);

// One press: the quadratic equation x²−3x+2=0 solved again and again.
await tab.goto(server.url('algebra-solver.html'));
await tab.waitForFunction(() => document.documentElement.dataset.state === 'running');
await tab.click(selector('Label10'));
const press = await tab.evaluate((selectorOf) => {
  const control = (name) => document.querySelector(selectorOf.replace('NAME', name));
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
}, selector('NAME'));

await browser.close();
server.close();
twin.close();
fs.rmSync(twinDir, {recursive: true, force: true});

const readyTimes = (visits) => visits.map((v) => v.ready);
const spread = (visits) => {
  const times = readyTimes(visits);
  return `(${Math.min(...times).toFixed(0)}–${Math.max(...times).toFixed(0)})`;
};
const printReady = (heading, visits) => {
  const page = median(readyTimes(visits.page)), twin = median(readyTimes(visits.twin));
  console.log(heading);
  console.log(`  the page (WebAssembly)      ${page.toFixed(1)} ms ${spread(visits.page)}`);
  console.log(`  static page, same elements  ${twin.toFixed(1)} ms ${spread(visits.twin)}`);
  console.log(`  ratio                       ${(page / twin).toFixed(2)} (goal: at most 1.5)`);
};
const asVisits = (times) => times.map((ready) => ({ready}));
printReady(`navigation to window ready, warm (one tab), median of ${loads} loads each:`,
  {page: asVisits(times.page), twin: asVisits(times.twin)});
printReady(`navigation to window ready, cold (a fresh browser context each), median of ${localVisits} visits each:`,
  local);
console.log(`one press (x²−3x+2=0, «${press.answer}»): ${press.perPress.toFixed(1)} µs (goal: at most 50 µs)`);
printReady(`first visit on Slow 4G, CPU 4x slower, median of ${coldVisits} visits each:`, cold);
console.log('  on the wire by the window ready, in the last visit:');
for (const [file, bytes] of cold.page[coldVisits - 1].files) console.log(`    ${file.padEnd(24)} ${bytes} bytes`);
const gzip = (data) => zlib.gzipSync(data, {level: 9}).length;
const brotli = (data) => zlib.brotliCompressSync(data).length;
// The page holds its scripts and its WebAssembly; the service worker then
// caches the rest of the site.
const ownFiles = ['algebra-solver.html', 'service-worker.js'];
const totals = {own: [0, 0], all: [0, 0]};
const row = (name, sizes) => `  ${name.padEnd(42)} ${String(sizes[0]).padStart(8)} ${String(sizes[1]).padStart(8)}`;
console.log('what a first visit has the server send, the service worker\'s cache included:');
console.log(`  ${''.padEnd(42)} ${'gzip -9'.padStart(8)} ${'brotli'.padStart(8)}`);
if (!workerReady) console.log('  (the service worker was not ready within 10 s: its cache is not all here)');
for (const file of [...fetched].filter((name) => fs.existsSync(path.join(site, name))).sort()) {
  const data = fs.readFileSync(path.join(site, file));
  const sizes = [gzip(data), brotli(data)];
  for (const [which, counts] of [['all', true], ['own', ownFiles.includes(file)]]) {
    if (counts) totals[which] = totals[which].map((total, i) => total + sizes[i]);
  }
  console.log(row(file, sizes) + ' bytes');
}
console.log(row('the page, its scripts and its WebAssembly', totals.own) + ' bytes (goal: at most 40960 gzipped)');
console.log(row('everything', totals.all) + ' bytes');
