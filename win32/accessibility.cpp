#include "win32/accessibility.h"

#include <string>

#include "calc/problem_kinds.h"
#include "win32/application.h"
#include "win32/main_window.h"
#include "win32/wide_text.h"
#include "window/captions.h"
#include "window/controls.h"

namespace algebra::win32 {

namespace {

constexpr std::size_t kSelf = static_cast<std::size_t>(-1);
constexpr std::size_t kInvalid = static_cast<std::size_t>(-2);

// The few functions of the accessibility libraries, loaded on first use.
struct AccessibilityLibraries {
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&AccessibleObjectFromWindow) accessibleObjectFromWindow = nullptr;
    decltype(&SysAllocString) sysAllocString = nullptr;

    // cppcheck takes the three pointers of unknown types for one value.
    // cppcheck-suppress knownConditionTrueFalse
    bool loaded() const { return lresultFromObject && accessibleObjectFromWindow && sysAllocString; }
};

template <typename Function>
void load(Function& function, HMODULE module, const char* name)
{
    if (module)
        function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const AccessibilityLibraries& libraries()
{
    static const AccessibilityLibraries loaded = [] {
        AccessibilityLibraries functions;
        const HMODULE ole = LoadLibraryW(L"ole32.dll");
        const HMODULE oleAutomation = LoadLibraryW(L"oleaut32.dll");
        const HMODULE accessibility = LoadLibraryW(L"oleacc.dll");
        // The objects are handed over through COM marshalling, which needs COM
        // on this thread; it stays initialised for the life of the process.
        using CoInitializeExFunction = HRESULT(WINAPI*)(void*, DWORD);
        CoInitializeExFunction initialize = nullptr;
        load(initialize, ole, "CoInitializeEx");
        if (initialize)
            initialize(nullptr, COINIT_APARTMENTTHREADED);
        load(functions.lresultFromObject, accessibility, "LresultFromObject");
        load(functions.accessibleObjectFromWindow, accessibility, "AccessibleObjectFromWindow");
        load(functions.sysAllocString, oleAutomation, "SysAllocString");
        return functions;
    }();
    return loaded;
}

// Runs the body of a COM method: nothing may unwind into the caller.
template <typename Body>
HRESULT safely(Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT returnText(std::wstring_view text, BSTR* result)
{
    if (!result)
        return E_INVALIDARG;
    *result = nullptr;
    if (text.empty())
        return S_FALSE;
    const std::wstring terminated(text);
    *result = libraries().sysAllocString(terminated.c_str());
    return *result ? S_OK : E_OUTOFMEMORY;
}

void setInteger(VARIANT* variant, LONG value)
{
    variant->vt = VT_I4;
    variant->lVal = value;
}

// The label lying over a tile: the caption a screen reader reads for it.
std::string_view captionLabelOf(std::string_view tile)
{
    for (const ProblemKind& kind : kProblemKinds) {
        if (kind.tile == tile)
            return kind.caption;
    }
    return {};
}

}  // namespace

ClientAccessible* ClientAccessible::create(TForm1& form)
{
    if (!libraries().loaded())
        return nullptr;
    return new ClientAccessible(form);
}

ClientAccessible::ClientAccessible(TForm1& form) : m_form(&form), m_window(form.handle()) {}

void ClientAccessible::disconnect()
{
    m_form = nullptr;
    Release();
}

void ClientAccessible::nameChanged(std::size_t index)
{
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_window, OBJID_CLIENT, childId(index));
}

void ClientAccessible::stateChanged(std::size_t index)
{
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_window, OBJID_CLIENT, childId(index));
}

std::size_t ClientAccessible::indexOf(const VARIANT& child) const
{
    if (child.vt != VT_I4)
        return kInvalid;
    if (child.lVal == CHILDID_SELF)
        return kSelf;
    if (child.lVal < 1 || child.lVal > static_cast<LONG>(kControls.size()))
        return kInvalid;
    return static_cast<std::size_t>(child.lVal - 1);
}

HRESULT ClientAccessible::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ClientAccessible::AddRef()
{
    return ++m_references;
}

