// The page in the platform's colours: light, dark and forced (high contrast).
// In every scheme, measured from the computed colours of what is shown: text
// at 4.5:1 at least against what lies beneath it, the fields' borders, the
// faces of a tile under the mouse and under a press, and the focus at 3:1 at
// least against the window; the theme colour is the window's. In the dark
// scheme every face is dark. A caption over a tile leaves the tile's border
// visible (read from the screen's pixels), and with forced colours the focus
// is 2 px wide at least. Each state in turn: the window at start, a tile under
// the mouse, a tile pressed, the push button under the mouse, a field with the
// focus, the failure dialog, the ended page.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {serve, site, state, play, step} from './drivers/harness.mjs';
import {kindTitled, windowFacts} from './drivers/sites.mjs';
import {cannot, openScreen, contrast, luminance} from './drivers/screens.mjs';

const {calculateButton, editBoxes} = windowFacts;
const modulus = kindTitled('Уравнение с модулем'), lit = kindTitled('Квадратное уравнение').tile;

let server;
before(async () => {
  server = await serve(site);
});
after(() => server.close());

const schemes = [
  {name: 'light', scheme: 'light'},
  {name: 'dark', scheme: 'dark'},
  {name: 'forced colours', scheme: 'light', forced: true},
  {name: 'forced colours under a dark scheme', scheme: 'dark', forced: true},
];

// The colours on the screen now: for each shown element with text, its text
// colour and the colour beneath it (the first opaque background at its centre,
// whatever element paints it); each field's border; the focused control's
// ring (its outline, else its border) with its width; each tile's border and
// the face behind it; every painted background; the theme colour of the
// scheme in use and the window's face.
function colours(tab) {
  return tab.evaluate(() => {
    const opaque = (c) => c !== 'transparent' && !/rgba\(.*, 0\)$/.test(c);
    const beneath = (e, skipSelf) => {
      const r = e.getBoundingClientRect();
      const stack = document.elementsFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      const from = Math.max(0, stack.indexOf(e)) + (skipSelf ? 1 : 0);
      for (const under of stack.slice(from)) {
        const bg = getComputedStyle(under).backgroundColor;
        if (opaque(bg)) return bg;
      }
      return getComputedStyle(document.documentElement).backgroundColor;
    };
    const nameOf = (e) => e.dataset.name || e.id || e.tagName;
    const shown = [...document.querySelectorAll('body *')]
      .filter((e) => e.getClientRects().length > 0 && !e.closest('svg') && getComputedStyle(e).visibility !== 'hidden');
    const texts = shown.filter((e) => (e.tagName === 'INPUT' && e.value) ||
      [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim()))
      .map((e) => ({name: nameOf(e), text: getComputedStyle(e).color, under: beneath(e, false)}));
    const borders = shown.filter((e) => e.matches('.edit, .tile'))
      .map((e) => ({name: nameOf(e), border: getComputedStyle(e).borderTopColor, outside: beneath(e, true)}));
    const focused = document.activeElement;
    let ring = null;
    if (focused && focused !== document.body && focused.getClientRects().length) {
      // An outline; else, on a field or the push button, the border that focus recolours.
      const style = getComputedStyle(focused);
      const outline = style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0;
      const border = focused.matches('.edit, .push');
      ring = {name: nameOf(focused), colour: outline ? style.outlineColor : border ? style.borderTopColor : null,
        width: outline ? parseFloat(style.outlineWidth) : border ? parseFloat(style.borderTopWidth) : 0,
        outside: beneath(focused, true)};
    }
    const faces = shown.map((e) => ({name: nameOf(e), face: getComputedStyle(e).backgroundColor}))
      .filter(({face}) => opaque(face));
    faces.push({name: 'page', face: beneath(document.body, false)});
    const theme = [...document.querySelectorAll('meta[name=theme-color]')].find((m) => matchMedia(m.media).matches);
    const client = document.getElementById('TForm1');
    return {texts, borders, ring, faces, theme: theme && theme.content,
      face: client ? getComputedStyle(client).backgroundColor : null};
  });
}

const rgb = (hex) => `rgb(${hex.slice(1).match(/../g).map((h) => parseInt(h, 16)).join(', ')})`;

