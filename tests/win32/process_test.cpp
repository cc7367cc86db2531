// algebra-solver.exe as a process: its windows as the task bar and the window
// manager see them, its resources, and its exit codes, driven from this
// process with the system's own input.

#include <gtest/gtest.h>

#include <oleacc.h>
#include <servprov.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "child_variant.h"
#include "eventually.h"
#include "unicode_input.h"
#include "win32/accessibility.h"
#include "win32/wide_text.h"
#include "window/captions.h"
#include "window/controls.h"
#include "window/problem_kinds.h"
#include "window/screen_reader.h"

namespace algebra::win32::test {
namespace {

// The built program, as a path that wine's Z: drive reaches.
std::wstring programPath()
{
    std::wstring path = L"Z:" + toWide(ALGEBRA_SOLVER_EXE);
    for (wchar_t& c : path) {
        if (c == L'/')
            c = L'\\';
    }
    return path;
}

std::wstring windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

class Program {
public:
    explicit Program(const std::wstring& path)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + path + L"\"";
        if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &m_process))
            throw std::runtime_error("the program did not start");
    }
    // A program still running is ended, and waited for.
    ~Program()
    {
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(m_process.hProcess, 99);
            WaitForSingleObject(m_process.hProcess, static_cast<DWORD>(scaledMilliseconds(kStepDeadline)));
        }
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }

    // Its visible top-level window of the class `windowClass`, or null.
    HWND window(const wchar_t* windowClass) const
    {
        Search search{m_process.dwProcessId, windowClass, nullptr};
        EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // Waits for such a window; `found` is null when the wait gives up.
    ::testing::AssertionResult shows(const wchar_t* windowClass, HWND& found,
                                     std::chrono::milliseconds base = kStepDeadline) const
    {
        const std::string what = "a window of the class " + toUtf8(windowClass);
        return eventually(
            what, [&] { return (found = window(windowClass)) != nullptr; }, base);
    }

    // Waits for the program's end.
    ::testing::AssertionResult ends() const
    {
        return eventually("the program to end",
                          [this] { return WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0; });
    }

    // The exit code of the program that has ended.
    int exitCode() const
    {
        DWORD code = 0;
        GetExitCodeProcess(m_process.hProcess, &code);
        return static_cast<int>(code);
    }

private:
    struct Search {
        DWORD process;
        std::wstring_view windowClass;
        HWND found;
    };
    static BOOL CALLBACK findWindow(HWND window, LPARAM data)
    {
        auto& search = *reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (process == search.process && std::wstring_view(name) == search.windowClass && IsWindowVisible(window)) {
            search.found = window;
            return FALSE;
        }
        return TRUE;
    }
    PROCESS_INFORMATION m_process{};
};

// A left click at a point of `window`'s client area, as the user gives it, once
// the pointer is there. What it does is for the caller to wait for.
::testing::AssertionResult click(HWND window, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(window, &point);
    const ::testing::AssertionResult there = eventually("the pointer to reach its point", [&point] {
        SetCursorPos(point.x, point.y);
        POINT reached{};
        GetCursorPos(&reached);
        return reached.x == point.x && reached.y == point.y;
    });
    if (!there)
        return there;
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    if (SendInput(2, inputs, sizeof inputs[0]) != 2)
        return ::testing::AssertionFailure() << "SendInput refused the click";
    return ::testing::AssertionSuccess();
}

