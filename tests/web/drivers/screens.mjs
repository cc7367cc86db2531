// A screen as the page's tests ask for it, in whichever engine can make it:
// its size in CSS px, whether its only pointer is a finger, its colour scheme
// and whether colours are forced (high contrast). Chromium emulates each
// through DevTools (touch, Emulation.setEmulatedMedia); Firefox takes them as
// preferences of its profile (the pointer's capabilities, the content's colour
// scheme, the document's colours always the system's); WebKitGTK's WebDriver
// emulates none of them: it gives the size, a mouse, and the dark scheme
// of GTK's dark theme.
import {engine, launch, open, step} from './harness.mjs';

export const can = {
  chromium: {touch: true, dark: true, forced: true},
  firefox: {touch: true, dark: true, forced: true},
  webkit: {touch: false, dark: true, forced: false},
}[engine];

// Why this engine cannot make the screen, or null.
export function cannot({touch = false, scheme = 'light', forced = false}) {
  if (touch && !can.touch) return `${engine} emulates no touch screen`;
  if (scheme === 'dark' && !can.dark) return `${engine} emulates no dark scheme`;
  if (forced && !can.forced) return `${engine} emulates no forced colours`;
  return null;
}

// A browser of its own showing the page on the screen; close() ends it.
export async function openScreen(server, {width, height, touch = false, scheme = 'light', forced = false}) {
  const firefoxPrefs = {
    'layout.css.prefers-color-scheme.content-override': scheme === 'dark' ? 0 : 1,
    'ui.systemUsesDarkTheme': scheme === 'dark' ? 1 : 0,
    ...(touch ? {'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1} : {}),
    ...(forced ? {'browser.display.document_color_use': 2} : {}),
  };
  const theme = process.env.GTK_THEME;
  if (engine === 'webkit' && scheme === 'dark') process.env.GTK_THEME = 'Adwaita:dark';
  let browser;
  try {
    browser = await launch({width, height, firefoxPrefs});
  } finally {
    if (theme === undefined) delete process.env.GTK_THEME;
    else process.env.GTK_THEME = theme;
  }
  if (engine === 'chromium') {
    const newPage = browser.newPage.bind(browser);
    browser.newPage = async () => {
      const tab = await newPage();
      await tab.setViewport({width, height, hasTouch: touch, isMobile: touch});
      const devtools = await tab.createCDPSession();
      await devtools.send('Emulation.setEmulatedMedia', {features: [
        {name: 'prefers-color-scheme', value: scheme}, {name: 'forced-colors', value: forced ? 'active' : 'none'}]});
      return tab;
    };
  }
  const tab = await open(browser, server);
  return {browser, tab, close: () => browser.close()};
}

// A tap on a screen that is a finger's, else a click of the mouse, as a step
// of the harness's play().
export const press = (screen, control) => (screen.touch ? step.tap(control) : step.click(control));

// The relative luminance of an sRGB colour given as computed ('rgb(r, g, b)'
// or 'rgba(...)'), and the contrast ratio of two.
export function luminance(colour) {
  const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((v) => {
    const c = Number(v) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
export function contrast(a, b) {
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}
