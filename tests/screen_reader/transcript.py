"""The keyboard path that every screen-reader test plays, step by step, with
what Orca must say at each step, whatever the front-end.

A step's checks name texts that must be heard exactly once in the step (an
answer heard twice, or the dialog's message read again, is a fault), texts
heard at least once, and texts that must not be heard in it (the window read
again with an answer).
"""

import re
from dataclasses import dataclass, field

from orca_session import Failure

TITLE = "Сборник решений уравнений и неравенств"
QUADRATIC_TILE = "Квадратное уравнение, ax^2+bx+c=0"
QUADRATIC = "Квадратное уравнение"
CALCULATE = "Выполнить расчет"
FAILURE_MESSAGE = '"abc" is an invalid float.'


@dataclass
class Step:
    name: str
    action: object
    once: list = field(default_factory=list)
    heard: list = field(default_factory=list)
    not_heard: list = field(default_factory=list)


def keyboard_path(choose_tile, key, type_text):
    """The steps, given how the front-end's test chooses a tile, presses keys
    and types."""
    # Nothing of the window but the answer, with the answer.
    window = [QUADRATIC, "Введите", CALCULATE]
    return [
        Step("the quadratic equation's tile chosen", choose_tile, once=[QUADRATIC]),
        Step("Tab into the first field", key("Tab"), heard=["Введите a"]),
        Step("1 typed, Tab", lambda: (type_text("1")(), key("Tab")()), heard=["Введите b"]),
        Step("-3 typed, Tab", lambda: (type_text("-3")(), key("Tab")()), heard=["Введите c"]),
        Step("2 typed, Tab", lambda: (type_text("2")(), key("Tab")()), heard=[CALCULATE]),
        Step("Enter: the answer", key("Return"), once=["X1 = 2", "X2 = 1"], not_heard=window[:2]),
        Step("Enter again: the same answer", key("Return"), once=["X1 = 2", "X2 = 1"], not_heard=window),
        Step("c changed to 0, Enter: a new answer",
             lambda: (key("shift+Tab", "ctrl+a")(), type_text("0")(), key("Tab", "Return")()),
             once=["X1 = 3", "X2 = 0"]),
        Step("«abc» in c, Enter: the failure dialog",
             lambda: (key("shift+Tab", "ctrl+a")(), type_text("abc")(), key("Tab", "Return")()),
             once=[FAILURE_MESSAGE], heard=["OK"]),
        Step("OK", key("Return"), heard=[CALCULATE], not_heard=[FAILURE_MESSAGE]),
    ]


def count(utterances, text):
    """How many utterances hold `text` as words of their own: «Квадратное
    уравнение» is not heard in the tile's name «Квадратное уравнение, ...»."""
    words = re.compile(re.escape(text) + r"(?=$|[.\s])")
    return sum(bool(words.search(utterance)) for utterance in utterances)


def play(session, front_end, steps, start_heard=CALCULATE):
    """Plays the steps after the window has been heard, prints the transcript
    (what Orca said at each step) and fails at the first step whose checks do
    not hold."""
    print(f"{front_end}, as Orca says it:")
    start = session.step(lambda: None, lambda said: any(start_heard in u for u in said), within=60)
    print(f"  start: {start}")
    for step in steps:
        try:
            said = session.step(step.action, lambda heard, s=step: all(
                count(heard, text) for text in s.once + s.heard))
        except Failure as failure:
            raise Failure(f"{front_end}, {step.name}: {failure}") from None
        print(f"  {step.name}: {said}", flush=True)
        wrong = [f"«{text}» heard {count(said, text)} times" for text in step.once if count(said, text) != 1]
        wrong += [f"«{text}» heard again" for text in step.not_heard if count(said, text)]
        if wrong:
            raise Failure(f"{front_end}, {step.name}: {', '.join(wrong)}; Orca said {said}")
