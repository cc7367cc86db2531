#pragma once

// The application object: the owner window that stands for the program on the
// task bar, the event loop, and the one failure handler that every window
// procedure hands its failures to.

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "window/failure_handler.h"

namespace algebra::win32 {

class TForm1;

class Application final : public FailureHost {
public:
    // The windowing layer's start: the common controls, the icons of the icon
    // group "MAINICON", and the owner window, a zero-size popup whose caption is
    // the application title and whose icon is that group's. Marks the
    // application initialised.
    explicit Application(HINSTANCE instance);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    using FormFactory = std::function<std::unique_ptr<TForm1>(Application&)>;

    // Builds the main window with `createForm`, shows it (and with it the owner
    // window) and runs the event loop until the main window is closed or the
    // failure handler ends the program. Returns the exit code: 0, or 217 after a
    // failure while the window was built that the user answered with OK.
    int run(const FormFactory& createForm);

    // The failure handler, for every window procedure's guard. Never raises.
    void reportFailure(const std::exception_ptr& failure) noexcept;

    // Delivers one message as the event loop does.
    static void dispatch(const MSG& message);
    // Delivers every message waiting in the queue, as the event loop would, and
    // returns false once the loop would end (a quit message was taken).
    bool dispatchPending();

    HINSTANCE instance() const { return m_instance; }
    // The program's icon at the system's two icon sizes, for every window class:
    // loaded once, shared, never destroyed.
    HICON icon() const { return m_icon; }
    HICON smallIcon() const { return m_smallIcon; }
    HWND ownerWindow() const { return m_owner; }
    FailureHandler& failureHandler() { return m_failures; }
    // The main window's system window, once created; set by TForm1.
    void setMainWindow(HWND window) { m_mainWindow = window; }
    HWND mainWindow() const { return m_mainWindow; }
    // The main window is being destroyed: the loop ends with exit code 0 once the
    // messages already queued have been delivered.
    void mainWindowDestroyed();
    bool ended() const { return m_ended; }
    int exitCode() const { return m_exitCode; }

    // Called with the failure dialog's window once it is up: for tests and probes.
    void observeFailureDialog(std::function<void(HWND dialog)> observer) { m_dialogObserver = std::move(observer); }

    // FailureHost
    std::string applicationTitle() const override;
    void endMouseCapture() override;
    std::optional<FailureAnswer> showFailureDialog(const std::string& caption, const std::string& body) override;
    void endProgram(int exitCode) override;
    AnsiDecoder ansiDecoder() const override;

private:
    static LRESULT CALLBACK ownerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onOwnerMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createOwnerWindow();

    HINSTANCE m_instance;
    HICON m_icon = nullptr;
    HICON m_smallIcon = nullptr;
    HWND m_owner = nullptr;
    HWND m_mainWindow = nullptr;
    FailureHandler m_failures{*this};
    std::function<void(HWND)> m_dialogObserver;
    bool m_running = false;  // the event loop runs
    bool m_ended = false;
    int m_exitCode = kExitCodeNormal;
};

// The program: sets the thread locale to the user's default locale and reads
// the separators, then starts the application, builds the main window with
// `createForm` and runs it. Returns the process's exit code.
int runProgram(HINSTANCE instance, const Application::FormFactory& createForm);

// Runs `body` and returns its result; a failure that escapes it goes to the
// failure handler of `application`, and `fallback` is returned instead. Every
// window procedure and callback runs its work under this guard, so that no
// exception unwinds through a frame of the system.
template <typename Body>
LRESULT guarded(Application& application, Body&& body, LRESULT fallback = 0) noexcept
{
    try {
        return body();
    } catch (...) {
        application.reportFailure(std::current_exception());
        return fallback;
    }
}

}  // namespace algebra::win32