ULONG ClientAccessible::Release()
{
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT ClientAccessible::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT ClientAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT ClientAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT ClientAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

HRESULT ClientAccessible::get_accParent(IDispatch** parent)
{
    if (!m_form)
        return RPC_E_DISCONNECTED;
    return libraries().accessibleObjectFromWindow(m_window, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                                  reinterpret_cast<void**>(parent));
}

HRESULT ClientAccessible::get_accChildCount(long* count)
{
    if (!m_form)
        return RPC_E_DISCONNECTED;
    if (!count)
        return E_INVALIDARG;
    *count = static_cast<long>(kControls.size());
    return S_OK;
}

HRESULT ClientAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    if (!m_form)
        return RPC_E_DISCONNECTED;
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    const std::size_t index = indexOf(child);
    if (index == kInvalid || index == kSelf)
        return E_INVALIDARG;
    // The edit boxes and the push button are windows with objects of their own;
    // the labels and tiles are simple elements of this one.
    if (const HWND window = m_form->controlWindow(kControls[index].name)) {
        return libraries().accessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                                      reinterpret_cast<void**>(object));
    }
    return S_FALSE;
}

HRESULT ClientAccessible::get_accName(VARIANT child, BSTR* name)
{
    return safely([&] {
        if (!m_form)
            return RPC_E_DISCONNECTED;
        const std::size_t index = indexOf(child);
        if (index == kInvalid)
            return E_INVALIDARG;
        if (index == kSelf)
            return returnText(toWide(kWindowTitle), name);
        const Control& control = kControls[index];
        switch (control.kind) {
        case ControlKind::SpeedButton:
            return returnText(toWide(spokenCaption(m_form->caption(captionLabelOf(control.name)))), name);
        case ControlKind::Label:
            return returnText(toWide(spokenCaption(m_form->captionAt(index))), name);
        case ControlKind::EditBox: {
            // Named by its prompt: Edit<n> by Label<n>.
            const std::size_t row = static_cast<std::size_t>(control.tabOrder);
            return returnText(toWide(spokenCaption(m_form->caption(kPrompts[row]))), name);
        }
        case ControlKind::PushButton:
            return returnText(toWide(withoutAccessKeyMarks(control.caption)), name);
        }
        return S_FALSE;
    });
}

HRESULT ClientAccessible::get_accValue(VARIANT child, BSTR* value)
{
    return safely([&] {
        if (!m_form)
            return RPC_E_DISCONNECTED;
        const std::size_t index = indexOf(child);
        if (index == kInvalid)
            return E_INVALIDARG;
        if (index != kSelf && kControls[index].kind == ControlKind::EditBox)
            return returnText(toWide(m_form->text(kControls[index].name)), value);
        if (value)
            *value = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    });
}

HRESULT ClientAccessible::get_accDescription(VARIANT, BSTR* description)
{
    if (description)
        *description = nullptr;
    return m_form ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT ClientAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    if (!m_form)
        return RPC_E_DISCONNECTED;
    const std::size_t index = indexOf(child);
    if (index == kInvalid || !role)
        return E_INVALIDARG;
    LONG value = ROLE_SYSTEM_CLIENT;
    if (index != kSelf) {
        switch (kControls[index].kind) {
        case ControlKind::SpeedButton:
        case ControlKind::PushButton:
            value = ROLE_SYSTEM_PUSHBUTTON;
            break;
        case ControlKind::Label:
            value = ROLE_SYSTEM_STATICTEXT;
            break;
        case ControlKind::EditBox:
            value = ROLE_SYSTEM_TEXT;
            break;
        }
    }
    setInteger(role, value);
    return S_OK;
}

HRESULT ClientAccessible::get_accState(VARIANT child, VARIANT* state)
{
    if (!m_form)
        return RPC_E_DISCONNECTED;
    const std::size_t index = indexOf(child);
    if (index == kInvalid || !state)
        return E_INVALIDARG;
    LONG value = 0;
    if (index == kSelf) {
        value = STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == m_window)
            value |= STATE_SYSTEM_FOCUSED;
    } else {
        const Control& control = kControls[index];
        if (!m_form->shownAt(index))
            value |= STATE_SYSTEM_INVISIBLE;
        switch (control.kind) {
        case ControlKind::SpeedButton:
            if (m_form->face(control.name) == TileFace::Pressed)
                value |= STATE_SYSTEM_PRESSED;
            else if (m_form->face(control.name) == TileFace::Highlighted)
                value |= STATE_SYSTEM_HOTTRACKED;
            break;
        case ControlKind::Label:
            value |= STATE_SYSTEM_READONLY;
            break;
        case ControlKind::EditBox:
        case ControlKind::PushButton:
            value |= STATE_SYSTEM_FOCUSABLE;
            if (m_form->focusedControl() == control.name)
                value |= STATE_SYSTEM_FOCUSED;
            if (control.kind == ControlKind::PushButton && m_form->defaultLook())
                value |= STATE_SYSTEM_DEFAULT;
            break;
        }
    }
    setInteger(state, value);
    return S_OK;
}

