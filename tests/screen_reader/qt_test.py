#!/usr/bin/python3
"""The Qt program heard through Debian's Orca, as a blind pupil uses it: the
quadratic equation's tile chosen by the screen reader's own press action
(tiles take no focus), Tab into the fields, 1, -3 and 2 typed, Tab to
«Выполнить расчет» and Enter; a changed answer, the same one again; «abc»,
Enter, the failure dialog and its OK. Checks what Orca says at each step and
prints the transcript.

Usage: qt_test.py PROGRAM
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402
from orca_session import Failure, key, type_text  # noqa: E402
import transcript  # noqa: E402

orca_session.in_own_bus()

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def press(name):
    def action():
        tile = orca_session.accessible("algebra-solver", Atspi.Role.PUSH_BUTTON, name)
        if tile is None:
            raise Failure(f"no push button «{name}» over AT-SPI")
        actions = [tile.get_action_name(i) for i in range(tile.get_n_actions())]
        if "Press" not in actions:
            raise Failure(f"the tile «{name}» offers no press action: {actions}")
        tile.do_action(actions.index("Press"))
    return action


def main(program):
    with orca_session.Session() as session:
        session.start_desktop()
        session.start_orca()
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LC_ALL="ru_RU.UTF-8")
        session.start("algebra-solver", [program], env=env)
        steps = transcript.keyboard_path(press(transcript.QUADRATIC_TILE), key, type_text)
        transcript.play(session, "Qt", steps)


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except Failure as failure:
        sys.exit(f"FAIL: {failure}")
