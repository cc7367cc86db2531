#include "program_thread.h"

#include <stdexcept>
#include <utility>

namespace algebra::win32::test {

namespace {

constexpr UINT kCallMessage = WM_APP + 1;
constexpr UINT kReadyMessage = WM_APP + 2;
constexpr UINT kPostedCallMessage = WM_APP + 3;
constexpr wchar_t kHelperClass[] = L"ProgramThreadHelper";

struct HelperData {
    HANDLE ready;
};

LRESULT CALLBACK helperProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kCallMessage:
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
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
    if (WaitForSingleObject(m_ready, 10000) != WAIT_OBJECT_0)
        throw std::runtime_error("the program's window did not come up");
    if (m_startFailure)
        std::rethrow_exception(m_startFailure);
    if (m_window && !ended())
        call([this] { SetForegroundWindow(m_window); });
}

ProgramThread::~ProgramThread()
{
    if (!m_joined) {
        if (m_window && IsWindow(m_window))
            PostMessageW(m_window, WM_CLOSE, 0, 0);
        m_thread.join();
    }
    CloseHandle(m_ready);
}

void ProgramThread::threadMain(Application::FormFactory createForm)
{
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
    // Calls posted too late to run, with the application gone.
    MSG late;
    while (PeekMessageW(&late, m_helper, kPostedCallMessage, kPostedCallMessage, PM_REMOVE))
        delete reinterpret_cast<std::function<void()>*>(late.lParam);
    DestroyWindow(m_helper);
    m_helper = nullptr;
    // A quit message left for this thread dies with it.
}

void ProgramThread::run(const std::function<void()>& function)
{
    if (ended())
        throw std::logic_error("the program has ended");
    std::exception_ptr failure;
    const std::function<void()> wrapped = [&] {
        try {
            function();
        } catch (...) {
            failure = std::current_exception();
        }
    };
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(m_helper, kCallMessage, 0, reinterpret_cast<LPARAM>(&wrapped), SMTO_NORMAL, 10000,
                             &result))
        throw std::runtime_error("the program's thread did not answer");
    if (failure)
        std::rethrow_exception(failure);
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
    posted.release();  // the helper deletes it
}

void ProgramThread::waitIdle()
{
    int quiet = 0;
    for (int tries = 0; quiet < 3 && tries < 2000 && !ended(); ++tries) {
        bool idle = false;
        try {
            idle = call([] { return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT)) == 0; });
        } catch (const std::exception&) {
            return;  // ended meanwhile
        }
        quiet = idle ? quiet + 1 : 0;
        Sleep(idle ? 2 : 1);
    }
}

bool ProgramThread::ended()
{
    return m_finished;
}

int ProgramThread::exitCode()
{
    if (!m_joined) {
        m_thread.join();
        m_joined = true;
    }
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
    for (int attempt = 0; attempt < 5; ++attempt) {
        input.mi.time = m_clock++;
        send(input);
        for (int poll = 0; poll < 20; ++poll) {
            POINT reached{};
            GetCursorPos(&reached);
            if (reached.x == point.x && reached.y == point.y)
                return;
            Sleep(2);
        }
    }
    throw std::runtime_error("the pointer did not reach its point");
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
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = unit;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            input.ki.time = m_clock++;
            send(input);
        }
    }
}

}  // namespace algebra::win32::test
