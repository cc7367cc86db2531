// WebKit for the page's tests: WebKitGTK's MiniBrowser in automation mode on
// an Xvfb display of its own, through WebKitWebDriver (a W3C WebDriver server)
// and selenium-webdriver's client. launchWebKit gives what the tests use of
// puppeteer's Browser and Page (see harness.mjs), so that a test file reads the
// same in every engine. The mouse and the keys are real input: WebDriver's
// actions, and for the middle and right buttons, which WebKitWebDriver
// releases as the left one, the X server's. Classic WebDriver has no events:
// the page's errors and console messages are gathered by listeners put into
// each document, from the first command after it loaded.
import {execFile, spawn} from 'node:child_process';
import net from 'node:net';
import {Builder} from 'selenium-webdriver';
import command from 'selenium-webdriver/lib/command.js';
import {pointInPage} from './point.mjs';
import {buttonOf, keyValue} from './webdriver.mjs';

// The longest time between two clicks of a series that WebKitGTK counts
// (GTK's double click time, 400 ms), with room to spare.
const doubleClickTime = 450;

const miniBrowser = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// Children still running when the test process ends go with it; killed,
// it takes them along too (setpriv's parent-death signal), and the browser
// goes with its display.
const children = new Set();
process.on('exit', () => children.forEach((child) => child.kill()));

function start(program, args, options) {
  const child = spawn('setpriv', ['--pdeathsig', 'TERM', program, ...args], options);
  children.add(child);
  child.on('exit', () => children.delete(child));
  return child;
}

function stop(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  const ended = new Promise((resolve) => child.once('exit', resolve));
  child.kill();
  return ended;
}

// The display's screen, larger than any window of the tests.
const screen = {width: 1280, height: 1024};