HRESULT ClientAccessible::get_accHelp(VARIANT, BSTR* help)
{
    if (help)
        *help = nullptr;
    return m_form ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT ClientAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic)
{
    if (file)
        *file = nullptr;
    if (topic)
        *topic = -1;
    return m_form ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT ClientAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut)
{
    if (shortcut)
        *shortcut = nullptr;
    return m_form ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT ClientAccessible::get_accFocus(VARIANT* child)
{
    if (!m_form)
        return RPC_E_DISCONNECTED;
    if (!child)
        return E_INVALIDARG;
    const HWND focus = GetFocus();
    if (focus == m_window) {
        setInteger(child, CHILDID_SELF);
        return S_OK;
    }
    const std::optional<std::size_t> index = controlIndex(m_form->focusedControl());
    if (!index) {
        child->vt = VT_EMPTY;
        return S_FALSE;
    }
    setInteger(child, childId(*index));
    return S_OK;
}

HRESULT ClientAccessible::get_accSelection(VARIANT* children)
{
    if (children)
        children->vt = VT_EMPTY;
    return m_form ? S_FALSE : RPC_E_DISCONNECTED;
}

HRESULT ClientAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return safely([&] {
        if (!m_form)
            return RPC_E_DISCONNECTED;
        const std::size_t index = indexOf(child);
        if (index == kInvalid)
            return E_INVALIDARG;
        if (index != kSelf && !kControls[index].onClick.empty()) {
            const bool button = kControls[index].kind != ControlKind::Label;
            return returnText(button ? L"Press" : L"Click", action);
        }
        if (action)
            *action = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    });
}

HRESULT ClientAccessible::accSelect(long, VARIANT)
{
    return m_form ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT ClientAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (!m_form)
        return RPC_E_DISCONNECTED;
    const std::size_t index = indexOf(child);
    if (index == kInvalid || !left || !top || !width || !height)
        return E_INVALIDARG;
    RECT bounds;
    if (index == kSelf) {
        GetClientRect(m_window, &bounds);
    } else {
        const Rect& place = m_form->boundsAt(index);
        bounds = {place.left, place.top, place.left + place.width, place.top + place.height};
    }
    MapWindowPoints(m_window, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
    *left = bounds.left;
    *top = bounds.top;
    *width = bounds.right - bounds.left;
    *height = bounds.bottom - bounds.top;
    return S_OK;
}

HRESULT ClientAccessible::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (!m_form)
        return RPC_E_DISCONNECTED;
    const std::size_t index = indexOf(start);
    if (index == kInvalid || !end)
        return E_INVALIDARG;
    end->vt = VT_EMPTY;
    const LONG count = static_cast<LONG>(kControls.size());
    LONG target = 0;
    if (index == kSelf && direction == NAVDIR_FIRSTCHILD)
        target = 1;
    else if (index == kSelf && direction == NAVDIR_LASTCHILD)
        target = count;
    else if (index != kSelf && direction == NAVDIR_NEXT)
        target = childId(index) + 1;
    else if (index != kSelf && direction == NAVDIR_PREVIOUS)
        target = childId(index) - 1;
    else
        return index == kSelf ? DISP_E_MEMBERNOTFOUND : S_FALSE;
    if (target < 1 || target > count)
        return S_FALSE;
    setInteger(end, target);
    return S_OK;
}

