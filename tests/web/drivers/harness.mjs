// What the page's tests share: the static web server on 127.0.0.1 for the site
// (scripts/serve_site.mjs), and the browser of the engine that ALGEBRA_ENGINE
// names: Debian's Chromium (the default) or Firefox, headless, driven by
// puppeteer-core over the DevTools protocol or WebDriver BiDi, or WebKitGTK
// through WebDriver (webkit.mjs). A page on file:// cannot fetch its .wasm,
// hence the server.
//
// A test plays input with play(tab, ...steps), steps of the rows' own shape
// (sites/behaviour_site.cpp hands the rows' steps out so; `step` makes more),
// and aims at a control with pointOf; it knows the window from `windowFacts`
// (sites.mjs), never by names of its own. Besides, it uses this part of
// puppeteer's Page only, which webkit.mjs gives as well: goto, reload,
// evaluate, waitForFunction, $eval, click, mouse.{move,down,up,click},
// keyboard.{down,up,press,type}, on('pageerror'|'console') and close. What
// only one engine can do goes through a function here (goOffline, a tap), or
// is a test for that engine alone.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {beforeEach} from 'node:test';
import puppeteer from 'puppeteer-core';
import {serve} from '../../../scripts/serve_site.mjs';
import {kindTitled, site, windowFacts} from './sites.mjs';
import {launchFirefox} from './firefox.mjs';
import {pointInPage} from './point.mjs';
import {beginTest, launchWebKit} from './webkit.mjs';

export {serve, site};

export const engine = process.env.ALGEBRA_ENGINE || 'chromium';
if (!['chromium', 'firefox', 'webkit'].includes(engine)) throw new Error(`ALGEBRA_ENGINE: no engine ${engine}`);

// WebKitGTK's web process crashes now and then on a busy machine (a segfault
// inside JavaScriptCore, at one and the same instruction each time), and
// WebKit ends the session of a page whose process dies during a command. The
// test during which it does fails, saying so, unless it happens while the page
// opens at the start of the test; each test begins in a fresh browser if the
// last one's session ended, and says so in its diagnostics (webkit.mjs). Only
// under the test runner: a script such as screenshots.mjs runs no tests.
if (engine === 'webkit' && process.env.NODE_TEST_CONTEXT) {
  beforeEach((t) => beginTest((message) => t.diagnostic(message)));
}

// A browser with a fresh profile and a viewport of width × height; `language`
// is navigator.language; `firefoxPrefs` are preferences for Firefox alone.
export async function launch({language = 'ru-RU', width = 760, height = 440, firefoxPrefs = {}} = {}) {
  if (engine === 'webkit') return launchWebKit({language, width, height});
  if (engine === 'firefox') return launchFirefox({language, width, height, prefs: firefoxPrefs});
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
  await opening(tab, async () => {
    await tab.goto(server.url(page));
    await tab.waitForFunction(() => document.documentElement.dataset.state || document.getElementById('failure').open,
      {timeout: 10000});
  });
  return tab;
}

// Runs `open`, which opens a page in `tab` at the start of a test and waits
// until it is up; in WebKit, a session that its browser's crash ended during
// it is started afresh where no step of the test has run yet (webkit.mjs).
export const opening = (tab, open) => (tab.opening ? tab.opening(open) : open());

// A control of the window by its name in the control table ('Edit1', 'Label7', 'Button7', ...).
export const selector = (name) => `#TForm1 [data-name="${name}"]`;

// The point of the page at a control's spot, {centre: true} or {centre:
// false, x, y} from its top-left corner, as the rows give spots: the control
// by its name, null for the client area, or '#id' for an element of the page
// beside the window (the failure dialog's buttons).
export function pointOf(tab, control, spot = {centre: true}) {
  const found = control === null || control.startsWith('#') ? control : selector(control);
  const {centre, x, y} = spot;
  return tab.evaluate(pointInPage, found, {centre, x, y});
}

// Steps of the same shape as the rows' steps, for what the rows cannot say:
// each names its control as pointOf does; `at` is a point [x, y] from the
// control's top-left corner, its centre without one.
const spot = (at) => (at ? {centre: false, x: at[0], y: at[1]} : {centre: true, x: 0, y: 0});
const mouseStep = (action) => (control, {button = 'left', at} = {}) =>
  ({kind: 'mouse', action, button, control, ...spot(at)});
