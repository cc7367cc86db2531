#!/usr/bin/python3
"""The page heard through Debian's Orca in a browser, as a blind pupil uses
it: the same keyboard path as the Qt program's (transcript.py), the tile chosen
by the screen reader's own action on it (tiles take no focus); in WebKitGTK
the part of it that Orca can hear there (webkit_path). Prints the transcript.

Usage: web_test.py chromium|firefox|webkit SITE-FOLDER
"""

import functools
import http.server
import json
import os
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402
from orca_session import Failure, key, type_text  # noqa: E402
import transcript  # noqa: E402
from transcript import Step  # noqa: E402

orca_session.in_own_bus()

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

APPLICATIONS = {"chromium": "Chromium", "firefox": "Firefox", "webkit": "MiniBrowser"}
# WebKitGTK's own browser, as a user starts it (not in automation mode, which
# the page's other tests drive through WebDriver).
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


def serve(folder):
    """Serves `folder` on a free port of 127.0.0.1, from a thread; returns the
    server."""
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *_):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser_command(engine, root, url):
    if engine == "webkit":
        return [MINIBROWSER, url]
    if engine == "chromium":
        command = ["chromium", "--force-renderer-accessibility", f"--user-data-dir={root}/chromium",
                   "--no-first-run", "--no-default-browser-check", "--disable-gpu", "--lang=ru",
                   "--password-store=basic", "--disable-background-networking", "--disable-component-update",
                   "--disable-features=Translate,MediaRouter", "--window-position=0,0", "--window-size=1000,700"]
        if os.geteuid() == 0:
            command.append("--no-sandbox")
        return command + [url]
    profile = os.path.join(root, "firefox")
    os.makedirs(profile, exist_ok=True)
    prefs = {
        "browser.shell.checkDefaultBrowser": False, "browser.startup.homepage_override.mstone": "ignore",
        "datareporting.policy.dataSubmissionEnabled": False, "toolkit.telemetry.reportingpolicy.firstRun": False,
        "browser.aboutwelcome.enabled": False, "app.update.enabled": False, "intl.accept_languages": "ru-RU",
        "browser.tabs.warnOnClose": False, "accessibility.force_disabled": 0, "browser.newtab.preload": False,
    }
    with open(os.path.join(profile, "user.js"), "w") as f:
        for name, value in prefs.items():
            f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
    return ["firefox-esr", "--no-remote", "--profile", profile, "--width", "1000", "--height", "700", url]


def activate(engine, name):
    """The screen reader's own action on the tile `name`: its first action
    (click or press), which neither moves the mouse nor the focus."""
    def action():
        tile = orca_session.accessible(APPLICATIONS[engine], Atspi.Role.PUSH_BUTTON, name)
        if tile is None:
            raise Failure(f"no push button «{name}» in {APPLICATIONS[engine]} over AT-SPI")
        if tile.get_n_actions() < 1:
            raise Failure(f"the tile «{name}» offers no action")
        tile.do_action(0)
    return action


def first_tile_by_enter():
    """From the top of the page Orca's next button is the first tile; Enter."""
    key("ctrl+Home")()
    key("b")()
    key("Return")()


def browse_mode():
    """Orca's browse mode first: the first tile by Enter, the next one by
    Space."""
    return [
        Step("browse mode: the first tile, Enter", first_tile_by_enter, once=["Линейное уравнение"]),
        Step("browse mode: the next tile, Space", lambda: (key("b")(), key("space")()), once=["Уравнение с модулем"]),
    ]


def webkit_path(choose_tile):
    """The keyboard path as Orca 43 hears it in WebKitGTK. WebKitGTK tells a
    screen reader of no change to text that is not typed, and Orca reads it
    through a script of its own, with no live regions: the chosen kind's title
    and the answers are not heard, so their steps are played for the
    transcript and not checked. Its structural navigation puts the caret on a
    tile and leaves the focus on the push button: the kind chosen by Enter
    there is checked by the field that Tab then reaches. And it does not hear
    the focus come back to the field it last heard typed in (what is typed
    there next goes to its structural navigation): «abc» goes into the first
    field, reached forwards, whose last typing it has not heard."""
    window = [transcript.QUADRATIC, "Введите", transcript.CALCULATE]
    return [
        Step("browse mode: the first tile, Enter", first_tile_by_enter, heard=["Линейное уравнение, ax+b=0"]),
        Step("Tab: the chosen kind's first field", key("Tab"), heard=["Введите a"]),
        Step("Shift+Tab: back to the push button", key("shift+Tab"), heard=[transcript.CALCULATE]),
        Step("the quadratic equation's tile chosen (its title not told)", choose_tile),
        Step("Tab into the first field", key("Tab"), heard=["Введите a"]),
        Step("1 typed, Tab", lambda: (type_text("1")(), key("Tab")()), heard=["Введите b"]),
        Step("-3 typed, Tab", lambda: (type_text("-3")(), key("Tab")()), heard=["Введите c"]),
        Step("2 typed, Tab", lambda: (type_text("2")(), key("Tab")()), heard=[transcript.CALCULATE]),
        Step("Enter: the answer (not told)", key("Return"), not_heard=window),
        Step("Tab round to the first field", key("Tab"), heard=["Введите a"]),
        Step("«abc» in a, on to the push button, Enter: the failure dialog",
             lambda: (key("ctrl+a")(), type_text("abc")(), key("Tab", "Tab", "Tab", "Return")()),
             once=[transcript.FAILURE_MESSAGE], heard=["OK"]),
        Step("OK", key("Return"), heard=[transcript.CALCULATE], not_heard=[transcript.FAILURE_MESSAGE]),
    ]


def main(engine, site):
    server = serve(site)
    try:
        with orca_session.Session() as session:
            session.start_desktop()
            session.start_orca()
            url = f"http://127.0.0.1:{server.server_port}/algebra-solver.html"
            env = dict(os.environ, LANG="ru_RU.UTF-8", LANGUAGE="ru", LC_ALL="ru_RU.UTF-8",
                       GNOME_ACCESSIBILITY="1", ACCESSIBILITY_ENABLED="1", MOZ_CRASHREPORTER_DISABLE="1")
            session.start(engine, browser_command(engine, session.root, url), env=env)
            choose = activate(engine, transcript.QUADRATIC_TILE)
            steps = webkit_path(choose) if engine == "webkit" else browse_mode() + transcript.keyboard_path(
                choose, key, type_text)
            transcript.play(session, engine, steps)
    finally:
        server.shutdown()


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2])
    except Failure as failure:
        sys.exit(f"FAIL: {failure}")