// What falls short of the contrasts, and in the dark scheme what is light.
function faults(now, {scheme, forced}) {
  const found = [];
  const ratio = (a, b) => Math.round(contrast(a, b) * 100) / 100;
  for (const {name, text, under} of now.texts) {
    if (ratio(text, under) < 4.5) found.push(`${name}: text ${text} on ${under}, ${ratio(text, under)}:1`);
  }
  for (const {name, border, outside} of now.borders) {
    // A field is told by its border; a tile by its caption, and its face
    // under the mouse or a press by its border.
    // Forced colours are the user's own pairs (the highlight on the canvas).
    if (!editBoxes.includes(name) && (name !== now.hot || forced)) continue;
    if (ratio(border, outside) < 3) found.push(`${name}: border ${border} on ${outside}, ${ratio(border, outside)}:1`);
  }
  if (now.ring) {
    // With forced colours the ring's width is the page's part, its colours the user's.
    const {name, colour, width, outside} = now.ring;
    if (!colour) found.push(`${name}: no focus ring`);
    else if (!forced && ratio(colour, outside) < 3) {
      found.push(`${name}: focus ${colour} on ${outside}, ${ratio(colour, outside)}:1`);
    }
    if (forced && width < 2) found.push(`${name}: focus ${width} px`);
  }
  if (scheme === 'dark' && !forced) {
    for (const {name, face} of now.faces) if (luminance(face) > 0.2) found.push(`${name}: a light face ${face} in dark`);
  }
  if (now.face && !forced && rgb(now.theme) !== now.face) found.push(`theme colour ${now.theme}, the window ${now.face}`);
  return found;
}

// Whether each tile's top border shows under its caption as beside it: the
// screen's pixels on the border's row at the caption's middle and near the
// tile's left edge, read back through a canvas.
async function tileBorders(tab) {
  const shot = await tab.screenshot({encoding: 'base64'});
  return tab.evaluate(async (shot) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${shot}`)).blob());
    const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const pixel = (x, y) => context.getImageData(Math.floor(x), Math.floor(y), 1, 1).data.slice(0, 3).join();
    const found = [];
    for (const tile of document.querySelectorAll('.tile')) {
      const caption = tile.nextElementSibling.getBoundingClientRect(), r = tile.getBoundingClientRect();
      const middle = Math.min(Math.max(caption.left + caption.width / 2, r.left + 4), r.right - 4);
      const under = pixel(middle, r.top), beside = pixel(r.left + 3, r.top);
      if (under !== beside) found.push(`${tile.dataset.name}: ${under} under its caption, ${beside} beside it`);
    }
    return found;
  }, shot);
}

for (const screen of schemes) {
  test(`${screen.name}: contrast of text, borders and focus in every state`,
    {skip: cannot(screen) || false}, async (t) => {
      const {tab, close} = await openScreen(server, {width: 760, height: 440, ...screen});
      // The lowest contrast of each sort met in any state, for the log.
      const lowest = {};
      const note = (sort, ratio, what) => {
        if (!lowest[sort] || ratio < lowest[sort][0]) lowest[sort] = [ratio, what];
      };
      const check = async (when, hot = null) => {
        const now = {...await colours(tab), hot};
        assert.deepEqual(faults(now, screen), [], when);
        for (const {name, text, under} of now.texts) note('text', contrast(text, under), `${name}, ${when}`);
        for (const {name, border, outside} of now.borders) {
          if (editBoxes.includes(name)) note('field border', contrast(border, outside), `${name}, ${when}`);
        }
        if (now.ring) note('focus', contrast(now.ring.colour, now.ring.outside), `${now.ring.name}, ${when}`);
      };
      try {
        await check('at start, the push button focused');
        assert.deepEqual(await tileBorders(tab), [], 'the tiles’ borders under their captions');
        await play(tab, step.click(modulus.caption), step.click(editBoxes[0]), step.type('12'));
        await check('a field focused');
        // The tile's bare corner, away from its caption.
        await play(tab, step.move(lit, {at: [4, 4]}));
        await check('a tile under the mouse', lit);
        await play(tab, step.press(lit, {at: [4, 4]}));
        await check('a tile pressed', lit);
        await play(tab, step.release(lit, {at: [4, 4]}), step.move(calculateButton));
        await check('the push button under the mouse');
        await play(tab, step.click(calculateButton));
        assert.match((await state(tab)).dialog, /is an invalid float/);
        await check('the failure dialog, OK focused');
        await tab.keyboard.press('Tab');
        await check('the failure dialog, Cancel focused');
        await tab.keyboard.press('Enter');
        assert.equal((await state(tab)).exitCode, '0');
        await check('the ended page');
        for (const [sort, [ratio, what]] of Object.entries(lowest)) {
          t.diagnostic(`lowest ${sort} contrast ${ratio.toFixed(2)}:1 (${what})`);
        }
      } finally {
        await close();
      }
    });
}