TEST(Program, ShowsItsWindowAsLaidOutAndClosesWithExitCode0)
{
    Program program(programPath());
    HWND main = nullptr;
    ASSERT_TRUE(program.shows(L"TForm1", main, kStartDeadline));
    EXPECT_EQ(toUtf8(windowText(main)), kWindowTitle);

    // A fixed frame with the system menu and the close box only.
    const LONG style = GetWindowLongW(main, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_EQ(GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
    // The client area, at its place on the screen.
    RECT client{};
    GetClientRect(main, &client);
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    EXPECT_EQ(client.right, 696);
    EXPECT_EQ(client.bottom, 335);
    EXPECT_EQ(origin.x, 467);
    EXPECT_EQ(origin.y, 196);

    // The task bar's entry is the owner window, titled after the executable.
    const HWND owner = GetWindow(main, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(windowText(owner), L"algebra-solver");
    EXPECT_TRUE(IsWindowVisible(owner));

    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.ends());
    EXPECT_EQ(program.exitCode(), 0);
}

TEST(Program, RenamedItTakesItsTitleFromTheNewNameAndCancelEndsItWithExitCode0)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring renamed = std::wstring(folder) + L"solver.exe";
    ASSERT_TRUE(CopyFileW(programPath().c_str(), renamed.c_str(), FALSE));
    {
        Program program(renamed);
        HWND main = nullptr;
        ASSERT_TRUE(program.shows(L"TForm1", main, kStartDeadline));
        EXPECT_EQ(toUtf8(windowText(main)), kWindowTitle);
        EXPECT_EQ(windowText(GetWindow(main, GW_OWNER)), L"solver");

        // «abc» for the linear equation's a, then the calculate button. The
        // window takes the system's input once it is the foreground window.
        ASSERT_TRUE(eventually("the main window in the foreground", [main] { return GetForegroundWindow() == main; }));
        ASSERT_TRUE(click(main, 40, 30));  // Label8
        HWND edit1 = nullptr;
        ASSERT_TRUE(eventually("the first field, shown", [main, &edit1] {
            edit1 = FindWindowExW(main, nullptr, L"Edit", nullptr);
            return edit1 && IsWindowVisible(edit1);
        }));
        SendMessageW(edit1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"abc"));
        ASSERT_TRUE(click(main, 300, 300));  // Button7

        HWND dialog = nullptr;
        ASSERT_TRUE(program.shows(L"#32770", dialog));
        EXPECT_EQ(windowText(dialog), L"solver");
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        ASSERT_TRUE(program.ends());
        EXPECT_EQ(program.exitCode(), 0);
    }
    DeleteFileW(renamed.c_str());
}

// A screen reader in another process holds the client area's object through
// COM's marshalling: every argument and answer crosses (a child id by value in
// a VARIANT, strings, four numbers out before a VARIANT in, another window's
// object out), and once the program has ended the object held answers an
// error from every call. Through it, it chooses a kind by a tile's default
// action, which leaves the focus on the push button, and reads its title; it
// presses the push button and reads the answer line.
TEST(Program, ScreenReadersInAnotherProcess)
{
    Program program(programPath());
    HWND main = nullptr;
    ASSERT_TRUE(program.shows(L"TForm1", main, kStartDeadline));
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* client = nullptr;
    const HRESULT result = AccessibleObjectFromWindow(main, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                      reinterpret_cast<void**>(&client));
    ASSERT_EQ(result, S_OK) << "AccessibleObjectFromWindow from another process";

    long count = 0;
    EXPECT_EQ(client->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, static_cast<long>(kReadingOrder.size()));

    // The first tile and the push button, by their child ids.
    const ControlId tile = kReadingOrder.front();
    BSTR name = nullptr;
    EXPECT_EQ(client->get_accName(childVariant(childIdOf(tile)), &name), S_OK);
    EXPECT_EQ(name ? toUtf8(name) : "", spokenCaption(control(captionOfTile(tile).value_or(tile)).caption));
    SysFreeString(name);
    VARIANT role;
    VariantInit(&role);
    EXPECT_EQ(client->get_accRole(childVariant(childIdOf(ControlId::Button7)), &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);

    long left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(client->accLocation(&left, &top, &width, &height, childVariant(childIdOf(tile))), S_OK);
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    const Rect& bounds = control(tile).bounds;
    EXPECT_EQ(std::vector<long>({left, top, width, height}),
              std::vector<long>({origin.x + bounds.left, origin.y + bounds.top, bounds.width, bounds.height}));

    // The push button is a window of its own, with its own object.
    IDispatch* button = nullptr;
    EXPECT_EQ(client->get_accChild(childVariant(childIdOf(ControlId::Button7)), &button), S_OK);
    ASSERT_NE(button, nullptr);
    button->Release();

    const KindChoice& quadratic = *choiceOf(Handler::Button3Click);
    EXPECT_EQ(client->accDoDefaultAction(childVariant(childIdOf(quadratic.tile))), S_OK);
    const LONG titleLine = childIdOf(kTitleLine);
    EXPECT_TRUE(eventually("the title line to read the kind's title", [client, titleLine, &quadratic] {
        return accessibleName(client, titleLine) == quadratic.title;
    }));
    VARIANT focus;
    VariantInit(&focus);
    EXPECT_EQ(client->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.lVal, childIdOf(kCalculateButton));

    // x^2 - 3x + 2 = 0; a field's child-window id is its place in the control table plus one.
    const wchar_t* const coefficients[] = {L"1", L"-3", L"2"};
    for (std::size_t row = 0; row < std::size(coefficients); ++row) {
        const HWND field = GetDlgItem(main, static_cast<int>(kEditBoxes[row]) + 1);
        ASSERT_NE(field, nullptr);
        SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(coefficients[row]));
    }
    EXPECT_EQ(client->accDoDefaultAction(childVariant(childIdOf(kCalculateButton))), S_OK);
    const LONG answerLine = childIdOf(kResultLine);
    EXPECT_TRUE(eventually("the answer line to read the roots",
                           [client, answerLine] { return accessibleName(client, answerLine) == "X1 = 2 X2 = 1"; }));

    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.ends());
    EXPECT_TRUE(FAILED(client->get_accChildCount(&count)));
    client->Release();
    CoUninitialize();
}

