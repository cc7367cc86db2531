#pragma once

// The failure dialog: the system's task dialog from the common controls,
// version 6.

#include <windows.h>

#include <functional>
#include <string>

#include "window/failure_handler.h"

namespace algebra::win32 {

class Application;

// Shows the failure dialog, modal to `parent`: window title `caption`, the
// error icon, no main instruction, `body` as content (shortened for display),
// the buttons "&OK" (1, the default) and "Cancel" (2), Escape allowed. Returns
// Ok for the first button and Cancel for everything else: the second button,
// Escape, Alt+F4, the close box, and a dialog that cannot be shown at all.
// `onShown`, if set, is called with the dialog's window once it is up, under
// the guard of `application`.
FailureAnswer showTaskDialog(Application& application, HWND parent, const std::string& caption, const std::string& body,
                             const std::function<void(HWND)>& onShown);

}  // namespace algebra::win32
