/*
 * Shows a failure as a modal task dialog and turns the pressed button into a FailureAnswer. The
 * system function is looked up at run time on each call, and a failed lookup counts as Cancel. The
 * texts, buttons and callback data are locals of showTaskDialog that the dialog reaches through
 * pointers, so they must live until the call returns.
 */
#include "win32/failure_dialog.h"

#include <commctrl.h>

#include "win32/application.h"
#include "win32/wide_text.h"
#include "window/failure_text.h"

namespace algebra::win32 {

namespace {

constexpr int kOkButton = 1;
// The value of IDCANCEL, which the task dialog also reports for Escape, Alt+F4 and the close box.
constexpr int kCancelButton = 2;

using TaskDialogIndirectFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// Taken from the common controls that the activation context selects: version
// 6 under the program's manifest. Older versions have no task dialog.
TaskDialogIndirectFunction taskDialogIndirect()
{
    // Not freed here, so the library stays loaded while the returned pointer is in use.
    HMODULE commonControls = LoadLibraryW(L"comctl32.dll");
    if (!commonControls)
        return nullptr;
    // A missing export gives null here too, so the caller has one test for both failures.
    return reinterpret_cast<TaskDialogIndirectFunction>(
        reinterpret_cast<void*>(GetProcAddress(commonControls, "TaskDialogIndirect")));
}

struct CallbackData {
    Application& application;
    const std::function<void(HWND)>& onShown;
};

HRESULT CALLBACK taskDialogCallback(HWND dialog, UINT notification, WPARAM, LPARAM, LONG_PTR reference)
{
    const auto& data = *reinterpret_cast<const CallbackData*>(reference);
    if (notification == TDN_CREATED && data.onShown) {
        // A failure in the observer ends in the application's handler; the dialog still gets S_OK
        // and stays up.
        guarded(data.application, [&] {
            data.onShown(dialog);
            return LRESULT{0};
        });
    }
    return S_OK;
}

}  // namespace

FailureAnswer showTaskDialog(Application& application, HWND parent, const std::string& caption, const std::string& body,
                             const std::function<void(HWND)>& onShown)
{
    const TaskDialogIndirectFunction show = taskDialogIndirect();
    if (!show)
        return FailureAnswer::Cancel;

    const std::wstring title = toWide(caption);
    // The quoted text isolated for direction, so that a mark typed in it turns
    // none of the program's words round.
    const std::wstring content = toWide(shownFailureText(body).isolated());
    const TASKDIALOG_BUTTON buttons[] = {{kOkButton, L"&OK"}, {kCancelButton, L"Cancel"}};
    CallbackData data{application, onShown};

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = parent;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
    config.pszWindowTitle = title.c_str();
    config.pszMainIcon = TD_ERROR_ICON;
    config.pszContent = content.c_str();
    config.cButtons = ARRAYSIZE(buttons);
    config.pButtons = buttons;
    config.nDefaultButton = kOkButton;
    config.pfCallback = taskDialogCallback;
    config.lpCallbackData = reinterpret_cast<LONG_PTR>(&data);

    int pressed = 0;
    if (FAILED(show(&config, &pressed, nullptr, nullptr)))
        return FailureAnswer::Cancel;
    // 1 gives Ok; 2 gives Cancel.
    return pressed == kOkButton ? FailureAnswer::Ok : FailureAnswer::Cancel;
}

}  // namespace algebra::win32
