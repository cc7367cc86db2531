// The README's pictures of the page in a dark scheme and on a tablet by touch:
// `node scripts/page_screenshots.mjs [site] [folder]` serves the built site
// (build/wasm/web/site), solves x²−3x+2=0 in headless Chromium, and writes
// web-page-dark.png and web-page-tablet.png into the folder (docs/).
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';
import {serve} from './serve_site.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const puppeteer = createRequire(path.join(root, 'tests/web/package.json'))('puppeteer-core');
const site = process.argv[2] || path.join(root, 'build/wasm/web/site');
const folder = process.argv[3] || path.join(root, 'docs');

const shots = [
  {file: 'web-page-dark.png', viewport: {width: 760, height: 440}, scheme: 'dark'},
  {file: 'web-page-tablet.png', viewport: {width: 1024, height: 768, hasTouch: true, isMobile: true}, scheme: 'light'},
];

const server = await serve(site);
const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--lang=ru-RU', '--accept-lang=ru-RU', '--font-render-hinting=none']});
try {
  for (const {file, viewport, scheme} of shots) {
    const tab = await browser.newPage();
    await tab.setViewport(viewport);
    await tab.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
    await tab.goto(server.url('algebra-solver.html'));
    await tab.waitForFunction('document.documentElement.dataset.state === "running"');
    const press = async (name) => {
      const handle = await tab.$(`#TForm1 > [data-name="${name}"]`);
      if (viewport.hasTouch) await handle.tap();
      else await handle.click();
    };
    await press('Label10');
    for (const [i, text] of ['1', '-3', '2'].entries()) {
      await press(`Edit${i + 1}`);
      await tab.keyboard.type(text);
    }
    await press('Button7');
    // No hover face: the pointer away from the window.
    if (!viewport.hasTouch) await tab.mouse.move(1, 1);
    await tab.screenshot({path: path.join(folder, file)});
    console.log(path.join(folder, file));
    await tab.close();
  }
} finally {
  await browser.close();
  server.close();
}
