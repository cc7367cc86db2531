// The README's four pictures of the page after solving x²−3x+2=0: the designed
// window in Chromium, with the page's margin around its frame
// (docs/web-page.png), the whole page on an iPhone SE by touch
// (docs/web-page-phone.png), the page under a dark scheme
// (docs/web-page-dark.png) and on a tablet by touch, 1024 × 768
// (docs/web-page-tablet.png). `node tests/web/screenshots.mjs` after
// `cmake --build --preset wasm`; another folder than docs/ as its argument.
import path from 'node:path';
import {KnownDevices} from 'puppeteer-core';
import {serve, launch, open, play, solve, step} from './drivers/harness.mjs';
import {kindTitled, site, windowFacts} from './drivers/sites.mjs';

const folder = process.argv[2] || path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../docs');
const quadratic = ['1', '-3', '2'];
const server = await serve(site);
const browser = await launch();
try {
  const tab = await open(browser, server);
  // Every control shown once, as the system does, before the quadratic equation.
  await solve(tab, 'Система линейных уравнений', ['1', '1', '3', '1', '-1', '1']);
  await solve(tab, 'Квадратное уравнение', quadratic);
  // The pointer off the window, which shows no hover face then.
  await tab.mouse.move(1, 1);
  const margin = 16, frame = await tab.$eval('#window', (e) => e.getBoundingClientRect().toJSON());
  await tab.screenshot({path: path.join(folder, 'web-page.png'), clip: {x: frame.x - margin, y: frame.y - margin,
    width: frame.width + 2 * margin, height: frame.height + 2 * margin}});
  await tab.close();

  const phone = await browser.newPage();
  await phone.emulate(KnownDevices['iPhone SE']);
  await phone.goto(server.url('algebra-solver.html'));
  await phone.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 10000});
  await play(phone, step.tap(kindTitled('Квадратное уравнение').caption),
    ...quadratic.flatMap((text, i) => [step.tap(windowFacts.editBoxes[i]), step.type(text)]),
    step.tap(windowFacts.calculateButton));
  await phone.screenshot({path: path.join(folder, 'web-page-phone.png'), fullPage: true});

  const dark = await browser.newPage();
  await dark.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'dark'}]);
  await dark.goto(server.url('algebra-solver.html'));
  await dark.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 10000});
  await solve(dark, 'Квадратное уравнение', quadratic);
  await dark.mouse.move(1, 1);
  await dark.screenshot({path: path.join(folder, 'web-page-dark.png')});

  const tablet = await browser.newPage();
  await tablet.setViewport({width: 1024, height: 768, hasTouch: true, isMobile: true});
  await tablet.goto(server.url('algebra-solver.html'));
  await tablet.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 10000});
  await play(tablet, step.tap(kindTitled('Квадратное уравнение').caption),
    ...quadratic.flatMap((text, i) => [step.tap(windowFacts.editBoxes[i]), step.type(text)]),
    step.tap(windowFacts.calculateButton));
  await tablet.screenshot({path: path.join(folder, 'web-page-tablet.png')});
} finally {
  await browser.close();
  server.close();
}
console.log(`web-page.png, web-page-phone.png, web-page-dark.png and web-page-tablet.png written to ${folder}`);