// UI Automation's client side, from uiautomationcore as a screen reader in
// another process uses it (the MinGW headers lack its declarations).
DECLARE_HANDLE(UiaNode);
DECLARE_HANDLE(UiaEvent);
struct UiaCondition {
    int type;  // ConditionType_True: 0
};
struct UiaCacheRequest {
    UiaCondition* viewCondition;
    int scope;  // TreeScope_Element: 1
    PROPERTYID* properties;
    int propertyCount;
    PATTERNID* patterns;
    int patternCount;
    int elementMode;  // AutomationElementMode_Full: 1
};
using UiaEventCallback = void(WINAPI*)(void* arguments, SAFEARRAY* requested, BSTR tree);
void WINAPI ignoreEvent(void*, SAFEARRAY*, BSTR) {}

struct AutomationClient {
    HRESULT(WINAPI* nodeFromHandle)(HWND, UiaNode*) = nullptr;
    HRESULT(WINAPI* getPropertyValue)(UiaNode, PROPERTYID, VARIANT*) = nullptr;
    HRESULT(WINAPI* navigate)(UiaNode, int, UiaCondition*, UiaCacheRequest*, SAFEARRAY**, BSTR*) = nullptr;
    HRESULT(WINAPI* nodeFromVariant)(VARIANT*, UiaNode*) = nullptr;
    BOOL(WINAPI* nodeRelease)(UiaNode) = nullptr;
    HRESULT(WINAPI* addEvent)
    (UiaNode, EVENTID, UiaEventCallback, int, PROPERTYID*, int, UiaCacheRequest*, UiaEvent*) = nullptr;
    HRESULT(WINAPI* removeEvent)(UiaEvent) = nullptr;

    AutomationClient()
    {
        const HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
        if (!library)
            return;
        load(nodeFromHandle, library, "UiaNodeFromHandle");
        load(getPropertyValue, library, "UiaGetPropertyValue");
        load(navigate, library, "UiaNavigate");
        load(nodeFromVariant, library, "UiaHUiaNodeFromVariant");
        load(nodeRelease, library, "UiaNodeRelease");
        load(addEvent, library, "UiaAddEvent");
        load(removeEvent, library, "UiaRemoveEvent");
    }
    template <typename Function>
    static void load(Function& function, HMODULE library, const char* name)
    {
        function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    }
    bool loaded() const
    {
        return nodeFromHandle && getPropertyValue && navigate && nodeFromVariant && nodeRelease && addEvent &&
               removeEvent;
    }