HRESULT ClientAccessible::accHitTest(long x, long y, VARIANT* child)
{
    if (!m_form)
        return RPC_E_DISCONNECTED;
    if (!child)
        return E_INVALIDARG;
    POINT point{x, y};
    ScreenToClient(m_window, &point);
    RECT client;
    GetClientRect(m_window, &client);
    if (!PtInRect(&client, point)) {
        child->vt = VT_EMPTY;
        return S_FALSE;
    }
    const std::optional<std::size_t> index = controlIndex(m_form->controlAt(point.x, point.y));
    setInteger(child, index ? childId(*index) : CHILDID_SELF);
    return S_OK;
}

HRESULT ClientAccessible::accDoDefaultAction(VARIANT child)
{
    if (!m_form)
        return RPC_E_DISCONNECTED;
    const std::size_t index = indexOf(child);
    if (index == kInvalid || index == kSelf || kControls[index].onClick.empty())
        return index == kInvalid ? E_INVALIDARG : DISP_E_MEMBERNOTFOUND;
    if (const HWND window = m_form->controlWindow(kControls[index].name)) {
        PostMessageW(window, BM_CLICK, 0, 0);
        return S_OK;
    }
    // A handler's failure goes to the failure handler, as from a click.
    TForm1& form = *m_form;
    guarded(form.application(), [&] {
        form.clickWindowless(index);
        return LRESULT{0};
    });
    return S_OK;
}

HRESULT ClientAccessible::put_accName(VARIANT, BSTR)
{
    return m_form ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT ClientAccessible::put_accValue(VARIANT, BSTR)
{
    return m_form ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

namespace {

// One control of the client area as an object of its own, for a native
// control's WM_GETOBJECT: the client area's child element as the object itself.
class ControlAccessible final : public IAccessible {
public:
    ControlAccessible(ClientAccessible* client, std::size_t index) : m_client(client), m_index(index)
    {
        m_client->AddRef();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0) {
            m_client->Release();
            delete this;
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return m_client->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        return m_client->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        if (!count)
            return E_INVALIDARG;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** object) override
    {
        if (object)
            *object = nullptr;
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        return isSelf(child) ? m_client->get_accName(self(), name) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return isSelf(child) ? m_client->get_accValue(self(), value) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return isSelf(child) ? m_client->get_accDescription(self(), description) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        return isSelf(child) ? m_client->get_accRole(self(), role) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return isSelf(child) ? m_client->get_accState(self(), state) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return isSelf(child) ? m_client->get_accHelp(self(), help) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return isSelf(child) ? m_client->get_accHelpTopic(file, self(), topic) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return isSelf(child) ? m_client->get_accKeyboardShortcut(self(), shortcut) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override
    {
        if (!child)
            return E_INVALIDARG;
        VARIANT focus;
        focus.vt = VT_EMPTY;
        const HRESULT result = m_client->get_accFocus(&focus);
        if (result == S_OK && focus.vt == VT_I4 && focus.lVal == ClientAccessible::childId(m_index)) {
            setInteger(child, CHILDID_SELF);
            return S_OK;
        }
        child->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return m_client->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return isSelf(child) ? m_client->get_accDefaultAction(self(), action) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return isSelf(child) ? m_client->accSelect(flags, self()) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        return isSelf(child) ? m_client->accLocation(left, top, width, height, self()) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override
    {
        if (end)
            end->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        if (!child)
            return E_INVALIDARG;
        VARIANT hit;
        hit.vt = VT_EMPTY;
        const HRESULT result = m_client->accHitTest(x, y, &hit);
        if (result == S_OK && hit.vt == VT_I4 && hit.lVal == ClientAccessible::childId(m_index)) {
            setInteger(child, CHILDID_SELF);
            return S_OK;
        }
        child->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return isSelf(child) ? m_client->accDoDefaultAction(self()) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

private:
    ~ControlAccessible() = default;

    static bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
    VARIANT self() const
    {
        VARIANT child;
        setInteger(&child, ClientAccessible::childId(m_index));
        return child;
    }

    ClientAccessible* m_client;
    std::size_t m_index;
    std::atomic<ULONG> m_references{1};
};

}  // namespace

IAccessible* ClientAccessible::controlObject(std::size_t index)
{
    return new ControlAccessible(this, index);
}

LRESULT answerWithObject(IAccessible* object, WPARAM wParam)
{
    if (!object)
        return 0;
    const LRESULT result = libraries().lresultFromObject(IID_IAccessible, wParam, object);
    object->Release();
    return result;
}

}  // namespace algebra::win32
