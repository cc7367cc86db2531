// The page's side of the window: the 27 controls as HTML elements, which the
// build wrote into the page with the facts the program takes from its control
// table (web/page_controls.cpp), and the browser's mouse and key rules of the
// four control kinds, told apart by the class each has; every click and
// double click goes back to the program as a call of its own
// (Module._controlClicked, ...). Loaded ahead of the program's own script.
'use strict';

// A page that holds its WebAssembly (Module.wasmBinary) compiles and starts it
// at once, where the runtime's script stands, so that the program shows its
// window while the page is still parsed instead of in a task after the parse
// and the layout that follows it. A browser that will not compile a module so
// large on its main thread compiles it in the background instead.
if (Module.wasmBinary) {
  Module.instantiateWasm = (imports, receive) => {
    let instance;
    try {
      instance = new WebAssembly.Instance(new WebAssembly.Module(Module.wasmBinary), imports);
    } catch {
      WebAssembly.instantiate(Module.wasmBinary, imports).then((result) => receive(result.instance), abort);
      return {};
    }
    receive(instance);
    return instance.exports;
  };
}

var Page = (() => {
  const $ = (id) => document.getElementById(id);
  const client = $('TForm1');
  const controls = [];  // [the program's index] = {element, index, kind: the class, tabOrder}
  const byElement = new Map();  // element => its control
  let pushButton = null;
  // Each control names its place in the program's table (data-index) and,
  // where it takes the focus, its tab order (data-tab).
  for (const element of client.querySelectorAll('[data-index]')) {
    const record = {element: element, index: Number(element.dataset.index), kind: element.className,
      tabOrder: element.dataset.tab ? Number(element.dataset.tab) : -1};
    controls[record.index] = record;
    byElement.set(element, record);
    if (record.kind === 'push') pushButton = element;
  }
  let held = null;      // a left press on a label or tile in progress: {control, second}
  let lastPress = null; // the control of the last left press, for double clicks
  let enterDown = false, spaceDown = false;
  let dialogFocus = null;
  // The focus on its way into the dialog or back to the window: `by` has it
  // for a moment, so that a screen reader whose last focus has left what it
  // may read (a modal dialog takes the window out of it, and gives it back)
  // hears where the focus goes; `to` takes it next.
  let handoff = null;
  function handFocus(by, to) {
    by.focus();
    handoff = {by: by, to: to};
    setTimeout(endHandoff, 100);
  }
  // A key or press meanwhile finds the focus where it goes.
  function endHandoff() {
    const pending = handoff;
    handoff = null;
    if (pending && document.activeElement === pending.by) pending.to.focus();
  }

  const shown = (c) => c.element.style.display !== 'none';
  const inside = (element, e) => {
    const r = element.getBoundingClientRect();
    return e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom;
  };
  // WebKitGTK names the key of Shift+Tab Unidentified (GTK's ISO_Left_Tab).
  const isTab = (e) => e.key === 'Tab' || (e.key === 'Unidentified' && e.code === 'Tab');
  const controlOf = (element) => byElement.get(element);
  const focused = () => controlOf(document.activeElement);

  // The face of a tile: pressed while a press on it is held and the pointer is
  // inside it; highlighted while the pointer is over the tile itself (not over
  // a caption on it) and no press is held.
  let hovered = null;
  function paintFaces(e) {
    for (const c of controls) {
      if (c.kind !== 'tile') continue;
      let face = 'normal';
      if (held && held.control === c) face = e && inside(c.element, e) ? 'pressed' : 'normal';
      else if (!held && hovered === c) face = 'highlighted';
      c.element.dataset.face = face;
    }
  }

  // Tab order over the shown edit boxes and the push button, wrapping.
  function moveFocus(step) {
    const stops = controls.filter((c) => c.tabOrder >= 0 && shown(c)).sort((a, b) => a.tabOrder - b.tabOrder);
    if (!stops.length) return;
    const at = stops.indexOf(focused());
    const next = stops[at < 0 ? (step > 0 ? 0 : stops.length - 1) : (at + step + stops.length) % stops.length];
    next.element.focus();
    if (next.kind === 'edit') next.element.select();
  }

  function onMouseDown(e) {
    const c = controlOf(e.target);
    // A middle click pastes nothing (X11's primary selection) and scrolls nothing.
    if (e.button === 1) e.preventDefault();
    if (c && c.kind === 'edit') {
      // Entering a field by a press of any button selects its text when the
      // left button is next released in it.
      if (document.activeElement !== c.element) c.selectOnRelease = true;
      return;
    }
    if (c && c.kind === 'push' && e.button !== 1) return;
    // Labels, tiles and the window never take the focus from where it is.
    e.preventDefault();
    if (e.button !== 0 || !c) return;
    const second = e.detail % 2 === 0 && lastPress === c;
    lastPress = c;
    held = {control: c, second: second};
    if (second) Module._controlDoubleClicked(c.index);
    paintFaces(e);
  }

  function onMouseUp(e) {
    if (e.button === 1) e.preventDefault();
    const c = controlOf(e.target);
    if (c && c.kind === 'edit' && e.button === 0 && c.selectOnRelease) {
      c.selectOnRelease = false;
      c.element.select();
    }
    if (e.button !== 0 || !held) return;
    const press = held;
    held = null;
    paintFaces(e);
    if (!press.second && inside(press.control.element, e)) Module._controlClicked(press.control.index);
  }

  function onKeyDown(e) {
    const c = focused();
    if (isTab(e)) {
      e.preventDefault();
      moveFocus(e.shiftKey ? -1 : 1);
    } else if (c && c.kind === 'push') {
      if (e.key === 'ArrowRight' || e.key === 'ArrowDown') moveFocus(1);
      else if (e.key === 'ArrowLeft' || e.key === 'ArrowUp') moveFocus(-1);
      else if (e.key === 'Enter') enterDown = true;
      else if (e.key === ' ') spaceDown = true;
      else return;
      e.preventDefault();
    } else if (c && c.kind === 'edit' && (e.key === 'ArrowUp' || e.key === 'ArrowDown')) {
      // Up and Down move the caret as Left and Right do in a single-line box.
      e.preventDefault();
      const input = c.element, forward = e.key === 'ArrowDown';
      const start = input.selectionStart, end = input.selectionEnd;
      if (e.shiftKey) {
        const anchor = input.selectionDirection === 'backward' ? end : start;
        const head = Math.max(0, Math.min(input.value.length,
          (input.selectionDirection === 'backward' ? start : end) + (forward ? 1 : -1)));
        input.setSelectionRange(Math.min(anchor, head), Math.max(anchor, head), head < anchor ? 'backward' : 'forward');
      } else {
        // From the caret's end of a selection, which goes.
        const head = input.selectionDirection === 'backward' ? start : end;
        const at = Math.max(0, Math.min(input.value.length, head + (forward ? 1 : -1)));
        input.setSelectionRange(at, at);
      }
    }
  }

  function onKeyUp(e) {
    const c = focused();
    if (c && c.kind === 'push' && ((e.key === 'Enter' && enterDown) || (e.key === ' ' && spaceDown))) {
      enterDown = spaceDown = false;
      e.preventDefault();
      Module._controlClicked(c.index);
    } else if (c && c.kind === 'edit' && e.key === 'Enter') {
      c.element.select();
    }
  }

  const separator = (type) => {
    const part = new Intl.NumberFormat(navigator.language).formatToParts(1234567.5).find((p) => p.type === type);
    return part ? part.value : '';
  };

  function answer(ok) {
    const dialog = $('failure');
    if (!dialog.open) return;
    dialog.close();
    // The control that had the focus has it again, as after a modal dialog,
    // by way of the window.
    if (ok && dialogFocus && dialogFocus.style.display !== 'none') handFocus($('window'), dialogFocus);
    if (ok) Module._failureDialogOk();
    else Module._failureDialogCancel();
  }

  // A finger hovers nothing: the mouse events that a browser makes of a tap
  // leave no tile highlighted (the page's root says which pointer came last,
  // for the hover styles). A long press opens no menu but a field's.
  function watchTouch() {
    let touching = false;
    const note = (e) => {
      touching = e.pointerType === 'touch';
      document.documentElement.dataset.pointer = e.pointerType;
    };
    document.addEventListener('pointerover', note, true);
    document.addEventListener('pointerdown', note, true);
    // After the listener that sets the hovered control.
    client.addEventListener('mouseover', (e) => {
      if (!touching) return;
      hovered = null;
      paintFaces(e);
    });
    document.addEventListener('contextmenu', (e) => {
      if (e.target.tagName !== 'INPUT') e.preventDefault();
    });
  }

  for (const type of ['keydown', 'mousedown']) {
    document.addEventListener(type, (e) => {
      if (!handoff) return;
      const by = handoff.by;
      endHandoff();
      if (type !== 'keydown' || e.target !== by) return;
      // The key goes where the focus went: Enter to OK, the window's keys to
      // its control.
      if (by === $('failure') && e.key === 'Enter') {
        e.preventDefault();
        answer(true);
      } else if (by === $('window')) {
        onKeyDown(e);
      }
    }, true);
  }
  client.addEventListener('mousedown', onMouseDown);
  document.addEventListener('mouseup', onMouseUp);
  document.addEventListener('mousemove', (e) => { if (held) paintFaces(e); });
  client.addEventListener('mouseover', (e) => { hovered = controlOf(e.target); paintFaces(e); });
  client.addEventListener('mouseleave', (e) => { hovered = null; paintFaces(e); });
  client.addEventListener('auxclick', (e) => e.preventDefault());
  client.addEventListener('keydown', onKeyDown);
  client.addEventListener('keyup', onKeyUp);
  // With no control focused (a hidden field gave the focus up) the keys go to
  // the page's body; Tab and Shift+Tab still go round the window's controls.
  document.addEventListener('keydown', (e) => {
    if (!isTab(e) || document.activeElement !== document.body || $('failure').open) return;
    if (!client.isConnected || $('window').hidden) return;
    e.preventDefault();
    moveFocus(e.shiftKey ? -1 : 1);
  });
  // A screen reader's browse mode puts the caret (the selection) on what it
  // reads: Enter or Space there clicks the tile or label the caret is on, as
  // the mouse would, when no control of the window has the focus, or when the
  // push button has it and the caret went there after the focus came to it
  // (Orca in WebKitGTK leaves the focus on the push button), never when the
  // selection is only left over from before the focus moved.
  let caretSinceFocus = false;
  document.addEventListener('focusin', () => { caretSinceFocus = false; });
  document.addEventListener('selectionchange', () => { caretSinceFocus = true; });
  document.addEventListener('keydown', (e) => {
    if ((e.key !== 'Enter' && e.key !== ' ') || $('failure').open || !client.isConnected) return;
    const by = focused();
    if (by && !(by.kind === 'push' && caretSinceFocus)) return;
    const at = getSelection().anchorNode;
    let element = at && at.nodeType !== Node.ELEMENT_NODE ? at.parentElement : at;
    while (element && element !== client && !byElement.has(element)) element = element.parentElement;
    const c = element && controlOf(element);
    if (!c || (c.kind !== 'tile' && c.kind !== 'label') || !shown(c)) return;
    e.preventDefault();
    // The key is the tile's: the push button, which has had it, is not pressed.
    enterDown = spaceDown = false;
    Module._controlClicked(c.index);
  });
  client.addEventListener('focusout', (e) => {
    const c = controlOf(e.target);
    if (c) c.selectOnRelease = false;
    if (c && c.kind === 'push') enterDown = spaceDown = false;
  });
  client.addEventListener('click', (e) => {
    // A mouse click of the push button; its keys are handled above.
    const c = controlOf(e.target);
    if (c && c.kind === 'push' && e.detail > 0) Module._controlClicked(c.index);
  });
  $('ok').onclick = () => answer(true);
  $('cancel').onclick = () => answer(false);
  // The close box counts as Cancel, as Escape does.
  $('close').onclick = () => answer(false);
  $('failure').addEventListener('cancel', (e) => { e.preventDefault(); answer(false); });
  // While the dialog is up the focus stays on its buttons, and Enter chooses
  // the focused one, else OK, the default.
  document.addEventListener('mousedown', (e) => {
    if ($('failure').open && e.target.tagName !== 'BUTTON') e.preventDefault();
  });
  // Tab and Shift+Tab go round the two buttons, as in a system dialog; the
  // browser's own order would go on to the dialog or the page.
  document.addEventListener('keydown', (e) => {
    if (!$('failure').open) return;
    if (e.key === 'Enter' && document.activeElement.tagName !== 'BUTTON') {
      e.preventDefault();
      answer(true);
    } else if (isTab(e)) {
      e.preventDefault();
      const buttons = [$('ok'), $('cancel')];
      const at = buttons.indexOf(document.activeElement);
      buttons[at < 0 ? (e.shiftKey ? 1 : 0) : 1 - at].focus();
    }
  });
  $('again').onclick = () => location.reload();
  watchTouch();
  addEventListener('languagechange', () => Module._readSeparators());

  return {
    setCaption(index, caption, fieldIndex) {
      const element = controls[index].element;
      const region = element.parentElement.className === 'live' ? element.parentElement : null;
      // Quiet while the dialog was up (see showFailureDialog), live again.
      if (region) region.setAttribute('aria-live', 'polite');
      if (region && element.textContent === caption) {
        // The same text again in a live region: browsers tell no change of
        // text that stays the same, and Orca drops a text it has just been
        // told. A character of no width and no sound, given by the style
        // before the text and another one each time, is the change they tell,
        // and the region is read whole again; the text itself is untouched.
        element.dataset.repeat = element.dataset.repeat === 'a' ? 'b' : 'a';
        return;
      }
      element.textContent = caption;
      // A field is read under the caption of its prompt, and the prompt is not
      // read again.
      if (fieldIndex >= 0) {
        controls[fieldIndex].element.setAttribute('aria-label', caption);
        element.setAttribute('aria-hidden', 'true');
      }
    },
    setShown(index, visible) {
      const element = controls[index].element;
      // A hidden field gives up the focus, to no other control.
      if (!visible && document.activeElement === element) element.blur();
      element.style.display = visible ? '' : 'none';
    },
    // The program's questions.
    editText: (index) => controls[index].element.value,
    decimalSeparator: () => separator('decimal'),
    thousandSeparator: () => separator('group'),  // empty where the language groups no digits
    path: () => decodeURIComponent(location.pathname),
    showWindow(caption, applicationTitle) {
      $('caption').textContent = caption;
      document.title = applicationTitle;
      $('window').hidden = false;
      // The window opens from its caption bar, however far down the push button lies.
      pushButton.focus({preventScroll: true});
      document.documentElement.dataset.state = 'running';
      performance.mark('window-ready');
      // The browser's first number format is slow to make (its locale's data
      // is loaded): the program reads the separators once the window has been
      // painted, when the page is idle (a click before that reads them first).
      const whenIdle = window.requestIdleCallback || ((read) => setTimeout(read));
      requestAnimationFrame(() => whenIdle(() => Module._readSeparators()));
    },
    endMouseCapture() {
      held = null;
      paintFaces();
    },
    // The dialog's text in three parts: the program's words around the text
    // that a conversion message quotes, which is isolated for direction (a
    // <bdi>), so that a direction mark typed in a field turns none of the
    // program's words round.
    showFailureDialog(caption, before, quoted, after) {
      // The window beneath is out of the pointer's reach: no tile stays lit.
      hovered = null;
      paintFaces();
      dialogFocus = document.activeElement;
      $('dialog-caption').textContent = caption;
      const typed = document.createElement('bdi');
      typed.textContent = quoted;
      const message = $('dialog-text');
      message.replaceChildren(before, typed, after);
      // The message is a label of the dialog's own, named by its text: a
      // screen reader that reads a dialog as its caption and the labels in it
      // that label nothing (Orca's in WebKitGTK) reads it so; the others read
      // the same text.
      message.setAttribute('aria-label', message.textContent);
      // The window leaves what a screen reader may read while the dialog is
      // up, and comes back after it: its live regions are quiet until their
      // next caption, or they would be read again as they come back.
      for (const region of client.querySelectorAll('.live')) region.setAttribute('aria-live', 'off');
      const dialog = $('failure');
      dialog.showModal();
      // OK by way of the dialog, which a screen reader then reads, caption
      // and message, before the button.
      handFocus(dialog, $('ok'));
    },
    endProgram(exitCode) {
      if ($('failure').open) $('failure').close();
      $('window').remove();
      $('exit-code').textContent = exitCode;
      $('ended').hidden = false;
      document.documentElement.dataset.exitCode = exitCode;
      document.documentElement.dataset.state = 'ended';
    },
  };
})();
