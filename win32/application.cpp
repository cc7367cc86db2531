#include "win32/application.h"

#include <commctrl.h>

#include <string>
#include <system_error>
#include <utility>

#include "numtext/format_settings.h"
#include "win32/failure_dialog.h"
#include "win32/main_window.h"
#include "win32/wide_text.h"
#include "win32/window_owner.h"
#include "window/application_title.h"

namespace algebra::win32 {

namespace {

constexpr wchar_t kOwnerClass[] = L"TApplication";

std::wstring executablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

Application::Application(HINSTANCE instance) : m_instance(instance)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // Both sizes given to each class: a class given only the large icon has the
    // system load the small one from the resource again.
    m_icon = LoadIconW(m_instance, L"MAINICON");
    m_smallIcon = static_cast<HICON>(LoadImageW(m_instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    createOwnerWindow();
    m_failures.markInitialized();
}

Application::~Application()
{
    if (m_owner)
        DestroyWindow(m_owner);
}

void Application::createOwnerWindow()
{
    WNDCLASSEXW ownerClass{};
    ownerClass.cbSize = sizeof ownerClass;
    if (!GetClassInfoExW(m_instance, kOwnerClass, &ownerClass)) {
        ownerClass.lpfnWndProc = ownerProcedure;
        ownerClass.hInstance = m_instance;
        ownerClass.hIcon = m_icon;
        ownerClass.hIconSm = m_smallIcon;
        ownerClass.lpszClassName = kOwnerClass;
        if (!RegisterClassExW(&ownerClass))
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "RegisterClassExW");
    }
    // Zero-size, in the middle of the screen: it stands for the program on the
    // task bar and in the window switcher, where its caption and icon show.
    const std::wstring title = toWide(applicationTitle());
    m_owner = CreateWindowExW(
        0, kOwnerClass, title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, m_instance, this);
    if (!m_owner)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
}

LRESULT CALLBACK Application::ownerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Application* application = windowOwner(window, message, lParam, &Application::m_owner);
    if (!application)
        return DefWindowProcW(window, message, wParam, lParam);
    return guarded(*application, [&] { return application->onOwnerMessage(message, wParam, lParam); });
}

LRESULT Application::onOwnerMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTINGCHANGE:
        GetFormatSettings();
        break;
    case WM_ACTIVATE:
        // Chosen on the task bar or in the window switcher: the main window, or
        // the dialog above it, takes over.
        if (LOWORD(wParam) != WA_INACTIVE && m_mainWindow) {
            const HWND target = GetLastActivePopup(m_mainWindow);
            if (target && IsWindowEnabled(target) && IsWindowVisible(target)) {
                SetActiveWindow(target);
                return 0;
            }
        }
        break;
    case WM_CLOSE:
        if (m_mainWindow)
            PostMessageW(m_mainWindow, WM_CLOSE, 0, 0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_owner, message, wParam, lParam);
}

int Application::run(const FormFactory& createForm)
{
    std::unique_ptr<TForm1> form;
    try {
        form = createForm(*this);
        form->show();
    } catch (...) {
        form.reset();
        FailureAnswer answer = FailureAnswer::Cancel;
        try {
            answer = m_failures.report(std::current_exception());
        } catch (...) {
            endProgram(kExitCodeNormal);
        }
        return FailureHandler::startUpExitCode(answer);
    }

    m_running = true;
    MSG message{};
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1)
            break;
        dispatch(message);
    }
    if (!m_ended) {
        m_ended = true;
        m_exitCode = static_cast<int>(message.wParam);
    }
    // The exit procedure: the windows go, the most recently created first.
    form.reset();
    if (m_owner)
        DestroyWindow(m_owner);
    return m_exitCode;
}

void Application::dispatch(const MSG& message)
{
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool Application::dispatchPending()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return false;
        dispatch(message);
    }
    return true;
}

void Application::reportFailure(const std::exception_ptr& failure) noexcept
{
    try {
        m_failures.report(failure);
    } catch (...) {
        endProgram(kExitCodeNormal);
    }
}

void Application::mainWindowDestroyed()
{
    m_mainWindow = nullptr;
    // A window that fails while it is built goes before the loop runs: that
    // failure is still to be shown.
    if (!m_running)
        return;
    m_failures.markTerminated();
    PostQuitMessage(m_ended ? m_exitCode : kExitCodeNormal);
}

std::string Application::applicationTitle() const
{
    return algebra::applicationTitle(toUtf8(executablePath()));
}

void Application::endMouseCapture()
{
    if (const HWND captured = GetCapture())
        SendMessageW(captured, WM_CANCELMODE, 0, 0);
}

std::optional<FailureAnswer> Application::showFailureDialog(const std::string& caption, const std::string& body)
{
    const HWND parent = m_mainWindow && IsWindowVisible(m_mainWindow) ? m_mainWindow : nullptr;
    const HWND focus = GetFocus();
    const HWND active = GetActiveWindow();
    // Every window of the program is disabled while the dialog is up; the task
    // dialog disables its parent itself.
    const bool ownerWasEnabled = m_owner && !EnableWindow(m_owner, FALSE);

    const FailureAnswer answer = showTaskDialog(*this, parent, caption, body, m_dialogObserver);

    if (ownerWasEnabled && m_owner)
        EnableWindow(m_owner, TRUE);
    if (answer == FailureAnswer::Ok && !m_ended) {
        if (active && IsWindow(active))
            SetActiveWindow(active);
        if (focus && IsWindow(focus) && IsWindowVisible(focus))
            SetFocus(focus);
    }
    return answer;
}

void Application::endProgram(int exitCode)
{
    if (m_ended)
        return;
    m_ended = true;
    m_exitCode = exitCode;
    if (m_mainWindow) {
        ShowWindow(m_mainWindow, SW_HIDE);
        DestroyWindow(m_mainWindow);
    }
    if (m_owner)
        ShowWindow(m_owner, SW_HIDE);
    PostQuitMessage(exitCode);
}

AnsiDecoder Application::ansiDecoder() const
{
    return ansiToUtf8;
}

int runProgram(HINSTANCE instance, const Application::FormFactory& createForm)
{
    // The user's regional settings, before any window exists.
    SetThreadLocale(GetUserDefaultLCID());
    GetFormatSettings();
    try {
        Application application(instance);
        return application.run(createForm);
    } catch (...) {
        // The owner window could not be made: there is nothing to show a
        // failure in.
        return kExitCodeNormal;
    }
}

}  // namespace algebra::win32
