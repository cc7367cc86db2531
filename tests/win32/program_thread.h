#pragma once

// The program's window on a thread of its own, running the application's real
// event loop, and a driver (the test's thread) that gives it input as a user
// would: through the system's input queue (SendInput), so that the system
// routes each event, counts double clicks and delivers keys to the focus.
//
// Every wait for the program's thread has a deadline (tests/wait.h); one that
// gives up raises std::runtime_error saying what it waited for, and the thread
// is ended and joined all the same.

#include <windows.h>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>
#include <type_traits>

#include "win32/application.h"
#include "win32/main_window.h"

namespace algebra::win32::test {

class ProgramThread {
public:
    // Starts the application on a new thread with a new main window, and waits
    // until the window is shown, the active window, and the event loop runs.
    // `createForm`, if given, builds the window instead of TForm1's constructor.
    explicit ProgramThread(Application::FormFactory createForm = {});
    // Ends the program's thread (see stop) and joins it.
    ~ProgramThread();
    ProgramThread(const ProgramThread&) = delete;
    ProgramThread& operator=(const ProgramThread&) = delete;

    // Runs `function` on the program's thread, between two of its messages (or
    // inside a modal loop such as the failure dialog's), and returns its result.
    template <typename Function>
    auto call(Function&& function) -> std::invoke_result_t<Function&>
    {
        using Result = std::invoke_result_t<Function&>;
        if constexpr (std::is_void_v<Result>) {
            run([&] { function(); });
        } else {
            Result result{};
            run([&] { result = function(); });
            return result;
        }
    }

    // Runs `function` on the program's thread once it comes to the messages
    // posted to it, after those already waiting (a close among them), and before
    // its event loop ends. It runs under the guard of every window procedure: a
    // failure that escapes it goes to the application's failure handler.
    void post(std::function<void()> function);

    // The window; touch it only inside call().
    TForm1& form() const { return *m_form; }
    Application& application() const { return *m_application; }
    HWND window() const { return m_window; }

    // Waits until the program's thread has taken every message given to it, or
    // has ended.
    void waitIdle();
    // Waits for the program's event loop to end and returns the exit code that
    // Application::run returned.
    int exitCode();
    bool ended();
    // Ends the program's thread however it stands, and joins it: closes the main
    // window as the user does; if the thread goes on (in a dialog that nobody
    // answers, say), posts it quit messages, which end every message loop on
    // it, a modal one passing the message on to the loop beneath. A thread that
    // ends neither way can be neither joined nor left running, and the test
    // process ends, saying so.
    void stop() noexcept;

    // Input, in client-area pixels of the main window.
    void moveTo(int x, int y);
    void button(DWORD downOrUp);  // MOUSEEVENTF_LEFTDOWN ...
    // A separate click is kept apart from the next one: the system's clock for
    // the input is moved on by more than the double-click time.
    void leaveDoubleClickTime();
    void keys(std::initializer_list<WORD> virtualKeys, bool extended = false);
    void typeText(std::wstring_view text);

private:
    void run(const std::function<void()>& function);
    void threadMain(Application::FormFactory createForm);
    void send(INPUT input);

    std::thread m_thread;
    std::atomic<DWORD> m_threadId{0};
    HANDLE m_ready = nullptr;
    HWND m_helper = nullptr;
    HWND m_window = nullptr;
    Application* m_application = nullptr;
    TForm1* m_form = nullptr;
    int m_exitCode = -1;
    bool m_joined = false;
    std::atomic<bool> m_finished{false};
    std::exception_ptr m_startFailure;
    DWORD m_clock = 0;  // the time stamp of the next input event
};

}  // namespace algebra::win32::test