// An X server of its own: Xvfb picks a free display and writes its number to
// fd 3, so that tests running at the same time never share one.
function startDisplay() {
  return new Promise((resolve, reject) => {
    const xvfb = start('Xvfb', ['-displayfd', '3', '-screen', '0', `${screen.width}x${screen.height}x24`, '-nolisten', 'tcp',
      '-noreset'],
      {stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
    let number = '', errors = '';
    xvfb.stdio[3].on('data', (data) => {
      number += data;
      if (number.includes('\n')) resolve({xvfb, display: `:${number.trim()}`});
    });
    xvfb.stderr.on('data', (data) => { errors += data; });
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}: ${errors}`)));
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// WebKitWebDriver on a free port, up once it answers /status. Another process
// may take the port between the probe and the driver's start: then again.
async function startDriver(environment) {
  for (let attempt = 1; ; ++attempt) {
    const port = await freePort();
    const driver = start('WebKitWebDriver', [`--port=${port}`], {stdio: ['ignore', 'ignore', 'pipe'], env: environment});
    let errors = '';
    driver.stderr.on('data', (data) => { errors += data; });
    const url = `http://127.0.0.1:${port}`;
    for (let wait = 0; wait < 100 && driver.exitCode === null; ++wait) {
      try {
        if ((await fetch(`${url}/status`)).ok) return {driver, url};
      } catch {
        // Not listening yet.
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    await stop(driver);
    if (attempt === 3) throw new Error(`WebKitWebDriver did not start on port ${port}: ${errors}`);
  }
}

// What every script runs first: listeners for the document's errors and
// console messages, put in once per document, and the ones gathered so far.
const gather = `
  const gathered = Symbol.for('algebra-solver page problems');
  if (!window[gathered]) {
    const list = window[gathered] = [];
    const thrown = (error) => error instanceof Error ? [error.name, error.message] : ['Error', String(error)];
    addEventListener('error', (e) => list.push(['pageerror', ...thrown(e.error ?? e.message)]));
    addEventListener('unhandledrejection', (e) => list.push(['pageerror', ...thrown(e.reason)]));
    for (const type of ['log', 'info', 'warn', 'error', 'debug']) {
      const write = console[type];
      console[type] = (...parts) => {
        list.push(['console', type, parts.map(String).join(' ')]);
        return write.apply(console, parts);
      };
    }
  }
  const problems = window[gathered].splice(0);`;

class Page {
  #browser;
  #queue = Promise.resolve();
  #listeners = {pageerror: [], console: []};

  constructor(browser, handle) {
    this.#browser = browser;
    this.handle = handle;
    this.mouse = {
      move: (x, y) => this.#move(x, y),
      down: ({button, clickCount} = {}) => this.#press('down', button, clickCount),
      up: ({button} = {}) => this.#press('up', button),
      click: (x, y, {button, clickCount, delay} = {}) => this.#click(x, y, button, clickCount, delay),
    };
    this.keyboard = {
      down: (key) => this.#keys([{type: 'keyDown', value: keyValue(key)}]),
      up: (key) => this.#keys([{type: 'keyUp', value: keyValue(key)}]),
      press: (key, {delay} = {}) => this.#keys([{type: 'keyDown', value: keyValue(key)},
        {type: 'pause', duration: delay ?? 0}, {type: 'keyUp', value: keyValue(key)}]),
      type: (text, {delay} = {}) => this.#keys([...text].flatMap((c) => [{type: 'keyDown', value: keyValue(c)},
        {type: 'keyUp', value: keyValue(c)}, {type: 'pause', duration: delay ?? 0}])),
    };
  }

  on(event, listener) {
    if (!this.#listeners[event]) throw new Error(`an event this driver does not report: ${event}`);
    this.#listeners[event].push(listener);
    return this;
  }

  // One WebDriver command at a time, in this page's window. A command that
  // fails in a session that the browser's crash ended says so.
  #command(action) {
    const first = this.#browser.count();
    const run = this.#queue.then(async () => {
      await this.#browser.ready(first);
      try {
        await this.#browser.select(this.handle);
        return await action(this.#browser.driver);
      } catch (error) {
        throw await this.#browser.lostWith(error);
      }
    });
    this.#queue = run.catch(() => {});
    return run;
  }

  // Runs `open`, the opening of the page at the start of a test (see
  // Browser.opening), and gives its result.
  opening(open) {
    return this.#browser.opening(open);
  }

  // This page in a window of a fresh session, as a new page is (see
  // Browser.renew): the pointer's history and the menu go with the old one.
  async rebind(handle, width, height) {
    this.handle = handle;
    this.#queue = Promise.resolve();
    this.#released = null;
    this.#menu = false;
    await this.place(width, height);
  }

  // The mouse. WebKit counts the clicks of a series as it does a user's: a
  // press where the last button went up, less than a double click's time
  // before, continues it. puppeteer's clickCount says which click of a series
  // a press is, so a press of the first waits that time out. A new document
  // starts a new series.
  #at = [0, 0];        // the pointer, in whole CSS pixels of the viewport
  #released = null;    // the last release of the left button: {at, time}

  async #move(x, y) {
    this.#at = [Math.floor(x), Math.floor(y)];
    await this.#pointer([{type: 'pointerMove', origin: 'viewport', x: this.#at[0], y: this.#at[1], duration: 0}]);
  }

  async #seriesFrom(clickCount = 1) {
    const last = this.#released;
    if (clickCount > 1 || !last || last.at[0] !== this.#at[0] || last.at[1] !== this.#at[1]) return;
    const wait = last.time + doubleClickTime - Date.now();
    if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait));
  }

  async #press(action, button = 'left', clickCount = 1) {
    const code = buttonOf(button);
    if (code !== 0) return this.#x11Button(action, code);
    if (action === 'down') {
      await this.#seriesFrom(clickCount);
      await this.#pointer([{type: 'pointerDown', button: 0}]);
    } else {
      await this.#pointer([{type: 'pointerUp', button: 0}]);
      this.#released = {at: this.#at, time: Date.now()};
    }
  }

  async #click(x, y, button = 'left', clickCount = 1, delay = 0) {
    const at = [Math.floor(x), Math.floor(y)];
    // The next click of a series goes in one command, the sooner after the last.
    const next = clickCount > 1 && at[0] === this.#at[0] && at[1] === this.#at[1];
    if (!next) await this.#move(x, y);
    if (buttonOf(button) !== 0) return this.#x11Button('click', buttonOf(button));
    await this.#seriesFrom(clickCount);
    await this.#pointer([{type: 'pointerDown', button: 0}, {type: 'pause', duration: delay},
      {type: 'pointerUp', button: 0}]);
    this.#released = {at: this.#at, time: Date.now()};
  }

  // WebKitWebDriver releases every button as the left one (a mouseup with
  // button 0, then a click): the middle and right buttons are pressed through
  // the X server instead, at the pointer's point on the screen, and each
  // action waits until the page has had its events.
  #origin = null;      // the viewport's top-left corner on the screen

  // Where the viewport is on the screen, from an event's screenX and clientX;
  // then the X pointer goes into the viewport's far corner, so that the
  // window has the focus (the display has no window manager: the focus
  // follows the pointer), as a browser's window in front has.
  async place(width, height) {
    await this.evaluate(() => {
      addEventListener('mousemove', (e) => {
        window[Symbol.for('algebra-solver viewport')] = [e.screenX - e.clientX, e.screenY - e.clientY];
      }, {capture: true, once: true});
    });
    await this.#move(1, 1);
    await this.#move(0, 0);
    this.#origin = await this.evaluate(() => window[Symbol.for('algebra-solver viewport')]);
    // From off the window, so that the pointer enters it.
    await this.#browser.x11(['mousemove', String(screen.width - 1), String(screen.height - 1),
      'mousemove', String(this.#origin[0] + width - 1), String(this.#origin[1] + height - 1)]);
    await this.waitForFunction(() => document.hasFocus(), {timeout: 5000});
  }

  async #x11Button(action, code) {
    await this.evaluate((code) => {
      const key = Symbol.for('algebra-solver buttons');
      if (!window[key]) {
        const watch = window[key] = {};
        for (const type of ['mousedown', 'mouseup', 'contextmenu']) {
          addEventListener(type, (e) => e.button === watch.code && watch.seen.push(e.type), {capture: true});
        }
      }
      window[key].code = code;
      window[key].seen = [];
    }, code);
    const point = this.#at.map((n, i) => String(n + this.#origin[i]));
    const x11Button = {1: '2', 2: '3', 3: '8', 4: '9'}[code];
    const steps = {down: ['mousedown', x11Button], up: ['mouseup', x11Button], click: ['click', x11Button]}[action];
    await this.#browser.x11(['mousemove', ...point, ...steps]);
    // A press is had at its mousedown; a release at its mouseup, or at the
    // context menu that takes the pointer until it closes.
    await this.waitForFunction((action) => {
      const {seen} = window[Symbol.for('algebra-solver buttons')];
      return (action === 'up' || seen.includes('mousedown')) &&
        (action === 'down' || seen.includes('mouseup') || seen.includes('contextmenu'));
    }, {timeout: 5000}, action);
    if (code === 2 && action !== 'down') this.#menu = true;
  }

  // The context menu of a right click stays up, holding the pointer, until a
  // key or a click closes it; what the test does not close goes before the
  // next document, so that each begins as in a browser without one.
  #menu = false;

  async #closeMenu() {
    if (!this.#menu) return;
    this.#menu = false;
    if (await this.evaluate(() => document.hasFocus())) return;
    await this.#browser.x11(['key', 'Escape']);
    await this.waitForFunction(() => document.hasFocus(), {timeout: 5000});
  }

  #pointer(actions) {
    return this.#actions({type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions});
  }

  #keys(actions) {
    return this.#actions({type: 'key', id: 'keyboard', actions});
  }

  #actions(source) {
    return this.#command((driver) =>
      driver.execute(new command.Command(command.Name.ACTIONS).setParameter('actions', [source])));
  }

  // Runs the source of a function with these arguments in the page and gives
  // back its value (awaited, through JSON as puppeteer's evaluate does), or
  // throws what it threw.
  async #run(source, args) {
    const script = `const done = arguments[arguments.length - 1];
      ${gather}
      Promise.resolve().then(() => (${source})(...arguments[0])).then(
        (value) => done({problems, value: value === undefined ? undefined : JSON.stringify(value)}),
        (error) => done({problems, error: error instanceof Error ? error.stack || String(error) : String(error)}));`;
    const result = await this.#command((driver) => driver.executeAsyncScript(script, args));
    for (const [event, ...detail] of result.problems) {
      // A console message as puppeteer's ConsoleMessage, an error as an Error
      // of the page's name and message.
      const [first, second] = detail;
      const report = event === 'console' ? {type: () => first, text: () => second}
        : Object.assign(new Error(second), {name: first});
      for (const listener of this.#listeners[event]) listener(report);
    }
    if (result.error !== undefined) throw new Error(`Evaluation failed: ${result.error}`);
    return result.value === undefined || result.value === null ? undefined : JSON.parse(result.value);
  }

  async goto(url) {
    await this.#closeMenu();
    await this.#command((driver) => driver.get(url));
    this.#released = null;
    await this.#run('() => {}', []);
  }

  // The viewport as WebKit paints it, a PNG in base64 (the one encoding given).
  screenshot() {
    return this.#command((driver) => driver.takeScreenshot());
  }

  async reload() {
    await this.#closeMenu();
    await this.#command((driver) => driver.navigate().refresh());
    this.#released = null;
    await this.#run('() => {}', []);
  }

  evaluate(fn, ...args) {
    return this.#run(String(fn), args);
  }

  $eval(selector, fn, ...args) {
    return this.#run(`(selector, ...args) => {
      const element = document.querySelector(selector);
      if (!element) throw new Error('failed to find element matching selector "' + selector + '"');
      return (${fn})(element, ...args);
    }`, [selector, ...args]);
  }

  // Asks the page every few milliseconds, for half a second per command, until
  // the function gives a true value. A command that meets a navigation (the
  // document goes while it waits) is asked again in the next document.
  async waitForFunction(fn, {timeout = 30000} = {}, ...args) {
    const deadline = Date.now() + timeout;
    const poll = `async (...args) => {
      const until = performance.now() + Math.min(500, ${timeout});
      for (;;) {
        const value = await (${fn})(...args);
        if (value || performance.now() > until) return !!value;
        await new Promise((resolve) => setTimeout(resolve, 10));
      }
    }`;
    for (;;) {
      try {
        if (await this.#run(poll, args)) return;
      } catch (error) {
        if (/^Evaluation failed/.test(error.message) || error instanceof SessionLost) throw error;
      }
      if (Date.now() > deadline) throw new Error(`Waiting failed: ${timeout}ms exceeded`);
    }
  }

  // A real click at the centre of the element, as puppeteer's click does.
  async click(selector, options = {}) {
    const centre = await this.evaluate(pointInPage, selector);
    if (!centre.width || !centre.height) throw new Error('Node is either not visible or not an HTMLElement');
    await this.mouse.click(centre.x, centre.y, options);
  }

  async close() {
    await this.#closeMenu();
    await this.#command(() => this.#browser.closeWindow(this));
  }
}

// WebKitWebDriver's answer to every command once the browser's web process
// has crashed or hung: WebKit ends the automation session of a page whose
// process died, and the browser with it.
const sessionEnded = 'session deleted because of page crash or hang';

// A step that met the end of the session, or came after it.
export class SessionLost extends Error {
  name = 'SessionLost';
}

// The browsers launched and not closed yet.
const launched = new Set();

// The processes and the session of one browser: an X server of its own,
// WebKitWebDriver, and through it MiniBrowser with one window open.
async function startSession(language) {
  const {xvfb, display} = await startDisplay();
  const processes = [xvfb];
  try {
    const {driver: server, url} = await startDriver({
      ...process.env, DISPLAY: display, LC_ALL: localeOf(language), GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1',
    });
    processes.unshift(server);
    const driver = await new Builder().usingServer(url).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': {binary: miniBrowser, args: ['--automation']},
    }).build();
    return {driver, display, processes, first: await driver.getWindowHandle()};
  } catch (error) {
    for (const child of processes) await stop(child);
    throw error;
  }
}

// The browser of one WebDriver session: each page in a window of its own, the
// viewport of each window width × height. The last window stays open for the
// next page: a session ends with its last window.
class Browser {
  #language;
  #size;
  #frame = null;  // what the window's frame and tool bar take: [width, height]
  #selected;
  #spare;
  #pages = [];    // the pages open, in the order they were opened
  #steps = 0;     // the commands of this test so far, its pages' openings not counted
  #opening = 0;   // how many openings (or new pages) are under way
  #report = (message) => console.log(message);
  lost = null;    // why the session ended under the tests, once it has

  constructor(language, size, session) {
    this.#language = language;
    this.#size = size;
    this.#take(session);
  }

  #take({driver, display, processes, first}) {
    this.driver = driver;
    this.display = display;
    this.processes = processes;
    this.#selected = first;
    this.#spare = first;
  }

  async newPage() {
    await this.ready(this.#steps === 0);
    ++this.#opening;
    try {
      const page = new Page(this, await this.#window().catch(async (error) => { throw await this.lostWith(error); }));
      await page.place(this.#size.width, this.#size.height);
      this.#pages.push(page);
      return page;
    } finally {
      --this.#opening;
    }
  }

  // Counts a command of a page (one of an opening or of a new page is none of
  // the test's steps), and says whether it comes before any step of the test.
  count() {
    const first = this.#steps === 0;
    if (!this.#opening) ++this.#steps;
    return first;
  }

  // A new test begins: `report` takes what it should say.
  beginTest(report) {
    this.#report = report;
    this.#steps = 0;
  }

  // Before a command: a session that ended in an earlier step fails this
  // one, unless no step of this test has come yet, and nothing of the test is
  // in the browser: then the test goes on in a fresh session, saying so.
  async ready(first) {
    if (!this.lost) return;
    if (!first) throw new SessionLost(`the WebKit session ended earlier in this test: ${this.lost}`);
    this.#report(`a fresh WebKit session for this test, as the last one ended: ${await this.renew()}`);
  }

  // Runs `open`, which opens a page and waits until it is up. If the session
  // ends during it and it is the first thing of the test in this browser, no
  // step of the test has run and nothing of it is in the browser: the test
  // begins again in a fresh session, saying so, once. Otherwise the test fails.
  async opening(open) {
    const first = this.#steps === 0;
    ++this.#opening;
    try {
      return await open();
    } catch (error) {
      if (!(error instanceof SessionLost) || !first) throw error;
      this.#report(`a fresh WebKit session, as the last one ended before this test's first step: ${await this.renew()}`);
      return await open();
    } finally {
      --this.#opening;
    }
  }

  // A window for a new page, its viewport the size asked for.
  async #window() {
    let handle = this.#spare;
    this.#spare = null;
    if (handle === null) {
      // A new window opens from the current one, which must be open.
      if (this.#selected === null) await this.select((await this.driver.getAllWindowHandles())[0]);
      await this.driver.switchTo().newWindow('window');
      handle = await this.driver.getWindowHandle();
      this.#selected = handle;
    }
    await this.select(handle);
    // The window's frame and tool bar take from its size: the viewport is made
    // the size asked for, measured once.
    const {width, height} = this.#size;
    const window = this.driver.manage().window();
    if (!this.#frame) {
      await window.setRect({width, height});
      const inner = await this.driver.executeScript('return [innerWidth, innerHeight]');
      this.#frame = [width - inner[0], height - inner[1]];
    }
    await window.setRect({width: width + this.#frame[0], height: height + this.#frame[1]});
    return handle;
  }

  async select(handle) {
    if (this.#selected !== handle) await this.driver.switchTo().window(handle);
    this.#selected = handle;
  }

  async closeWindow(page) {
    this.#pages = this.#pages.filter((open) => open !== page);
    if ((await this.driver.getAllWindowHandles()).length > 1) {
      await this.driver.close();
      this.#selected = null;
    } else {
      await this.driver.get('about:blank');
      this.#spare = page.handle;
    }
  }

  // Whether the session has ended, after a command failed with `error`: the
  // driver says so at once, or the command meets the process's end ("Could
  // not parse script result", or no message at all) and the session ends a
  // moment later.
  async #ended(error) {
    const gone = (failure) => failure.name === 'NoSuchSessionError' || failure.message.includes(sessionEnded);
    if (gone(error)) return true;
    if (!['Could not parse script result', ''].includes(error.message)) return false;
    for (const wait of [0, 200, 1000]) {
      await new Promise((resolve) => setTimeout(resolve, wait));
      try {
        await this.driver.getWindowHandle();
      } catch (probe) {
        if (gone(probe)) return true;
      }
    }
    return false;
  }

  // What a failed command throws: the error itself, or, where the session has
  // ended under it (WebKitWebDriver says so at once or at the next command),
  // that the browser's web process crashed or hung during this step.
  async lostWith(error) {
    if (error instanceof SessionLost) return error;
    if (!await this.#ended(error)) return error;
    this.lost = `WebKit's web process crashed or hung at ${new Date().toISOString()} ` +
      `(WebKitWebDriver: "${sessionEnded}"; the step's own error: ${error.name}: ${error.message || 'none'})`;
    return new SessionLost(`${this.lost}, during this step`);
  }

  // After a crash, a fresh browser in a fresh session, its pages open in
  // windows of their own again, blank; the old browser goes with its display.
  // Its commands are none of the test's steps.
  async renew() {
    const lost = this.lost;
    ++this.#opening;
    try {
      for (const child of this.processes) await stop(child);
      this.#take(await startSession(this.#language));
      this.lost = null;
      const pages = this.#pages;
      this.#pages = [];
      for (const page of pages) {
        await page.rebind(await this.#window(), this.#size.width, this.#size.height);
        this.#pages.push(page);
      }
    } finally {
      --this.#opening;
    }
    return lost;
  }

  // Input through the X server of the browser's display.
  x11(args) {
    return new Promise((resolve, reject) => {
      execFile('xdotool', args, {env: {...process.env, DISPLAY: this.display}}, (error) => error ? reject(error) : resolve());
    });
  }

  async close() {
    launched.delete(this);
    try {
      if (!this.lost) await this.driver.quit();
    } finally {
      for (const child of this.processes) await stop(child);
    }
  }
}

// The locale of LC_ALL for a language tag: ru-RU is ru_RU.UTF-8.
const localeOf = (language) => `${language.replace('-', '_')}.UTF-8`;

export async function launchWebKit({language, width, height}) {
  const browser = new Browser(language, {width, height}, await startSession(language));
  launched.add(browser);
  return browser;
}

// Before each test, with what takes the test's diagnostics (see
// Browser.ready and Browser.opening).
export function beginTest(report) {
  for (const browser of launched) browser.beginTest(report);
}