    std::string name(UiaNode node) const
    {
        VARIANT value;
        VariantInit(&value);
        if (getPropertyValue(node, 30005, &value) != S_OK || value.vt != VT_BSTR)  // UIA_NamePropertyId
            return {};
        std::string text = toUtf8(value.bstrVal ? value.bstrVal : L"");
        VariantClear(&value);
        return text;
    }
    // The element next to `node` in `direction` (NavigateDirection), or null.
    UiaNode next(UiaNode node, int direction, HRESULT& result) const
    {
        UiaCondition all{0};
        UiaCacheRequest request{&all, 1, nullptr, 0, nullptr, 0, 1};
        SAFEARRAY* data = nullptr;
        BSTR tree = nullptr;
        result = navigate(node, direction, &all, &request, &data, &tree);
        if (tree)
            SysFreeString(tree);
        if (result != S_OK || !data)
            return nullptr;
        UiaNode found = nullptr;
        LONG index[2] = {0, 0};
        VARIANT element;
        VariantInit(&element);
        if (SafeArrayGetElement(data, index, &element) == S_OK)
            nodeFromVariant(&element, &found);
        SafeArrayDestroy(data);
        return found;
    }
};

// What a screen reader in another process hears of the program through
// MSAA's WinEvents, each with the name that the object it names has when it
// comes: "focus: name", "name: name" (a name change), "live region: name"
// (a live region's change, which UI Automation raises to its clients as
// UIA_LiveRegionChangedEventId), and before the focus
// in another window, that window as screen readers read it: "window: name"
// and "text: name" for each of its static texts.
class WinEventListener {
public:
    explicit WinEventListener(HWND window)
    {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        s_listening = this;
        m_root = window;
        m_hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, hear, process, 0, WINEVENT_OUTOFCONTEXT);
    }
    ~WinEventListener()
    {
        if (m_hook)
            UnhookWinEvent(m_hook);
        s_listening = nullptr;
    }
    WinEventListener(const WinEventListener&) = delete;
    WinEventListener& operator=(const WinEventListener&) = delete;

    bool hooked() const { return m_hook != nullptr; }

    // What is heard while `step` runs and until the program has been quiet
    // for a moment.
    std::vector<std::string> during(const std::function<void()>& step)
    {
        pump();
        m_heard.clear();
        step();
        pump();
        return std::exchange(m_heard, {});
    }

private:
    // Takes the events as they come until none has come for a tenth of a
    // second (stretched as every wait is).
    void pump()
    {
        auto quietSince = std::chrono::steady_clock::now();
        std::size_t count = m_heard.size();
        pollUntil(
            [&] {
                MSG message;
                while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageW(&message);
                if (m_heard.size() != count) {
                    count = m_heard.size();
                    quietSince = std::chrono::steady_clock::now();
                }
                return std::chrono::steady_clock::now() - quietSince >=
                       ::algebra::test::scaled(std::chrono::milliseconds(100));
            },
            kStepDeadline);
    }

    static void CALLBACK hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
    {
        const char* what = event == EVENT_OBJECT_FOCUS               ? "focus: "
                           : event == EVENT_OBJECT_NAMECHANGE        ? "name: "
                           : event == EVENT_OBJECT_LIVEREGIONCHANGED ? "live region: "
                                                                     : nullptr;
        if (!what || !s_listening)
            return;
        // The focus come into another window: that window is read first, its
        // name and its texts, as screen readers read a dialog.
        if (const HWND root = GetAncestor(window, GA_ROOT);
            event == EVENT_OBJECT_FOCUS && root != s_listening->m_root) {
            s_listening->m_root = root;
            s_listening->m_heard.push_back("window: " + clientName(root));
            EnumChildWindows(root, hearText, 0);
        }
        IAccessible* accessible = nullptr;
        VARIANT id;
        VariantInit(&id);
        std::string name = "(no object)";
        if (AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                      &id) == S_OK) {
            name = accessibleName(accessible, id.vt == VT_I4 ? id.lVal : CHILDID_SELF);
            accessible->Release();
        }
        s_listening->m_heard.push_back(what + name);
    }
    static std::string clientName(HWND window)
    {
        IAccessible* accessible = nullptr;
        if (AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                       reinterpret_cast<void**>(&accessible)) != S_OK)
            return "(no object)";
        std::string name = accessibleName(accessible, CHILDID_SELF);
        accessible->Release();
        return name;
    }
    static BOOL CALLBACK hearText(HWND child, LPARAM)
    {
        wchar_t windowClass[16] = {};
        GetClassNameW(child, windowClass, 16);
        if (std::wstring_view(windowClass) == L"Static" && IsWindowVisible(child)) {
            if (std::string text = clientName(child); !text.empty())
                s_listening->m_heard.push_back("text: " + text);
        }
        return TRUE;
    }

    static inline WinEventListener* s_listening = nullptr;
    HWND m_root = nullptr;  // of the last focus heard
    HWINEVENTHOOK m_hook = nullptr;
    std::vector<std::string> m_heard;
};

