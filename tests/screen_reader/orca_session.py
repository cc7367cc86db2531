"""A desktop session of its own for a screen-reader test: a virtual X display
(Xvfb) with a window manager (openbox), a D-Bus session bus with the
accessibility bus it starts on demand, and Debian's Orca speaking Russian, whose
every utterance the test reads back as Orca logs it.

Every process is started in a process group of its own and ended by its id,
however the test ends: first asked (SIGTERM), then, a few seconds later,
killed. Orca acts on SIGTERM only at its next accessibility event, so the
SIGKILL is what usually ends it. Each also dies with this process should it be
killed outright (setpriv --pdeathsig).

The session's folder, with the logs of its processes and Orca's debug output,
is kept when the test fails, or when ALGEBRA_SCREEN_READER_KEEP is set.

Every wait is bounded; ALGEBRA_TEST_WAIT_SCALE, a positive factor, stretches
them all, as it does those of the other tests.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"  # Debian's, which python3-pyatspi and orca serve
TOOLS = ["Xvfb", "openbox", "setpriv", "dbus-run-session", "xdotool", "speech-dispatcher"]


class Failure(Exception):
    pass


def wait_scale():
    text = os.environ.get("ALGEBRA_TEST_WAIT_SCALE", "1")
    try:
        scale = float(text)
    except ValueError:
        scale = -1
    if not scale > 0:
        raise Failure(f"ALGEBRA_TEST_WAIT_SCALE={text} is not a positive number")
    return scale


def in_own_bus():
    """Runs this script again inside a session bus of its own, with a runtime
    folder and a home of its own (Orca's settings, speech-dispatcher's socket
    and the accessibility bus's all go there), unless it runs there already."""
    if os.environ.get("ALGEBRA_SCREEN_READER_SESSION"):
        return
    for tool in TOOLS:
        if not shutil.which(tool):
            sys.exit(f"FAIL: {tool} is missing; scripts/setup installs it")
    if not os.path.isdir("/usr/lib/python3/dist-packages/orca"):
        sys.exit("FAIL: orca is missing; scripts/setup installs it")
    root = tempfile.mkdtemp(prefix="screen-reader-")
    home = os.path.join(root, "home")
    runtime = os.path.join(root, "runtime")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ, ALGEBRA_SCREEN_READER_SESSION=root, HOME=home, XDG_RUNTIME_DIR=runtime,
               XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), NO_AT_BRIDGE="0", GTK_MODULES="")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    env.pop("DISPLAY", None)
    code = subprocess.call(["dbus-run-session", "--", PYTHON, *sys.argv], env=env)
    if code == 0 and not os.environ.get("ALGEBRA_SCREEN_READER_KEEP"):
        shutil.rmtree(root, ignore_errors=True)
    else:
        print(f"The session's logs (Orca's debug output in orca.log) are kept in {root}", file=sys.stderr)
    sys.exit(code)


SPEECH = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)")
# The end of a logged utterance: its closing quote, then the voice it is said
# in, if any, or the voices of its parts (a line of flat review).
VOICE = re.compile(r"^(.*?)'(?: voice=\S+)?\s*(?:\{.*\}|\[.*\])?\s*$", re.S)


