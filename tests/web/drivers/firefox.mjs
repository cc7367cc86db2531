// Firefox for the page's tests: Debian's firefox-esr, headless, driven by
// puppeteer-core over WebDriver BiDi. Its pages are puppeteer's own, with the
// input made to mean what it means in Chromium: the key names that puppeteer's
// BiDi keyboard lacks (NumpadEnter, Space), points in whole pixels as they
// are meant (puppeteer rounds 10.5 up to 11), and clickCount: Firefox counts
// the clicks of a series itself and starts a new series at every move of the
// pointer, so the second click of a double click is made without one. Its
// driver counts no series past two clicks (a third press comes as a first,
// the fourth as a first again), so the clicks of a longer series go in pairs,
// each pair a series of its own, which is what the page makes of them: a
// third click counts as a first, a fourth as a second.
import puppeteer from 'puppeteer-core';
import {keyValue} from './webdriver.mjs';

export async function launchFirefox({language, width, height, prefs = {}}) {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    defaultViewport: {width, height},
    // navigator.language follows the languages of Accept-Language.
    extraPrefsFirefox: {'intl.accept_languages': language, ...prefs},
  });
  const newPage = browser.newPage.bind(browser);
  browser.newPage = async (...options) => adapt(await newPage(...options));
  return browser;
}

function adapt(page) {
  const {keyboard, mouse} = page;
  for (const name of ['down', 'up', 'press']) {
    const original = keyboard[name].bind(keyboard);
    keyboard[name] = (key, options) => original(keyValue(key), options);
  }
  let at = null;  // where the pointer was moved to last, in whole pixels
  const move = mouse.move.bind(mouse), click = mouse.click.bind(mouse);
  mouse.move = (x, y, options) => {
    at = [Math.floor(x), Math.floor(y)];
    return move(...at, options);
  };
  mouse.click = async (x, y, {clickCount, count, button, delay} = {}) => {
    const point = [Math.floor(x), Math.floor(y)];
    if ((count ?? clickCount ?? 1) % 2 === 0 && at && at[0] === point[0] && at[1] === point[1]) {
      await mouse.down({button});
      if (delay) await new Promise((resolve) => setTimeout(resolve, delay));
      await mouse.up({button});
    } else {
      at = point;
      await click(...point, {button, delay});
    }
  };
  return page;
}
