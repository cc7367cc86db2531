// The first script of the page, ahead of everything else it holds: it tells
// the pupil when the page did not arrive whole, and hands the program's
// runtime the WebAssembly that the site's page carries as text.
//
// A page cut off by the network (a connection closed early, a server that
// stops sending) ends where the cut fell: the program's script, which comes
// last, never runs, and the window is never built. What arrived first can
// still tell: once the browser has parsed all it got, the program must have
// run its script (its Page is there); else, or when nothing more of the page
// has come for a while (a browser may keep a page cut by a network error
// loading for good), a notice in plain words says so, with a button that
// loads the page again. The page loads itself again once, on its own, where that is
// safe: online (offline a reload would put the browser's own error page in
// place of the notice), and not already reloaded so by this tab.
'use strict';

var PageLoader = (() => {
  // How long the page may stand still before it is taken as stopped: a
  // network that is only slow brings something every second or so.
  const patience = 5000;
  const reloadedKey = 'algebra-solver: reloaded for a page that did not arrive whole';
  let notice = null;

  function reloadOnce() {
    try {
      if (!navigator.onLine || sessionStorage.getItem(reloadedKey)) return;
      sessionStorage.setItem(reloadedKey, '1');
    } catch {
      return;  // no storage: no way to know it is the first time
    }
    location.reload();
  }

  // The notice stands on its own: the page's style sheet may be what was cut.
  function tell() {
    if (notice) return;
    notice = document.createElement('div');
    notice.id = 'not-whole';
    notice.setAttribute('role', 'alert');
    notice.style.cssText = 'margin: 16px; max-width: 32em; padding: 16px; border: 1px solid #7a7a7a; background: #fff;'
      + ' color: #000; font: 16px/1.4 "Liberation Sans", Arial, sans-serif';
    const heading = document.createElement('p');
    heading.style.cssText = 'margin: 0 0 8px; font-weight: bold';
    heading.textContent = 'Страница загрузилась не полностью.';
    const text = document.createElement('p');
    text.style.cssText = 'margin: 0 0 12px';
    text.textContent = 'Связь с сайтом прервалась или идёт очень медленно. Проверьте подключение к интернету'
      + ' и загрузите страницу снова.';
    const again = document.createElement('button');
    again.type = 'button';
    again.id = 'load-again';
    again.style.cssText = 'min-height: 32px; padding: 4px 12px; font: inherit';
    again.textContent = 'Загрузить снова';
    again.onclick = () => location.reload();
    notice.append(heading, text, again);
    if (document.readyState === 'loading') {
      // Nothing more comes, and the parser stands where the page stopped,
      // maybe inside an element that keeps the page from being shown (a style
      // sheet): the load is given up, and the page starts again empty, for
      // the notice alone.
      window.stop();
      document.open();
      document.close();
      document.documentElement.lang = 'ru';
    }
    document.body.append(notice);
    reloadOnce();
  }

  // How far the page has come: its elements, and the text of the last one,
  // which grows as a long script arrives.
  function progress() {
    let last = document.documentElement;
    while (last.lastElementChild) last = last.lastElementChild;
    return `${document.getElementsByTagName('*').length} ${last.textContent.length}`;
  }
  let seen = '', since = Date.now();
  const watch = setInterval(() => {
    const now = progress();
    if (now !== seen) {
      seen = now;
      since = Date.now();
    } else if (Date.now() - since >= patience) {
      clearInterval(watch);
      tell();
    }
  }, 250);
  document.addEventListener('DOMContentLoaded', () => {
    clearInterval(watch);
    if (typeof Page === 'undefined') {
      tell();
      return;
    }
    // Whole after all: a page slow to come that came.
    if (notice) notice.remove();
    notice = null;
    try {
      sessionStorage.removeItem(reloadedKey);
    } catch {
      // nothing was kept
    }
  });

  return {
    // The bytes of a module written as hexadecimal digits.
    fromHex(hex) {
      if (Uint8Array.fromHex) return Uint8Array.fromHex(hex);
      const digit = (c) => (c & 15) + (c >> 6) * 9;
      const bytes = new Uint8Array(hex.length / 2);
      for (let i = 0; i < bytes.length; ++i) {
        bytes[i] = digit(hex.charCodeAt(2 * i)) << 4 | digit(hex.charCodeAt(2 * i + 1));
      }
      return bytes;
    },
  };
})();
