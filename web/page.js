// The page's side of the window: the 27 controls as HTML elements, built as
// the program asks (web/application.cpp), and the mouse and key rules of the
// four control kinds; every event that the control table wires to a handler
// goes back to the program as one call (Module._raiseEvent). Loaded ahead of
// the program's own script.
'use strict';

var Page = (() => {
  // ControlKind, in the order of window/controls.h.
  const EDIT = 0, LABEL = 1, PUSH = 2, TILE = 3;
  const $ = (id) => document.getElementById(id);
  const client = $('TForm1');
  const controls = [];  // [index] = {element, kind, tabOrder}
  let pushButton = null;
  let held = null;      // a left press on a label or tile in progress: {control, second}
  let lastPress = -1;   // the control of the last left press, for double clicks
  let enterDown = false, spaceDown = false;
  let dialogFocus = null;

  const call = (name, ...args) => Module['_' + name](...args);
  const shown = (c) => c.element.style.display != 'none';
  const inside = (element, e) => {
    const r = element.getBoundingClientRect();
    return e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom;
  };
  // WebKitGTK names the key of Shift+Tab Unidentified (GTK's ISO_Left_Tab).
  const isTab = (e) => e.key === 'Tab' || (e.key === 'Unidentified' && e.code === 'Tab');
  const controlOf = (element) => controls[element && element.dataset ? element.dataset.i : -1];
  const focused = () => controlOf(document.activeElement);

  // The face of a tile: pressed while a press on it is held and the pointer is
  // inside it; highlighted while the pointer is over the tile itself (not over
  // a caption on it) and no press is held.
  let hovered = null;
  function paintFaces(e) {
    for (const c of controls) {
      if (c.kind != TILE) continue;
      let face = 'normal';
      if (held && held.control == c) face = e && inside(c.element, e) ? 'pressed' : 'normal';
      else if (!held && hovered == c) face = 'highlighted';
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
    if (next.kind == EDIT) next.element.select();
  }

  function onMouseDown(e) {
    const c = controlOf(e.target);
    // A middle click pastes nothing (X11's primary selection) and scrolls nothing.
    if (e.button == 1) e.preventDefault();
    if (c && c.kind == EDIT) {
      // Entering a field by a press of any button selects its text when the
      // left button is next released in it.
      if (document.activeElement != c.element) c.selectOnRelease = true;
      return;
    }
    if (c && c.kind == PUSH && e.button != 1) return;
    // Labels, tiles and the window never take the focus from where it is.
    e.preventDefault();
    if (e.button != 0 || !c) return;
    const second = e.detail % 2 == 0 && lastPress == c.element.dataset.i;
    lastPress = c.element.dataset.i;
    held = {control: c, second: second};
    if (second) call('raiseEvent', +c.element.dataset.i, c.kind == LABEL ? 1 : 0);
    paintFaces(e);
  }

  function onMouseUp(e) {
    if (e.button == 1) e.preventDefault();
    const c = controlOf(e.target);
    if (c && c.kind == EDIT && e.button == 0 && c.selectOnRelease) {
      c.selectOnRelease = false;
      c.element.select();
    }
    if (e.button != 0 || !held) return;
    const press = held;
    held = null;
    paintFaces(e);
    if (!press.second && inside(press.control.element, e)) call('raiseEvent', +press.control.element.dataset.i, 0);
  }

  function onKeyDown(e) {
    const c = focused();
    if (isTab(e)) {
      e.preventDefault();
      moveFocus(e.shiftKey ? -1 : 1);
    } else if (c && c.kind == PUSH) {
      if (e.key == 'ArrowRight' || e.key == 'ArrowDown') moveFocus(1);
      else if (e.key == 'ArrowLeft' || e.key == 'ArrowUp') moveFocus(-1);
      else if (e.key == 'Enter') enterDown = true;
      else if (e.key == ' ') spaceDown = true;
      else return;
      e.preventDefault();
    } else if (c && c.kind == EDIT && (e.key == 'ArrowUp' || e.key == 'ArrowDown')) {
      // Up and Down move the caret as Left and Right do in a single-line box.
      e.preventDefault();
      const input = c.element, forward = e.key == 'ArrowDown';
      const start = input.selectionStart, end = input.selectionEnd;
      if (e.shiftKey) {
        const anchor = input.selectionDirection == 'backward' ? end : start;
        const head = Math.max(0, Math.min(input.value.length,
          (input.selectionDirection == 'backward' ? start : end) + (forward ? 1 : -1)));
        input.setSelectionRange(Math.min(anchor, head), Math.max(anchor, head), head < anchor ? 'backward' : 'forward');
      } else {
        // From the caret's end of a selection, which goes.
        const head = input.selectionDirection == 'backward' ? start : end;
        const at = Math.max(0, Math.min(input.value.length, head + (forward ? 1 : -1)));
        input.setSelectionRange(at, at);
      }
    }
  }

  function onKeyUp(e) {
    const c = focused();
    if (c && c.kind == PUSH && ((e.key == 'Enter' && enterDown) || (e.key == ' ' && spaceDown))) {
      enterDown = spaceDown = false;
      e.preventDefault();
      call('raiseEvent', +c.element.dataset.i, 0);
    } else if (c && c.kind == EDIT && e.key == 'Enter') {
      c.element.select();
    }
  }

  const separator = (type) => {
    const part = new Intl.NumberFormat(navigator.language).formatToParts(1234567.5).find((p) => p.type == type);
    return part ? part.value : '';
  };

  function answer(ok) {
    const dialog = $('failure');
    if (!dialog.open) return;
    dialog.close();
    // The control that had the focus has it again, as after a modal dialog.
    if (ok && dialogFocus && dialogFocus.style.display != 'none') dialogFocus.focus();
    call('answerFailureDialog', ok ? 1 : 0);
  }

  client.addEventListener('mousedown', onMouseDown);
  document.addEventListener('mouseup', onMouseUp);
  document.addEventListener('mousemove', (e) => { if (held) paintFaces(e); });
  client.addEventListener('mouseover', (e) => { hovered = controlOf(e.target); paintFaces(e); });
  client.addEventListener('mouseleave', (e) => { hovered = null; paintFaces(e); });
  client.addEventListener('auxclick', (e) => e.preventDefault());
  client.addEventListener('keydown', onKeyDown);
  client.addEventListener('keyup', onKeyUp);
  client.addEventListener('focusout', (e) => {
    const c = controlOf(e.target);
    if (c) c.selectOnRelease = false;
    if (c && c.kind == PUSH) enterDown = spaceDown = false;
  });
  client.addEventListener('click', (e) => {
    // A mouse click of the push button; its keys are handled above.
    const c = controlOf(e.target);
    if (c && c.kind == PUSH && e.detail > 0) call('raiseEvent', +c.element.dataset.i, 0);
  });
  $('ok').onclick = () => answer(true);
  $('cancel').onclick = () => answer(false);
  // The close box counts as Cancel, as Escape does.
  $('close').onclick = () => answer(false);
  $('failure').addEventListener('cancel', (e) => { e.preventDefault(); answer(false); });
  // While the dialog is up the focus stays on its buttons, and Enter chooses
  // the focused one, else OK, the default.
  document.addEventListener('mousedown', (e) => {
    if ($('failure').open && e.target.tagName != 'BUTTON') e.preventDefault();
  });
  document.addEventListener('keydown', (e) => {
    if ($('failure').open && e.key == 'Enter' && document.activeElement.tagName != 'BUTTON') {
      e.preventDefault();
      answer(true);
    }
  });
  // Tab and Shift+Tab go round the dialog's two buttons, as in a system
  // dialog; the browser's own order would go on to the dialog or the page.
  document.addEventListener('keydown', (e) => {
    if (!$('failure').open || !isTab(e)) return;
    e.preventDefault();
    const buttons = [$('ok'), $('cancel')];
    const at = buttons.indexOf(document.activeElement);
    buttons[at < 0 ? (e.shiftKey ? 1 : 0) : 1 - at].focus();
  });
  $('again').onclick = () => location.reload();
  addEventListener('languagechange', () => call('languageChanged'));

  return {
    createControl(index, kind, left, top, width, height, fontPixels, caption, shownAtStart, tabOrder, spoken) {
      const element = document.createElement(kind == EDIT ? 'input' : kind == LABEL ? 'span' : 'button');
      element.dataset.i = index;
      element.className = ['edit', 'label', 'push', 'tile'][kind];
      const style = element.style;
      style.left = left + 'px';
      style.top = top + 'px';
      if (kind != LABEL) style.width = width + 'px';
      if (kind == PUSH || kind == TILE) style.height = height + 'px';
      if (fontPixels) style.fontSize = fontPixels + 'px';
      if (kind == EDIT) element.spellcheck = false;
      if (kind == TILE) {
        element.tabIndex = -1;
        element.setAttribute('aria-label', spoken);
        element.dataset.face = 'normal';
      }
      if (kind == PUSH) pushButton = element;
      element.textContent = caption;
      // A tile's caption is read with its tile, not again.
      if (kind == LABEL && caption) element.setAttribute('aria-hidden', 'true');
      if (!shownAtStart) style.display = 'none';
      // Created in the table's order, each above the ones before; the edit
      // boxes and the push button above every label and tile.
      style.zIndex = kind == EDIT || kind == PUSH ? 100 + index : index;
      controls[index] = {element: element, kind: kind, tabOrder: kind == EDIT || kind == PUSH ? tabOrder : -1};
      client.append(element);
    },
    setCaption(index, caption, fieldIndex) {
      const element = controls[index].element;
      element.textContent = caption;
      element.removeAttribute('aria-hidden');
      // A field is read under the caption of its prompt.
      if (fieldIndex >= 0) controls[fieldIndex].element.setAttribute('aria-label', caption);
    },
    setShown(index, visible) {
      const element = controls[index].element;
      // A hidden field gives up the focus, to no other control.
      if (!visible && document.activeElement == element) element.blur();
      element.style.display = visible ? '' : 'none';
    },
    text(which, index) {
      return [() => controls[index].element.value, () => separator('decimal'), () => separator('group'),
              () => decodeURIComponent(location.pathname)][which]();
    },
    showWindow(caption, applicationTitle) {
      $('caption').textContent = caption;
      document.title = applicationTitle;
      $('window').hidden = false;
      pushButton.focus();
      document.documentElement.dataset.state = 'running';
      performance.mark('window-ready');
    },
    endMouseCapture() {
      held = null;
      paintFaces();
    },
    showFailureDialog(caption, body) {
      // The window beneath is out of the pointer's reach: no tile stays lit.
      hovered = null;
      paintFaces();
      dialogFocus = document.activeElement;
      $('dialog-caption').textContent = caption;
      $('dialog-text').textContent = body;
      $('failure').showModal();
      $('ok').focus();
    },
    endProgram(exitCode) {
      if ($('failure').open) $('failure').close();
      $('window').remove();
      $('exit-code').textContent = exitCode;
      $('ended').hidden = false;
      document.documentElement.dataset.exitCode = exitCode;
      document.documentElement.dataset.state = 'ended';
    },
    handlerRan(handler) {
      (Page.calls = Page.calls || []).push(handler);
    },
  };
})();
