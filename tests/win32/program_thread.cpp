#include "program_thread.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/wait.h"
#include "unicode_input.h"

namespace algebra::win32::test {

namespace {

using ::algebra::test::gaveUpWaiting;
using ::algebra::test::kStartDeadline;
using ::algebra::test::kStepDeadline;
using ::algebra::test::pollUntil;
using ::algebra::test::scaledMilliseconds;

constexpr UINT kCallMessage = WM_APP + 1;
constexpr UINT kReadyMessage = WM_APP + 2;
constexpr UINT kPostedCallMessage = WM_APP + 3;
constexpr wchar_t kHelperClass[] = L"ProgramThreadHelper";

// A call given to the program's thread. The test may give up waiting for it
// and still the thread may come to it later: then it does nothing. So its state
// is shared by both threads, and the message owns a share.
struct Call {
    enum State { kWaiting, kRunning, kDone, kAbandoned };

    explicit Call(const std::function<void()>& function) : function(function) {}

    // The caller's, used only while the caller waits: from kWaiting to kDone.
    const std::function<void()>& function;
    std::exception_ptr failure;
    std::atomic<int> state{kWaiting};
};

void runCall(LPARAM message)
{
    const std::unique_ptr<std::shared_ptr<Call>> share(reinterpret_cast<std::shared_ptr<Call>*>(message));
    Call& call = **share;
    int waiting = Call::kWaiting;
    if (!call.state.compare_exchange_strong(waiting, Call::kRunning))
        return;  // given up
    try {
        call.function();
    } catch (...) {
        call.failure = std::current_exception();
    }
    call.state = Call::kDone;
}

// The program's thread can be neither joined nor left running.
[[noreturn]] void endTestProcess(const std::string& why)
{
    std::fprintf(stderr, "%s: the program's thread can be neither joined nor left running; the test process ends\n",
                 why.c_str());
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

LRESULT CALLBACK helperProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kCallMessage:
        runCall(lParam);
        return 0;
    case kReadyMessage:
        SetEvent(reinterpret_cast<HANDLE>(lParam));
        return 0;
    case kPostedCallMessage: {
        const std::unique_ptr<std::function<void()>> posted(reinterpret_cast<std::function<void()>*>(lParam));
        (*posted)();
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND createHelper()
{
    WNDCLASSEXW helperClass{};
    helperClass.cbSize = sizeof helperClass;
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), kHelperClass, &helperClass)) {
        helperClass.lpfnWndProc = helperProcedure;
        helperClass.hInstance = GetModuleHandleW(nullptr);
        helperClass.lpszClassName = kHelperClass;
        RegisterClassExW(&helperClass);
    }
    return CreateWindowExW(0, kHelperClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

}  // namespace

ProgramThread::ProgramThread(Application::FormFactory createForm)
    : m_ready(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_clock(GetTickCount())
{
    m_thread = std::thread([this, createForm = std::move(createForm)] { threadMain(createForm); });
    const DWORD ready = WaitForSingleObject(m_ready, static_cast<DWORD>(scaledMilliseconds(kStartDeadline)));
    if (ready != WAIT_OBJECT_0) {
        stop();
        CloseHandle(m_ready);
        throw std::runtime_error(gaveUpWaiting("the program's window to come up", kStartDeadline));
    }
    if (m_startFailure) {
        stop();
        CloseHandle(m_ready);
        std::rethrow_exception(m_startFailure);
    }
    if (m_window && !ended()) {
        try {
            call([this] { SetForegroundWindow(m_window); });
        } catch (...) {
            stop();
            CloseHandle(m_ready);
            throw;
        }
    }
}

ProgramThread::~ProgramThread()
{
    stop();
    CloseHandle(m_ready);
}

void ProgramThread::stop() noexcept
{
    if (m_joined)
        return;
    if (!ended()) {
        if (m_window && IsWindow(m_window))
            PostMessageW(m_window, WM_CLOSE, 0, 0);
        if (!pollUntil([this] { return ended(); }, kStepDeadline)) {
            const std::string closing = gaveUpWaiting("the program to end when its window closed", kStepDeadline);
            std::fprintf(stderr, "%s; ending its message loops\n", closing.c_str());
            const bool quit = pollUntil(
                [this] {
                    PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
                    return ended();
                },
                kStepDeadline, std::chrono::milliseconds(500));
            if (!quit)
                endTestProcess(gaveUpWaiting("the program's message loops to end", kStepDeadline));
        }
    }
    m_thread.join();
    m_joined = true;
}

void ProgramThread::threadMain(Application::FormFactory createForm)
{
    m_threadId = GetCurrentThreadId();
    try {
        m_helper = createHelper();
        Application application(GetModuleHandleW(nullptr));
        m_application = &application;
        // Taken by the event loop once the window is shown, or by the failure
        // dialog's loop when the window fails to build.
        PostMessageW(m_helper, kReadyMessage, 0, reinterpret_cast<LPARAM>(m_ready));
        m_exitCode = application.run([&](Application& running) {
            std::unique_ptr<TForm1> form = createForm ? createForm(running) : std::make_unique<TForm1>(running);
            // The window outlives this lambda: the application takes it over.
            // cppcheck-suppress danglingLifetime
            m_form = form.get();
            m_window = form->handle();
            return form;
        });
        m_form = nullptr;
        m_application = nullptr;
    } catch (...) {
        m_startFailure = std::current_exception();
    }
    // Whatever happened, the test goes on.
    m_finished = true;
    SetEvent(m_ready);
    // Calls posted too late to run, with the application gone; the peek also
    // takes the calls sent and given up, which then do nothing.
    MSG late;
    while (PeekMessageW(&late, m_helper, kPostedCallMessage, kPostedCallMessage, PM_REMOVE))
        delete reinterpret_cast<std::function<void()>*>(late.lParam);
    DestroyWindow(m_helper);
    // m_helper keeps the handle, which the test's thread may still read; a call
    // to the destroyed window fails at once.
    // A quit message left for this thread dies with it.
}

// The calls and posts hand their functions to the program's thread through a
// message's LPARAM, which the static analyser cannot follow: the helper window
// or the thread's end deletes them.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void ProgramThread::run(const std::function<void()>& function)
{
    if (ended())
        throw std::logic_error("the program has ended");
    const auto call = std::make_shared<Call>(function);
    auto* share = new std::shared_ptr<Call>(call);  // the helper takes it over
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(m_helper, kCallMessage, 0, reinterpret_cast<LPARAM>(share), SMTO_NORMAL,
                             static_cast<UINT>(scaledMilliseconds(kStepDeadline)), &result)) {
        int waiting = Call::kWaiting;
        if (call->state.compare_exchange_strong(waiting, Call::kAbandoned)) {
            if (!IsWindow(m_helper))
                delete share;  // never delivered
            if (ended())
                throw std::logic_error("the program has ended");
            throw std::runtime_error(gaveUpWaiting("the program's thread to take a call", kStepDeadline));
        }
        // Begun meanwhile: it uses `function`, so it must end before this returns.
        if (!pollUntil([&call] { return call->state == Call::kDone; }, kStepDeadline))
            endTestProcess(gaveUpWaiting("a call on the program's thread to end", kStepDeadline));
    }
    if (call->failure)
        std::rethrow_exception(call->failure);
}

void ProgramThread::post(std::function<void()> function)
{
    if (ended())
        throw std::logic_error("the program has ended");
    auto posted =
        std::make_unique<std::function<void()>>([application = m_application, function = std::move(function)] {
            guarded(*application, [&function] {
                function();
                return LRESULT{0};
            });
        });
    if (!PostMessageW(m_helper, kPostedCallMessage, 0, reinterpret_cast<LPARAM>(posted.get())))
        throw std::runtime_error("the program's thread takes no more messages");
    static_cast<void>(posted.release());  // the helper deletes it
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

void ProgramThread::waitIdle()
{
    // Three looks in a row at an empty queue: a message that a handler posts
    // has been taken too.
    int quiet = 0;
    const bool idle = pollUntil(
        [this, &quiet] {
            if (ended())
                return true;
            bool empty = false;
            try {
                empty = call([] { return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT)) == 0; });
            } catch (const std::logic_error&) {
                return true;  // ended meanwhile
            }
            quiet = empty ? quiet + 1 : 0;
            return quiet == 3;
        },
        kStepDeadline, std::chrono::milliseconds(2));
    if (!idle)
        throw std::runtime_error(
            gaveUpWaiting("the program's thread to take every message given to it", kStepDeadline));
}

bool ProgramThread::ended()
{
    return m_finished;
}

int ProgramThread::exitCode()
{
    if (!pollUntil([this] { return ended(); }, kStepDeadline))
        throw std::runtime_error(gaveUpWaiting("the program to end", kStepDeadline));
    stop();
    return m_exitCode;
}

void ProgramThread::send(INPUT input)
{
    if (SendInput(1, &input, sizeof input) != 1)
        throw std::runtime_error("SendInput refused the input");
}

void ProgramThread::moveTo(int x, int y)
{
    POINT point{x, y};
    ClientToScreen(m_window, &point);
    // Absolute positions run from 0 to 65535 across the screen; rounded up, so
    // that the system's rounding down lands on the pixel.
    const LONG width = GetSystemMetrics(SM_CXSCREEN);
    const LONG height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((point.x * 65536LL + width - 1) / width);
    input.mi.dy = static_cast<LONG>((point.y * 65536LL + height - 1) / height);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // A late motion of the X pointer that wine reports can still move the
    // cursor after the input: the move is given again until it holds.
    const auto atPoint = [&point] {
        POINT reached{};
        GetCursorPos(&reached);
        return reached.x == point.x && reached.y == point.y;
    };
    const bool reached = pollUntil(
        [&] {
            input.mi.time = m_clock++;
            send(input);
            return pollUntil(atPoint, std::chrono::milliseconds(40), std::chrono::milliseconds(2));
        },
        kStepDeadline, std::chrono::milliseconds(0));
    if (!reached) {
        throw std::runtime_error(gaveUpWaiting(
            "the pointer to reach " + std::to_string(point.x) + "," + std::to_string(point.y), kStepDeadline));
    }
}

void ProgramThread::button(DWORD downOrUp)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = downOrUp;
    input.mi.time = m_clock++;
    send(input);
}

void ProgramThread::leaveDoubleClickTime()
{
    m_clock += GetDoubleClickTime() + 1;
}

void ProgramThread::keys(std::initializer_list<WORD> virtualKeys, bool extended)
{
    const auto key = [&](WORD virtualKey, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
        input.ki.dwFlags =
            (up ? KEYEVENTF_KEYUP : 0) | (extended && virtualKey != VK_SHIFT ? KEYEVENTF_EXTENDEDKEY : 0);
        input.ki.time = m_clock++;
        send(input);
    };
    for (const WORD virtualKey : virtualKeys)
        key(virtualKey, false);
    for (auto it = std::rbegin(virtualKeys); it != std::rend(virtualKeys); ++it)
        key(*it, true);
}

void ProgramThread::typeText(std::wstring_view text)
{
    for (const wchar_t unit : text) {
        for (const bool up : {false, true}) {
            INPUT input = unicodeInput(unit, up);
            input.ki.time = m_clock++;
            send(input);
        }
    }
}

}  // namespace algebra::win32::test
