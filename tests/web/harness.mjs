// What the page's tests share: the static web server on 127.0.0.1 for the site
// (scripts/serve_site.mjs), and the browser of the engine that ALGEBRA_ENGINE
// names: Debian's Chromium (the default) or Firefox, headless, driven by
// puppeteer-core over the DevTools protocol or WebDriver BiDi, or WebKitGTK
// through WebDriver (webkit.mjs). A page on file:// cannot fetch its .wasm,
// hence the server.
//
// A test drives the page through this part of puppeteer's Page only, which
// webkit.mjs gives as well: goto, reload, evaluate, waitForFunction, $eval,
// click, mouse.{move,down,up,click}, keyboard.{down,up,press,type},
// on('pageerror'|'console') and close. What only one engine can do goes
// through a helper here (goOffline), or is a test for that engine alone.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {serve} from '../../scripts/serve_site.mjs';
import {site} from './sites.mjs';
import {launchFirefox} from './firefox.mjs';
import {launchWebKit} from './webkit.mjs';

export {serve, site};

export const engine = process.env.ALGEBRA_ENGINE || 'chromium';
if (!['chromium', 'firefox', 'webkit'].includes(engine)) throw new Error(`ALGEBRA_ENGINE: no engine ${engine}`);

// A browser with a fresh profile and a viewport of width × height; `language`
// is navigator.language.
export async function launch({language = 'ru-RU', width = 760, height = 440} = {}) {
  if (engine === 'webkit') return launchWebKit({language, width, height});
  if (engine === 'firefox') return launchFirefox({language, width, height});
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-solver-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    defaultViewport: {width, height},
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--accept-lang=${language}`, `--lang=${language}`,
      '--font-render-hinting=none'],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// Cuts the page off the network: the server stops, and the browser goes
// offline where the engine can say so (DevTools' emulation in Chromium, BiDi's
// in Firefox; WebKit's WebDriver has none).
export async function goOffline(tab, server) {
  if (engine === 'chromium') {
    const devtools = await tab.createCDPSession();
    await devtools.send('Network.enable');
    await devtools.send('Network.emulateNetworkConditions',
      {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  } else if (engine === 'firefox') {
    await tab.setOfflineMode(true);
  }
  server.close();
  server.closeAllConnections();
}

// Opens the page and waits for the window (or the ended page) to be up.
export async function open(browser, server, page = 'algebra-solver.html') {
  const tab = await browser.newPage();
  const problems = [];
  tab.on('pageerror', (error) => problems.push(String(error)));
  tab.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
  tab.problems = problems;
  await tab.goto(server.url(page));
  await tab.waitForFunction(() => document.documentElement.dataset.state || document.getElementById('failure').open,
    {timeout: 10000});
  return tab;
}

// A control of the window by its name in the control table ('Edit1', 'Label7', 'Button7', ...).
export const selector = (name) => `#TForm1 [data-name="${name}"]`;

// A real click of the mouse at the centre of a control.
export async function click(tab, name, options) {
  await tab.click(selector(name), options);
}

// Chooses a kind by its caption, types the fields' texts (each replacing what
// the field held) and presses the push button by the mouse.
export async function solve(tab, caption, fields) {
  await click(tab, caption);
  for (let i = 0; i < fields.length; ++i) {
    await click(tab, `Edit${i + 1}`);
    await tab.keyboard.down('Control');
    await tab.keyboard.press('KeyA');
    await tab.keyboard.up('Control');
    await tab.keyboard.type(fields[i]);
  }
  await click(tab, 'Button7');
}

// What the window shows: the answer line, and whether the failure dialog is up
// with its caption and text; the name of the focused control (or the id or
// tag of another focused element).
export function state(tab) {
  return tab.evaluate((label7Selector) => {
    const label7 = document.querySelector(label7Selector);
    const dialog = document.getElementById('failure');
    const focused = document.activeElement;
    return {
      answer: label7 && label7.style.display !== 'none' ? label7.textContent : null,
      dialog: dialog && dialog.open ? document.getElementById('dialog-text').textContent : null,
      caption: dialog && dialog.open ? document.getElementById('dialog-caption').textContent : null,
      focus: focused && focused.dataset.name !== undefined ? focused.dataset.name : focused ? focused.id || focused.tagName : null,
      ended: document.documentElement.dataset.state === 'ended',
      exitCode: document.documentElement.dataset.exitCode ?? null,
    };
  }, selector('Label7'));
}

export const choices = '\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.';
