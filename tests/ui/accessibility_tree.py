#!/usr/bin/env python3
"""Reads the windows of a running algebra-solver over AT-SPI, as a screen
reader does, and checks what it finds.

  window  the main window at start: a frame named by its title, whose shown
          children are, in this order, the six tiles, each read once as a push
          button named by its caption (no caption is read again as a label of
          its own), the empty title line, a notification, and the push button
  fields  with x^2-3x+2=0 solved: after the tiles, the title line, then each
          prompt followed by its field, a before b before c, the field named by
          its prompt and the prompt the label of the field just after it, so
          that a screen reader reads the prompt once, with its field; then the
          answer line and the push button
  answer  the answer line, a notification, is told to listeners as shown
          again with its new text, which screen readers say wherever the focus
          is; the answer line is the child just before the push button:
          prints «listening» once its listener is in place, then waits for
          the answer of x^2-3x+2=0
  dialog  the failure dialog after «abc» in a field: its text is read as a
          label holding the whole body

Usage: accessibility_tree.py window|answer|fields|dialog
Exits with 1 and prints what it found when a check fails. Needs the
accessibility bus of the session (dbus-run-session) and an application started
with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. It waits for a window, or the answer, up
to a deadline that ALGEBRA_TEST_WAIT_SCALE stretches, as every wait of the tests
(tests/wait.h).
"""

import math
import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = "algebra-solver"
TITLE = "Сборник решений уравнений и неравенств"
CALCULATE = "Выполнить расчет"
# In reading order: down the left column, then down the right one.
TILES = [
    "Линейное уравнение, ax+b=0",
    "Уравнение с модулем, a|x|=b",
    "Квадратное уравнение, ax^2+bx+c=0",
    "Система линейных уравнений, ax+by=c",
    "Линейное неравенство, ax+b>0",
    "Квадратное неравенство, ax^2+bx+c>0",
]
QUADRATIC = "Квадратное уравнение"
PROMPTS = ["Введите a", "Введите b", "Введите c"]
ANSWER = "X1 = 2 X2 = 1"  # of x^2-3x+2=0
DIALOG_BODY = [
    '"abc" is an invalid float.',
    "",
    "Press OK to ignore and risk data corruption.",
    "Press Cancel to kill the program.",
]


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def tree(node, depth=0):
    text = f"{'  ' * depth}{node.get_role_name()} {node.get_name()!r}\n"
    return text + "".join(tree(child, depth + 1) for child in children(node) if child)


def fail(what, node):
    sys.exit(f"FAIL: {what}; found:\n{tree(node)}")


def scaled(seconds):
    """`seconds` times ALGEBRA_TEST_WAIT_SCALE (1 when unset), whole seconds."""
    text = os.environ.get("ALGEBRA_TEST_WAIT_SCALE") or "1"
    try:
        scale = float(text)
    except ValueError:
        scale = 0
    if not (scale > 0 and math.isfinite(scale)):
        sys.exit(f"ALGEBRA_TEST_WAIT_SCALE={text} is not a positive number")
    return math.ceil(seconds * scale)


def top_level(name, timeout=60):
    """The program's top-level object named `name`, once it has children."""
    timeout = scaled(timeout)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for app in children(Atspi.get_desktop(0)):
            if not app or app.get_name() != PROGRAM:
                continue
            for top in children(app):
                if top and top.get_name() == name and top.get_child_count():
                    return top
        time.sleep(0.2)
    sys.exit(f"FAIL: gave up after {timeout} s waiting for a window named «{name}» of {PROGRAM} over AT-SPI")


def shown_children(node):
    """The children a screen reader meets, as (role, name, child)."""
    found = []
    for child in children(node):
        if child and child.get_state_set().contains(Atspi.StateType.SHOWING):
            found.append((child.get_role(), " ".join(child.get_name().split()), child))
    return found