// Keys as the user presses them, to the foreground window.
void press(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (const bool up : {false, true}) {
        for (const WORD key : keys) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            inputs.push_back(input);
        }
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void typeText(std::wstring_view text)
{
    std::vector<INPUT> inputs;
    for (const wchar_t unit : text) {
        for (const bool up : {false, true})
            inputs.push_back(unicodeInput(unit, up));
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The pupil's keyboard path, heard by a screen reader in another process: a
// tile chosen by the screen reader's own action, Tab through the fields with
// the coefficients typed, the calculate button pressed, pressed again, a
// coefficient that is no number and the failure dialog's OK.
TEST(Program, AScreenReaderInAnotherProcessHearsEachStep)
{
    Program program(programPath());
    HWND main = nullptr;
    ASSERT_TRUE(program.shows(L"TForm1", main, kStartDeadline));
    ASSERT_TRUE(eventually("the main window in the foreground", [main] { return GetForegroundWindow() == main; }));
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    WinEventListener listener(main);
    ASSERT_TRUE(listener.hooked());
    IAccessible* client = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(main, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&client)),
              S_OK);
    const std::string button = withoutAccessKeyMarks(control(kCalculateButton).caption);
    const auto count = [](const std::vector<std::string>& heard, std::string_view start) {
        return std::count_if(heard.begin(), heard.end(),
                             [start](const std::string& e) { return e.starts_with(start); });
    };

    // Wine hands over the events of one step last first: a step of several
    // events is checked by what it holds.
    const KindChoice& quadratic = *choiceOf(Handler::Button3Click);
    const std::vector<std::string> chosen =
        listener.during([&] { client->accDoDefaultAction(childVariant(childIdOf(quadratic.tile))); });
    EXPECT_EQ(count(chosen, "name: " + std::string(quadratic.title)), 1) << ::testing::PrintToString(chosen);
    EXPECT_EQ(count(chosen, "live region"), 1) << ::testing::PrintToString(chosen);
    EXPECT_EQ(count(chosen, "live region: " + std::string(quadratic.title)), 1);
    EXPECT_EQ(count(chosen, "focus"), 0) << "the tile took the focus";

    EXPECT_EQ(listener.during([&] { press({VK_TAB}); }),
              std::vector<std::string>{"focus: " + std::string(quadratic.prompts[0])});
    const wchar_t* const coefficients[] = {L"1", L"-3", L"2"};
    for (std::size_t row = 0; row < std::size(coefficients); ++row) {
        const std::string next = row + 1 < quadratic.prompts.size() ? std::string(quadratic.prompts[row + 1]) : button;
        EXPECT_EQ(listener.during([&] {
            typeText(coefficients[row]);
            press({VK_TAB});
        }),
                  std::vector<std::string>{"focus: " + next});
    }
    // Every press that sets the answer is heard once, the same text again too.
    for (int time = 0; time < 2; ++time) {
        std::vector<std::string> answer = listener.during([&] { press({VK_SPACE}); });
        std::sort(answer.begin(), answer.end());
        EXPECT_EQ(answer, (std::vector<std::string>{"live region: X1 = 2 X2 = 1", "name: X1 = 2 X2 = 1"}));
    }

    // The failure dialog: its caption, its message, then the focused button,
    // once each, and nothing of the window.
    SendMessageW(GetDlgItem(main, static_cast<int>(ControlId::Edit1) + 1), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"abc"));
    const std::vector<std::string> dialog = listener.during([&] { press({VK_SPACE}); });
    ASSERT_EQ(dialog.size(), 3u) << ::testing::PrintToString(dialog);
    EXPECT_EQ(dialog[0], "window: algebra-solver");
    EXPECT_TRUE(dialog[1].starts_with("text: ") && dialog[1].find("abc") != std::string::npos &&
                dialog[1].find("is an invalid float") != std::string::npos)
        << dialog[1];
    EXPECT_EQ(dialog[2], "focus: OK");

    // OK: the focus back on the push button, and nothing of the window read
    // again.
    const std::vector<std::string> back = listener.during([&] { press({VK_RETURN}); });
    EXPECT_EQ(count(back, "focus: " + button), 1) << ::testing::PrintToString(back);
    EXPECT_EQ(count(back, "name") + count(back, "live region"), 0) << ::testing::PrintToString(back);

    client->Release();
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.ends());
    CoUninitialize();
}

