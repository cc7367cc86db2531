#!/usr/bin/python3
"""The Qt program heard through Debian's Orca, as a blind pupil uses it.

keyboard: the quadratic equation's tile chosen by the screen reader's own
press action (tiles take no focus), Tab into the fields, 1, -3 and 2 typed, Tab
to «Выполнить расчет» and Enter; a changed answer, the same one again; «abc»,
Enter, the failure dialog and its OK.

flat-review: Orca's flat review of the whole window, line by line, first before
any kind is chosen (the prompts, fields and answer line hidden then), then after
the quadratic equation's coefficients are typed and answered, then after the
linear equation, with one field fewer, is chosen: what was shown after Orca had
first read the window is found, what is hidden again is not.

Checks what Orca says at each step and prints the transcript.

Usage: qt_test.py PROGRAM [keyboard|flat-review]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402
from orca_session import Failure, key, type_text  # noqa: E402
import transcript  # noqa: E402
from transcript import Step  # noqa: E402

orca_session.in_own_bus()

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

LINEAR_TILE = "Линейное уравнение, ax+b=0"
LINEAR = "Линейное уравнение"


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


# More than the window has lines: flat review stays on the first or the last
# line when asked to go further.
LINES = 12


def flat_review():
    """Orca's flat review of the active window (desktop layout): up to the top
    line, each line said on the way, then down to the bottom line, each said
    again; then flat review is left, so that the next review reads the window
    anew."""
    return key(*["KP_Home"] * LINES, *["KP_Page_Up"] * LINES, "KP_Subtract")


def flat_review_path():
    prompts = ["Введите a", "Введите b", "Введите c"]
    return [
        Step("flat review before a kind is chosen", flat_review(), heard=[transcript.CALCULATE],
             not_heard=["Введите"]),
        Step("the quadratic equation's tile chosen", press(transcript.QUADRATIC_TILE), once=[transcript.QUADRATIC]),
        Step("1, -3 and 2 typed, Enter: the answer",
             lambda: (key("Tab")(), type_text("1")(), key("Tab")(), type_text("-3")(), key("Tab")(),
                      type_text("2")(), key("Tab", "Return")()),
             heard=["X1 = 2", "X2 = 1"]),
        Step("flat review: the prompts, the fields and the answer", flat_review(),
             heard=[*prompts, "-3", "X1 = 2", "X2 = 1"]),
        Step("the linear equation's tile chosen", press(LINEAR_TILE), once=[LINEAR]),
        Step("flat review: two prompts, the third hidden", flat_review(), heard=prompts[:2],
             not_heard=prompts[2:]),
    ]


def main(program, scenario="keyboard"):
    paths = {
        "keyboard": lambda: transcript.keyboard_path(press(transcript.QUADRATIC_TILE), key, type_text),
        "flat-review": flat_review_path,
    }
    if scenario not in paths:
        raise Failure(f"no scenario «{scenario}»; there are {', '.join(paths)}")
    with orca_session.Session() as session:
        session.start_desktop()
        session.start_orca()
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LC_ALL="ru_RU.UTF-8")
        session.start("algebra-solver", [program], env=env)
        transcript.play(session, f"Qt ({scenario})", paths[scenario]())


if __name__ == "__main__":
    try:
        main(*sys.argv[1:])
    except Failure as failure:
        sys.exit(f"FAIL: {failure}")