def expect_order(window, expected):
    """The shown children of `window` read in the order `expected`, a list of
    (role, name)."""
    read = [(role, name) for role, name, _ in shown_children(window)]
    if read != expected:
        listed = "; ".join(f"{role.value_nick} «{name}»" for role, name in expected)
        fail(f"the window's shown children are not, in order: {listed}", window)


def check_window():
    window = top_level(TITLE)
    if window.get_role() != Atspi.Role.FRAME:
        fail(f"the main window is a {window.get_role_name()}, not a frame", window)
    tiles = [(Atspi.Role.PUSH_BUTTON, tile) for tile in TILES]
    expect_order(window, tiles + [(Atspi.Role.NOTIFICATION, ""), (Atspi.Role.PUSH_BUTTON, CALCULATE)])


def labelled(label):
    """The objects that `label` is the label of."""
    targets = []
    for relation in label.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABEL_FOR:
            targets += [relation.get_target(i) for i in range(relation.get_n_targets())]
    return targets


def check_fields():
    window = top_level(TITLE)
    tiles = [(Atspi.Role.PUSH_BUTTON, tile) for tile in TILES]
    rows = [(role, prompt) for prompt in PROMPTS for role in (Atspi.Role.LABEL, Atspi.Role.TEXT)]
    title = [(Atspi.Role.NOTIFICATION, QUADRATIC)]
    answer = [(Atspi.Role.NOTIFICATION, ANSWER)]
    expect_order(window, tiles + title + rows + answer + [(Atspi.Role.PUSH_BUTTON, CALCULATE)])
    for role, name, child in shown_children(window):
        if role != Atspi.Role.LABEL or name not in PROMPTS:
            continue
        field = child.get_index_in_parent() + 1
        if [target.get_index_in_parent() for target in labelled(child)] != [field]:
            fail(f"the prompt «{name}» is not the label of the field after it, child {field}", window)


def check_answer():
    """Waits for the answer line to be shown with the text ANSWER."""
    answer = ANSWER
    window = top_level(TITLE)
    heard = []

    def on_shown(event):
        source = event.source
        if event.detail1 and source.get_role() == Atspi.Role.NOTIFICATION and \
                " ".join(source.get_name().split()) == answer:
            heard.append(source.get_index_in_parent())

    listener = Atspi.EventListener.new(on_shown)
    listener.register("object:state-changed:showing")
    print("listening", flush=True)
    timeout = scaled(60)
    deadline = time.monotonic() + timeout
    context = GLib.MainContext.default()
    while not heard and time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.01)
    listener.deregister("object:state-changed:showing")
    if not heard:
        fail(f"gave up after {timeout} s waiting for the answer line to be shown as «{answer}»", window)
    buttons = [c.get_index_in_parent() for role, name, c in shown_children(window) if name == CALCULATE]
    answer_line = buttons[0] - 1 if buttons else None  # the child just before the push button
    if heard[0] != answer_line:
        fail(f"«{answer}» was told as shown by child {heard[0]}, not by the answer line {answer_line}", window)


def labels_under(node):
    for child in children(node):
        if not child:
            continue
        if child.get_role() == Atspi.Role.LABEL:
            yield child
        yield from labels_under(child)


def check_dialog():
    dialog = top_level(PROGRAM)
    if dialog.get_role() != Atspi.Role.DIALOG:
        fail(f"the failure dialog is a {dialog.get_role_name()}, not a dialog", dialog)
    bodies = [label.get_name().splitlines() for label in labels_under(dialog)]
    if DIALOG_BODY not in bodies:
        fail("no label holds the failure dialog's text", dialog)


if __name__ == "__main__":
    checks = {"window": check_window, "answer": check_answer, "fields": check_fields, "dialog": check_dialog}
    if len(sys.argv) != 2 or sys.argv[1] not in checks:
        sys.exit(__doc__)
    checks[sys.argv[1]]()
    print(f"PASS: {sys.argv[1]} over AT-SPI")