// The answer line's element as UI Automation's MSAA proxy takes it in a
// screen reader's process: IAccessibleEx through the client area's
// IServiceProvider, with its LiveSetting; S_FALSE when the extension does not
// cross processes.
HRESULT liveSettingOfAnswerLine(IAccessible* client, LONG& setting)
{
    IServiceProvider* services = nullptr;
    HRESULT result = client->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&services));
    if (result != S_OK)
        return result;
    IAccessibleEx* root = nullptr;
    result = services->QueryService(__uuidof(IAccessibleEx), __uuidof(IAccessibleEx), reinterpret_cast<void**>(&root));
    services->Release();
    if (result == E_NOINTERFACE)
        return S_FALSE;
    if (result != S_OK)
        return result;
    IAccessibleEx* line = nullptr;
    result = root->GetObjectForChild(childIdOf(kResultLine), &line);
    root->Release();
    if (result != S_OK)
        return result;
    IRawElementProviderSimple* element = nullptr;
    result = line->QueryInterface(__uuidof(IRawElementProviderSimple), reinterpret_cast<void**>(&element));
    line->Release();
    if (result != S_OK)
        return result;
    VARIANT value;
    VariantInit(&value);
    result = element->GetPropertyValue(kLiveSettingProperty, &value);
    element->Release();
    setting = value.vt == VT_I4 ? value.lVal : -1;
    return result;
}