class Session:
    def __init__(self):
        self.root = os.environ["ALGEBRA_SCREEN_READER_SESSION"]
        self.scale = wait_scale()
        self.processes = []
        self.debug_file = os.path.join(self.root, "orca.log")
        self.read_until = 0  # how many utterances earlier steps took
        signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: ended by SIGTERM"))

    # -- processes -------------------------------------------------------

    def start(self, name, command, env=None, log=None):
        out = open(os.path.join(self.root, (log or name) + ".log"), "w")
        process = subprocess.Popen(["setpriv", "--pdeathsig", "KILL", *command], stdin=subprocess.DEVNULL,
                                   stdout=out, stderr=subprocess.STDOUT, env=env or os.environ,
                                   process_group=0)
        out.close()
        self.processes.append((name, process))
        return process

    def end(self, process):
        """Ends a process and its group: SIGTERM, then SIGKILL after a few
        seconds."""
        if process.poll() is not None:
            return
        for sig, grace in ((signal.SIGTERM, 3), (signal.SIGKILL, 5)):
            try:
                os.killpg(process.pid, sig)
            except ProcessLookupError:
                return
            try:
                process.wait(grace * self.scale)
                return
            except subprocess.TimeoutExpired:
                pass

    def close(self):
        for _, process in reversed(self.processes):
            self.end(process)
        self.processes.clear()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def log_of(self, name):
        try:
            with open(os.path.join(self.root, name + ".log"), encoding="utf-8", errors="replace") as f:
                return f.read()[-3000:]
        except OSError:
            return ""

    def wait_for(self, seconds, what, condition):
        deadline = time.monotonic() + seconds * self.scale
        while True:
            result = condition()
            if result:
                return result
            for name, process in self.processes:
                if process.poll() is not None:
                    raise Failure(f"{name} ended (code {process.returncode}) while waiting for {what}: "
                                  f"{self.log_of(name)}")
            if time.monotonic() > deadline:
                raise Failure(f"gave up after {seconds * self.scale:.0f} s waiting for {what}")
            time.sleep(0.1)

    # -- the desktop -----------------------------------------------------

    def start_desktop(self):
        read, write = os.pipe()
        xvfb = subprocess.Popen(["setpriv", "--pdeathsig", "KILL", "Xvfb", "-displayfd", str(write), "-noreset",
                                 "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                pass_fds=(write,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=open(os.path.join(self.root, "xvfb.log"), "w"), process_group=0)
        os.close(write)
        self.processes.append(("Xvfb", xvfb))
        with os.fdopen(read) as display:
            number = display.readline().strip()
        if not number:
            raise Failure(f"Xvfb gave no display: {self.log_of('xvfb')}")
        os.environ["DISPLAY"] = ":" + number
        self.start("openbox", ["openbox", "--sm-disable"])
        self.wait_for(20, "openbox to manage the screen", self.window_manager_running)
        # Speech through a speech-dispatcher of the session's own, with
        # espeak-ng's Russian voice, started here so that it ends with the test
        # (the one Orca would spawn lives on as a daemon). What Orca hands it
        # is what the test reads, so nothing needs to be heard on the machine.
        config = os.path.join(self.root, "speech-dispatcher")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write('AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n'
                    'DefaultLanguage "ru"\nAudioOutputMethod "libao"\n')
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        self.start("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                                         "--communication-method", "unix_socket", "--socket-path", socket])
        self.wait_for(20, "speech-dispatcher to listen", lambda: os.path.exists(socket))

    def window_manager_running(self):
        probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True)
        return "window id" in probe.stdout

    def start_orca(self):
        prefs = os.path.join(self.root, "orca")
        os.makedirs(prefs, exist_ok=True)
        env = dict(os.environ, LANG="ru_RU.UTF-8", LANGUAGE="ru", LC_ALL="ru_RU.UTF-8")
        self.start("orca", [PYTHON, os.path.join(HERE, "orca_logged.py"), self.debug_file, prefs], env=env,
                   log="orca-output")
        self.wait_for(30, "Orca to start", lambda: "Orca is ready" in self.orca_log() or
                      "ORCA: Ready" in self.orca_log() or self.speech())

    # -- what Orca says --------------------------------------------------

    def orca_log(self):
        try:
            with open(self.debug_file, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def speech(self):
        """Every utterance so far, in order."""
        utterances = []
        current = None
        for line in self.orca_log().split("\n"):
            if current is not None and line.startswith(" " * 18):
                current += "\n" + line[18:]
                continue
            if current is not None:
                utterances.append(current)
                current = None
            match = SPEECH.match(line)
            if match:
                current = match.group(1)
        if current is not None:
            utterances.append(current)
        return [VOICE.match(u).group(1) if VOICE.match(u) else u for u in utterances]

    def step(self, action, heard, settle=1.5, within=20):
        """Plays `action`, waits until `heard` (a function of the utterances the
        step has brought) holds, then until Orca has said nothing for `settle`
        seconds, and returns the step's utterances."""
        start = len(self.speech())
        action()
        try:
            self.wait_for(within, "Orca to say what the step brings", lambda: heard(self.speech()[start:]))
        except Failure as failure:
            raise Failure(f"{failure}; Orca said {self.speech()[start:]}") from None
        quiet_since = time.monotonic()
        count = len(self.speech())
        deadline = time.monotonic() + 10 * self.scale
        while time.monotonic() - quiet_since < settle * self.scale and time.monotonic() < deadline:
            time.sleep(0.1)
            if len(self.speech()) != count:
                count = len(self.speech())
                quiet_since = time.monotonic()
        return self.speech()[start:]

    def quiet(self, settle=1.5):
        """The utterances that come until Orca has been quiet for `settle`
        seconds."""
        return self.step(lambda: None, lambda _: True, settle)


def accessible(application, role, name):
    """The first object of the running `application` (its name over AT-SPI)
    with `role` and `name`, depth first, or None."""
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    def under(node):
        if node.get_role() == role and node.get_name() == name:
            return node
        for index in range(node.get_child_count()):
            child = node.get_child_at_index(index)
            found = under(child) if child is not None else None
            if found is not None:
                return found
        return None

    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_name() == application:
            found = under(app)
            if found is not None:
                return found
    return None


def key(*names):
    return lambda: subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def type_text(text):
    return lambda: subprocess.run(["xdotool", "type", "--delay", "60", "--", text], check=True)
