#!/usr/bin/env python3
"""Reads the windows of a running algebra-solver over AT-SPI, as a screen
reader does, and checks what it finds.

  window  the main window is a frame named by its title; among its children
          each of the six tiles is read once, as a push button named by its
          caption, and no caption is read again as a label of its own
  dialog  the failure dialog after «abc» in a field: its text is read as a
          label holding the whole body

Usage: accessibility_tree.py window|dialog
Exits with 1 and prints what it found when a check fails. Needs the
accessibility bus of the session (dbus-run-session) and an application started
with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. It waits for a window up to a deadline
that ALGEBRA_TEST_WAIT_SCALE stretches, as every wait of the tests (tests/wait.h).
"""

import math
import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

PROGRAM = "algebra-solver"
TITLE = "Сборник решений уравнений и неравенств"
TILES = [
    "Линейное уравнение, ax+b=0",
    "Уравнение с модулем, a|x|=b",
    "Квадратное уравнение, ax^2+bx+c=0",
    "Система линейных уравнений, ax+by=c",
    "Линейное неравенство, ax+b>0",
    "Квадратное неравенство, ax^2+bx+c>0",
]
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


def check_window():
    window = top_level(TITLE)
    if window.get_role() != Atspi.Role.FRAME:
        fail(f"the main window is a {window.get_role_name()}, not a frame", window)
    read = [(child.get_role(), " ".join(child.get_name().split())) for child in children(window)]
    for tile in TILES:
        roles = [role for role, name in read if name == tile]
        if roles != [Atspi.Role.PUSH_BUTTON]:
            fail(f"«{tile}» is read {len(roles)} times, expected once as a push button", window)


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
    checks = {"window": check_window, "dialog": check_dialog}
    if len(sys.argv) != 2 or sys.argv[1] not in checks:
        sys.exit(__doc__)
    checks[sys.argv[1]]()
    print(f"PASS: {sys.argv[1]} over AT-SPI")