// A UI Automation client in another process, as Narrator is, both ways it
// meets the window: through the MSAA proxy, which finds the answer line a
// polite live region through IAccessibleEx; and through its own tree, the
// window's element under its title, its children with the two polite live
// regions (the title and answer lines) among them, and a handler of their
// changes. What wine cannot do is skipped, and said.
TEST(Program, UiAutomationClientsInAnotherProcess)
{
    const AutomationClient automation;
    ASSERT_TRUE(automation.loaded()) << "uiautomationcore lacks its client functions";
    Program program(programPath());
    HWND main = nullptr;
    ASSERT_TRUE(program.shows(L"TForm1", main, kStartDeadline));
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::string unshown;

    IAccessible* client = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(main, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                     reinterpret_cast<void**>(&client));
    if (found != S_OK) {
        unshown += " AccessibleObjectFromWindow answers an error;";
    } else {
        LONG setting = -1;
        const HRESULT result = liveSettingOfAnswerLine(client, setting);
        if (result == S_FALSE) {
            unshown += " IAccessibleEx does not cross processes (wine registers no proxy for it);";
        } else {
            EXPECT_EQ(result, S_OK);
            EXPECT_EQ(setting, kPolite);
        }
        client->Release();
    }

    UiaNode window = nullptr;
    const HRESULT node = automation.nodeFromHandle(main, &window);
    if (node == E_NOTIMPL) {
        unshown += " UiaNodeFromHandle answers E_NOTIMPL (wine's uiautomationcore has neither the MSAA proxy nor "
                   "the base window provider, and its UiaAddEvent answers E_NOTIMPL);";
    } else {
        ASSERT_EQ(node, S_OK);
        EXPECT_EQ(automation.name(window), kWindowTitle);
        std::vector<std::string> names;
        int polite = 0;
        HRESULT result = S_OK;
        for (UiaNode child = automation.next(window, 3, result); child;) {  // NavigateDirection_FirstChild
            names.push_back(automation.name(child));
            VARIANT setting;
            VariantInit(&setting);
            if (automation.getPropertyValue(child, kLiveSettingProperty, &setting) == S_OK && setting.vt == VT_I4 &&
                setting.lVal == kPolite)
                ++polite;
            const UiaNode sibling = automation.next(child, 1, result);  // NavigateDirection_NextSibling
            automation.nodeRelease(child);
            child = sibling;
        }
        EXPECT_NE(std::find(names.begin(), names.end(), withoutAccessKeyMarks(control(kCalculateButton).caption)),
                  names.end());
        EXPECT_EQ(polite, 2);

        UiaEvent handler = nullptr;
        UiaCondition all{0};
        UiaCacheRequest request{&all, 1, nullptr, 0, nullptr, 0, 1};
        constexpr int kDescendants = 4;  // TreeScope_Descendants
        EXPECT_EQ(automation.addEvent(window, kLiveRegionChangedEvent, ignoreEvent, kDescendants, nullptr, 0, &request,
                                      &handler),
                  S_OK);
        if (handler)
            automation.removeEvent(handler);
        automation.nodeRelease(window);
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    CoUninitialize();
    if (!unshown.empty())
        GTEST_SKIP() << "wine cannot show:" << unshown << " the live regions' events are heard through MSAA";
}

// The icon group MAINICON with its six images, the manifest's two requests and
// the version information, as the system reads them from the file.
TEST(Program, CarriesItsIconManifestAndVersion)
{
    const HMODULE file = LoadLibraryExW(programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(file, nullptr);

    const HRSRC group = FindResourceW(file, L"MAINICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
#pragma pack(push, 2)
    struct GroupEntry {
        BYTE width, height, colours, reserved;
        WORD planes, bitsPerPixel;
        DWORD bytes;
        WORD id;
    };
    struct GroupHeader {
        WORD reserved, type, count;
        GroupEntry entries[1];
    };
#pragma pack(pop)
    const auto* header = static_cast<const GroupHeader*>(LockResource(LoadResource(file, group)));
    ASSERT_EQ(header->count, 6);
    std::vector<int> sizes;
    for (int i = 0; i < header->count; ++i) {
        const GroupEntry& entry = header->entries[i];
        sizes.push_back(entry.width == 0 ? 256 : entry.width);
        EXPECT_EQ(entry.bitsPerPixel, 32);
        if (entry.width == 0) {
            // The 256-pixel image is stored as PNG.
            const HRSRC image = FindResourceW(file, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3));  // RT_ICON
            ASSERT_NE(image, nullptr);
            const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(file, image)));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 1, 3), "PNG");
        }
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64, 128, 256}));

    const HRSRC manifest = FindResourceW(file, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_NE(manifest, nullptr);
    const std::string text(static_cast<const char*>(LockResource(LoadResource(file, manifest))),
                           SizeofResource(file, manifest));
    EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(text.find("level=\"asInvoker\" uiAccess=\"false\""), std::string::npos);
    EXPECT_EQ(text.find("dpiAware"), std::string::npos);
    FreeLibrary(file);

    DWORD ignored = 0;
    std::vector<char> version(GetFileVersionInfoSizeW(programPath().c_str(), &ignored));
    ASSERT_FALSE(version.empty());
    ASSERT_TRUE(GetFileVersionInfoW(programPath().c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
    wchar_t* description = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(version.data(), L"\\StringFileInfo\\041904B0\\FileDescription",
                               reinterpret_cast<void**>(&description), &length));
    EXPECT_EQ(toUtf8(description), kWindowTitle);
}

}  // namespace
}  // namespace algebra::win32::test