export const step = {
  click: mouseStep('click'),
  dclick: mouseStep('dclick'),
  press: mouseStep('press'),
  release: mouseStep('release'),
  move: mouseStep('move'),
  // A finger's tap, where the engine emulates a touch screen (Chromium's
  // DevTools; Firefox with the touch preferences of drivers/screens.mjs).
  tap: (control, {at} = {}) => ({kind: 'tap', control, ...spot(at)}),
  // A key by puppeteer's name, pressed while the keys `held` are down.
  key: (key, held = []) => ({kind: 'key', held, key}),
  type: (text) => ({kind: 'type', text}),
};

async function series(tab, p, button, clicks) {
  for (let clickCount = 1; clickCount <= clicks; ++clickCount) await tab.mouse.click(p.x, p.y, {button, clickCount});
}
const mouseActions = {
  click: (tab, p, button) => tab.mouse.click(p.x, p.y, {button}),
  // The clicks of a series, each with its number in the series, as the browser
  // counts a user's.
  dclick: (tab, p, button) => series(tab, p, button, 2),
  qclick: (tab, p, button) => series(tab, p, button, 4),
  move: (tab, p) => tab.mouse.move(p.x, p.y),
  press: async (tab, p, button) => {
    await tab.mouse.move(p.x, p.y);
    await tab.mouse.down({button});
  },
  release: async (tab, p, button) => {
    await tab.mouse.move(p.x, p.y);
    await tab.mouse.up({button});
  },
};

// The point of a step's control as [x, y]. Firefox finds what its input hits
// in its compositor, which has a scroll that pointOf made two frames later,
// and after typing it may still scroll the field's caret into view: the point
// is taken again after each scroll until one finds the page where it was.
async function pointAfterScroll(tab, s) {
  let p = await pointOf(tab, s.control, s);
  for (let tries = 0; engine === 'firefox' && p.scrolled; ++tries) {
    if (tries === 50) throw new Error(`the page still scrolling after 50 tries to bring ${s.control} into view`);
    await tab.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    p = await pointOf(tab, s.control, s);
  }
  return [p.x, p.y];
}

// Plays the steps in order as real input of the engine's mouse, touch screen
// and keyboard. A setting ({kind: 'setUp', row, step}) is no input: the
// behaviour site's program makes it.
export async function play(tab, ...steps) {
  for (const s of steps) {
    if (s.kind === 'mouse') {
      const [x, y] = await pointAfterScroll(tab, s);
      await mouseActions[s.action](tab, {x, y}, s.button);
    } else if (s.kind === 'tap') {
      await tab.touchscreen.tap(...await pointAfterScroll(tab, s));
    } else if (s.kind === 'key') {
      for (const key of s.held) await tab.keyboard.down(key);
      await tab.keyboard.press(s.key);
      for (const key of [...s.held].reverse()) await tab.keyboard.up(key);
    } else if (s.kind === 'type') {
      await tab.keyboard.type(s.text);
    } else if (s.kind === 'setUp') {
      await tab.evaluate((row, index) => Module.setUp(row, index), s.row, s.step);
    } else {
      throw new Error(`a step the harness does not know: ${s.kind}`);
    }
  }
}

// Chooses the kind of that title by its caption, types the fields' texts (each
// replacing what the field held) and presses the push button by the mouse.
export async function solve(tab, title, fields) {
  await play(tab, step.click(kindTitled(title).caption), ...fields.flatMap((text, i) =>
    [step.click(windowFacts.editBoxes[i]), step.key('KeyA', ['Control']), step.type(text)]),
  step.click(windowFacts.calculateButton));
}

// What the window shows: the answer line, and whether the failure dialog is up
// with its caption and text; the name of the focused control (or the id or
// tag of another focused element). The focus is read where it settles: as
// the dialog opens and closes it passes through the dialog or the window on
// its way to a button or a control, for a moment (a second at most, stretched
// by ALGEBRA_TEST_WAIT_SCALE).
export async function state(tab) {
  const until = Date.now() + 1000 * (Number(process.env.ALGEBRA_TEST_WAIT_SCALE) || 1);
  for (;;) {
    const now = await stateNow(tab);
    if (!['failure', 'window'].includes(now.focus) || Date.now() > until) return now;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

function stateNow(tab) {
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
  }, selector(windowFacts.resultLine));
}

export const choices = '\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.';
