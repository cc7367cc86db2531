"""Starts Debian's Orca as /usr/bin/orca does, with its debug output in a file
that is written line by line, so that a test reads what Orca says as it says
it (the "SPEECH OUTPUT:" lines).

Usage: python3 orca_logged.py DEBUG-FILE SETTINGS-FOLDER

Unlike /usr/bin/orca it neither names its process "orca" nor looks for other
Orcas of the same user: each test runs its own, in a session of its own, and
must not end or be ended by another one running beside it.
"""

import sys

from orca import debug

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")

from orca import orca  # noqa: E402  (after the debug file is set)

manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {})
# A page is not read from the top when it loads: the tests hear what each of
# their steps brings, from the focus the page gives.
manager.setSetting("sayAllOnLoad", False)
manager.setSetting("pageSummaryOnLoad", False)
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
