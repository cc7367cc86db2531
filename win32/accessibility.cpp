#include "win32/accessibility.h"

#include <servprov.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "win32/application.h"
#include "win32/main_window.h"
#include "win32/wide_text.h"
#include "window/captions.h"
#include "window/screen_reader.h"

namespace algebra::win32 {

namespace {

// The few functions of the accessibility libraries, loaded on first use.
struct AccessibilityLibraries {
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&AccessibleObjectFromWindow) accessibleObjectFromWindow = nullptr;
    decltype(&SysAllocString) sysAllocString = nullptr;
    decltype(&SafeArrayCreateVector) safeArrayCreateVector = nullptr;
    decltype(&SafeArrayPutElement) safeArrayPutElement = nullptr;

    bool loaded() const
    {
        // cppcheck takes the pointers of unknown types for one value.
        // cppcheck-suppress knownConditionTrueFalse
        return lresultFromObject && accessibleObjectFromWindow && sysAllocString && safeArrayCreateVector &&
               safeArrayPutElement;
    }

    // The three, each failing as its function does when the library is missing.
    LRESULT resultFromObject(REFIID iid, WPARAM wParam, IUnknown* object) const
    {
        return lresultFromObject ? lresultFromObject(iid, wParam, object) : 0;
    }
    HRESULT objectFromWindow(HWND window, REFIID iid, void** object) const
    {
        return accessibleObjectFromWindow
                   ? accessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), iid, object)
                   : E_FAIL;
    }
    BSTR allocString(const wchar_t* text) const { return sysAllocString ? sysAllocString(text) : nullptr; }
    // A runtime id: a vector of 32-bit integers.
    SAFEARRAY* integers(std::span<LONG> values) const
    {
        SAFEARRAY* const array = safeArrayCreateVector ? safeArrayCreateVector(VT_I4, 0, values.size()) : nullptr;
        if (!array || !safeArrayPutElement)
            return array;
        for (LONG index = 0; index < static_cast<LONG>(values.size()); ++index)
            safeArrayPutElement(array, &index, &values[static_cast<std::size_t>(index)]);
        return array;
    }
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
        load(functions.safeArrayCreateVector, oleAutomation, "SafeArrayCreateVector");
        load(functions.safeArrayPutElement, oleAutomation, "SafeArrayPutElement");
        return functions;
    }();
    return loaded;
}

constexpr LONG kAppendRuntimeId = 3;                                        // UiaAppendRuntimeId
constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);  // UIA_E_ELEMENTNOTAVAILABLE

// The controls that the client area's object shows as its children, in the
// order a screen reader reads them: all but the tiles' captions.
constexpr const auto& kChildren = kReadingOrder;

// A child id that names no element of the object asked. Raised by the one
// function that resolves child ids, and answered E_INVALIDARG by the guard.
struct NoSuchChild {};

// What a child id names: the object itself when it is the client area's, or
// one of the controls.
struct Element {
    std::optional<ControlId> control;  // none: the client area
};

void clear(VARIANT* variant)
{
    variant->vt = VT_EMPTY;
}
void clear(long* number)
{
    *number = 0;
}
template <typename T>
void clear(T** pointer)
{
    *pointer = nullptr;
}

void setInteger(VARIANT* variant, LONG value)
{
    variant->vt = VT_I4;
    variant->lVal = value;
}

HRESULT returnText(std::string_view text, BSTR* result)
{
    if (text.empty())
        return S_FALSE;
    *result = libraries().allocString(toWide(text).c_str());
    return *result ? S_OK : E_OUTOFMEMORY;
}

// What a screen reader reads for a control.
std::string nameOf(const TForm1& form, ControlId id)
{
    const Control& c = control(id);
    switch (c.kind) {
    case ControlKind::SpeedButton:
        return spokenCaption(form.caption(captionOfTile(id).value_or(id)));
    case ControlKind::Label:
        return spokenCaption(form.caption(id));
    case ControlKind::EditBox:
        return spokenCaption(form.caption(promptOfField(id).value_or(id)));
    case ControlKind::PushButton:
        return withoutAccessKeyMarks(c.caption);
    }
    return {};
}

LONG roleOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::SpeedButton:
    case ControlKind::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case ControlKind::Label:
        return ROLE_SYSTEM_STATICTEXT;
    case ControlKind::EditBox:
        return ROLE_SYSTEM_TEXT;
    }
    return ROLE_SYSTEM_CLIENT;
}

LONG stateOf(TForm1& form, ControlId id)
{
    const Control& c = control(id);
    LONG state = form.shown(id) ? 0 : STATE_SYSTEM_INVISIBLE;
    switch (c.kind) {
    case ControlKind::SpeedButton:
        if (form.face(id) == TileFace::Pressed)
            state |= STATE_SYSTEM_PRESSED;
        else if (form.face(id) == TileFace::Highlighted)
            state |= STATE_SYSTEM_HOTTRACKED;
        break;
    case ControlKind::Label:
        state |= STATE_SYSTEM_READONLY;
        break;
    case ControlKind::EditBox:
    case ControlKind::PushButton:
        state |= STATE_SYSTEM_FOCUSABLE;
        if (form.focusedControl() == id)
            state |= STATE_SYSTEM_FOCUSED;
        if (c.kind == ControlKind::PushButton && form.defaultLook())
            state |= STATE_SYSTEM_DEFAULT;
        break;
    }
    return state;
}

// A COM object's count of references, one at its making; the last Release
// deletes the object.
class References {
public:
    ULONG add() { return ++m_count; }
    template <typename Object>
    ULONG release(Object* object)
    {
        const ULONG left = --m_count;
        if (left == 0)
            delete object;
        return left;
    }

private:
    std::atomic<ULONG> m_count{1};
};

// The default action of a control with a handler, as a screen reader asks for
// it: the push button is clicked as by the system, a label or tile runs its
// click; both once the screen reader's call has returned, and neither takes
// the focus.
void activate(TForm1& form, ControlId id)
{
    if (const HWND window = form.controlWindow(id))
        PostMessageW(window, BM_CLICK, 0, 0);
    else
        form.postClick(id);
}

// IUnknown and IDispatch (which screen readers do not use beyond the vtable)
// for every accessible object, IServiceProvider for UI Automation's
// IAccessibleEx, and each IAccessible entry written once: the
// client area's object and an edit box's own differ only in what their child
// ids name, their children and their parent.
class AccessibleObject : public IAccessible, public IServiceProvider {
public:
    AccessibleObject() = default;
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) final
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        if (iid == IID_IServiceProvider) {
            *object = static_cast<IServiceProvider*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    // IServiceProvider: UI Automation's MSAA proxy asks for IAccessibleEx.
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID iid, void** object) final
    {
        return answer(
            [&](TForm1&) {
                if (service != __uuidof(IAccessibleEx))
                    return E_NOINTERFACE;
                IUnknown* const extension = this->extension();
                if (!extension)
                    return E_NOINTERFACE;
                const HRESULT result = extension->QueryInterface(iid, object);
                extension->Release();
                return result;
            },
            object);
    }
    ULONG STDMETHODCALLTYPE AddRef() final { return m_references.add(); }
    ULONG STDMETHODCALLTYPE Release() final { return m_references.release(this); }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) final
    {
        if (!count)
            return E_INVALIDARG;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) final { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) final { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) final
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) final;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) final;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) final;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) final;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) final;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) final;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) final;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) final;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) final;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) final;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) final;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) final;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) final;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) final;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) final;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) final;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) final;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) final;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) final;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) final;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) final;

    // Virtual, as Release deletes the object through this base; nothing but
    // Release deletes it.
    virtual ~AccessibleObject() = default;

protected:
    // The window's form, or nullptr once the window has gone.
    virtual TForm1* form() const = 0;
    // The element that `child` names; raises NoSuchChild if none.
    virtual Element element(const VARIANT& child) const = 0;
    // The child id under which this object shows `element`, or none.
    virtual std::optional<LONG> childIdOf(const Element& element) const = 0;
    // The controls shown as children, in order.
    virtual std::span<const ControlId> children() const = 0;
    virtual HRESULT parent(TForm1& form, IDispatch** parent) = 0;
    // A new IAccessibleEx for this object, with one reference; nullptr for none.
    virtual IUnknown* extension() = 0;

private:
    // The opening of every entry: nothing thrown leaves it (a child id that
    // names nothing answers E_INVALIDARG, any other failure E_FAIL); once the
    // window has gone it answers RPC_E_DISCONNECTED; each out-pointer must be
    // given and is cleared before `body` runs with the form.
    template <typename Body, typename... Out>
    HRESULT answer(Body&& body, Out*... outs) noexcept;
    // The answer of an entry for what the window has none of, once `child`
    // is known to name an element.
    template <typename... Out>
    HRESULT none(const VARIANT& child, Out*... outs) noexcept
    {
        return answer(
            [&](TForm1&) {
                element(child);
                return DISP_E_MEMBERNOTFOUND;
            },
            outs...);
    }
    // The child id that `element` shows as, or VT_EMPTY and S_FALSE.
    HRESULT returnElement(const Element& element, VARIANT* result) const;

    References m_references;
};

template <typename Body, typename... Out>
HRESULT AccessibleObject::answer(Body&& body, Out*... outs) noexcept
{
    try {
        TForm1* const window = form();
        if (!window)
            return RPC_E_DISCONNECTED;
        if (!(outs && ...))
            return E_INVALIDARG;
        (clear(outs), ...);
        return body(*window);
    } catch (const NoSuchChild&) {
        return E_INVALIDARG;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT AccessibleObject::returnElement(const Element& element, VARIANT* result) const
{
    const std::optional<LONG> id = childIdOf(element);
    if (!id)
        return S_FALSE;
    setInteger(result, *id);
    return S_OK;
}

HRESULT AccessibleObject::get_accParent(IDispatch** parent)
{
    return answer([&](TForm1& form) { return this->parent(form, parent); }, parent);
}

HRESULT AccessibleObject::get_accChildCount(long* count)
{
    return answer(
        [&](TForm1&) {
            *count = static_cast<long>(children().size());
            return S_OK;
        },
        count);
}

HRESULT AccessibleObject::get_accChild(VARIANT child, IDispatch** object)
{
    return answer(
        [&](TForm1& form) {
            const Element target = element(child);
            const auto shown = children();
            if (!target.control || std::find(shown.begin(), shown.end(), *target.control) == shown.end())
                return E_INVALIDARG;
            // The edit boxes and the push button are windows with objects of
            // their own; the labels and tiles are simple elements of this one.
            if (const HWND window = form.controlWindow(*target.control)) {
                return libraries().objectFromWindow(window, IID_IDispatch, reinterpret_cast<void**>(object));
            }
            return S_FALSE;
        },
        object);
}

HRESULT AccessibleObject::get_accName(VARIANT child, BSTR* name)
{
    return answer(
        [&](TForm1& form) {
            const Element target = element(child);
            return returnText(target.control ? nameOf(form, *target.control) : std::string(kWindowTitle), name);
        },
        name);
}

HRESULT AccessibleObject::get_accValue(VARIANT child, BSTR* value)
{
    return answer(
        [&](TForm1& form) {
            const Element target = element(child);
            if (target.control && control(*target.control).kind == ControlKind::EditBox)
                return returnText(form.text(*target.control), value);
            return DISP_E_MEMBERNOTFOUND;
        },
        value);
}

HRESULT AccessibleObject::get_accRole(VARIANT child, VARIANT* role)
{
    return answer(
        [&](TForm1&) {
            const Element target = element(child);
            setInteger(role, target.control ? roleOf(control(*target.control).kind) : ROLE_SYSTEM_CLIENT);
            return S_OK;
        },
        role);
}

HRESULT AccessibleObject::get_accState(VARIANT child, VARIANT* state)
{
    return answer(
        [&](TForm1& form) {
            const Element target = element(child);
            if (target.control) {
                setInteger(state, stateOf(form, *target.control));
            } else {
                const bool focused = GetFocus() == form.handle();
                setInteger(state, STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0));
            }
            return S_OK;
        },
        state);
}

HRESULT AccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return answer(
        [&](TForm1&) {
            const Element target = element(child);
            if (!target.control || control(*target.control).onClick == Handler::None)
                return DISP_E_MEMBERNOTFOUND;
            return returnText(control(*target.control).kind == ControlKind::Label ? "Click" : "Press", action);
        },
        action);
}

HRESULT AccessibleObject::accDoDefaultAction(VARIANT child)
{
    return answer([&](TForm1& form) {
        const Element target = element(child);
        if (!target.control || control(*target.control).onClick == Handler::None)
            return DISP_E_MEMBERNOTFOUND;
        activate(form, *target.control);
        return S_OK;
    });
}

HRESULT AccessibleObject::get_accFocus(VARIANT* child)
{
    return answer(
        [&](TForm1& form) {
            if (GetFocus() == form.handle())
                return returnElement({}, child);
            const std::optional<ControlId> focus = form.focusedControl();
            return focus ? returnElement({focus}, child) : S_FALSE;
        },
        child);
}

HRESULT AccessibleObject::accHitTest(long x, long y, VARIANT* child)
{
    return answer(
        [&](TForm1& form) {
            POINT point{x, y};
            ScreenToClient(form.handle(), &point);
            RECT client;
            GetClientRect(form.handle(), &client);
            if (!PtInRect(&client, point))
                return S_FALSE;
            const std::optional<ControlId> under = form.controlAt(point.x, point.y);
            return returnElement({under ? std::optional(accessibleAt(*under)) : std::nullopt}, child);
        },
        child);
}

HRESULT AccessibleObject::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    return answer(
        [&](TForm1& form) {
            const Element target = element(child);
            RECT bounds;
            if (target.control) {
                const Rect place = form.bounds(*target.control);
                bounds = {place.left, place.top, place.left + place.width, place.top + place.height};
            } else {
                GetClientRect(form.handle(), &bounds);
            }
            MapWindowPoints(form.handle(), nullptr, reinterpret_cast<POINT*>(&bounds), 2);
            *left = bounds.left;
            *top = bounds.top;
            *width = bounds.right - bounds.left;
            *height = bounds.bottom - bounds.top;
            return S_OK;
        },
        left, top, width, height);
}

HRESULT AccessibleObject::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    return answer(
        [&](TForm1&) {
            const Element from = element(start);
            const auto shown = children();
            const auto place = from.control ? std::find(shown.begin(), shown.end(), *from.control) : shown.end();
            if (place == shown.end()) {
                // From the object itself, to its first or last child.
                if (direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD)
                    return DISP_E_MEMBERNOTFOUND;
                if (shown.empty())
                    return S_FALSE;
                return returnElement({direction == NAVDIR_FIRSTCHILD ? shown.front() : shown.back()}, end);
            }
            // From a child, to its next or previous sibling.
            if (direction == NAVDIR_NEXT && place + 1 != shown.end())
                return returnElement({*(place + 1)}, end);
            if (direction == NAVDIR_PREVIOUS && place != shown.begin())
                return returnElement({*(place - 1)}, end);
            return S_FALSE;
        },
        end);
}

HRESULT AccessibleObject::get_accSelection(VARIANT* children)
{
    return answer([](TForm1&) { return S_FALSE; }, children);
}

// What the window has none of: descriptions, help, shortcuts, a selection, and
// names or values to be set.

HRESULT AccessibleObject::get_accDescription(VARIANT child, BSTR* description)
{
    return none(child, description);
}

HRESULT AccessibleObject::get_accHelp(VARIANT child, BSTR* help)
{
    return none(child, help);
}

HRESULT AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    return answer(
        [&](TForm1&) {
            element(child);
            *topic = -1;
            return DISP_E_MEMBERNOTFOUND;
        },
        file, topic);
}

HRESULT AccessibleObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return none(child, shortcut);
}

HRESULT AccessibleObject::accSelect(long, VARIANT child)
{
    return none(child);
}

HRESULT AccessibleObject::put_accName(VARIANT child, BSTR)
{
    return none(child);
}

HRESULT AccessibleObject::put_accValue(VARIANT child, BSTR)
{
    return none(child);
}

}  // namespace

// The client area's object: CHILDID_SELF names the client area, child id n the
// n-th of kChildren.
class ClientObject final : public AccessibleObject {
public:
    explicit ClientObject(TForm1& form) : m_form(&form) {}

    // The window is going.
    void disconnect() { m_form = nullptr; }

    TForm1* form() const override { return m_form; }

private:
    Element element(const VARIANT& child) const override
    {
        if (child.vt != VT_I4)
            throw NoSuchChild();
        if (child.lVal == CHILDID_SELF)
            return {};
        if (child.lVal < 1 || child.lVal > static_cast<LONG>(kChildren.size()))
            throw NoSuchChild();
        return {kChildren[static_cast<std::size_t>(child.lVal - 1)]};
    }
    std::optional<LONG> childIdOf(const Element& element) const override
    {
        return element.control ? win32::childIdOf(*element.control) : CHILDID_SELF;
    }
    std::span<const ControlId> children() const override { return kChildren; }
    HRESULT parent(TForm1& form, IDispatch** parent) override
    {
        return libraries().objectFromWindow(form.handle(), IID_IDispatch, reinterpret_cast<void**>(parent));
    }
    IUnknown* extension() override;

    TForm1* m_form;
};

namespace {

// What UI Automation finds of an element of the client area's object beyond
// MSAA (IAccessibleEx with IRawElementProviderSimple): a live region's
// LiveSetting, a tile's Invoke. Everything else it reads through MSAA, for
// which the element answers nothing. For the client area itself, the element
// hands out its children's.
class ElementProvider final : public IAccessibleEx, public IRawElementProviderSimple, public InvokeProvider {
public:
    // `control` none: the client area.
    ElementProvider(ClientObject* client, std::optional<ControlId> control) : m_client(client), m_control(control)
    {
        m_client->AddRef();
    }
    ElementProvider(const ElementProvider&) = delete;
    ElementProvider& operator=(const ElementProvider&) = delete;
    // Only Release deletes it.
    virtual ~ElementProvider() { m_client->Release(); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown || iid == __uuidof(IAccessibleEx))
            *object = static_cast<IAccessibleEx*>(this);
        else if (iid == __uuidof(IRawElementProviderSimple))
            *object = static_cast<IRawElementProviderSimple*>(this);
        else if (iid == kInvokeProviderId && isTile())
            *object = static_cast<InvokeProvider*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_references.add(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_references.release(this); }

    // IAccessibleEx
    HRESULT STDMETHODCALLTYPE GetObjectForChild(LONG child, IAccessibleEx** object) override
    {
        return withWindow(object, [&](TForm1&) {
            if (m_control || child < 1 || child > static_cast<LONG>(kChildren.size()))
                return E_INVALIDARG;
            *object = new ElementProvider(m_client, kChildren[static_cast<std::size_t>(child - 1)]);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetIAccessiblePair(IAccessible** object, LONG* child) override
    {
        if (!object || !child)
            return E_INVALIDARG;
        m_client->AddRef();
        *object = m_client;
        *child = m_control ? win32::childIdOf(*m_control) : CHILDID_SELF;
        return S_OK;
    }
    // A child's: UiaAppendRuntimeId and its child id, unique in the window.
    // The client area's own is its window's, which UI Automation knows.
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** id) override
    {
        if (!id)
            return E_INVALIDARG;
        *id = nullptr;
        if (!m_control)
            return E_NOTIMPL;
        LONG parts[] = {kAppendRuntimeId, win32::childIdOf(*m_control)};
        *id = libraries().integers(parts);
        return *id ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE ConvertReturnedElement(IRawElementProviderSimple*, IAccessibleEx** converted) override
    {
        if (converted)
            *converted = nullptr;
        return E_NOTIMPL;  // no property of the window is an element
    }

    // IRawElementProviderSimple
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override
    {
        if (!options)
            return E_INVALIDARG;
        *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override
    {
        return withWindow(provider, [&](TForm1&) {
            if (pattern == kInvokePattern && isTile()) {
                AddRef();
                *provider = static_cast<InvokeProvider*>(this);
            }
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override
    {
        return withWindow(value, [&](TForm1&) {
            if (property == kLiveSettingProperty && m_control && isLiveRegion(*m_control))
                setInteger(value, kPolite);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override
    {
        if (!host)
            return E_INVALIDARG;
        *host = nullptr;  // an element of an MSAA server, whose window UI Automation knows
        return S_OK;
    }

    // IInvokeProvider: a tile's click, as its default action.
    HRESULT STDMETHODCALLTYPE Invoke() override
    {
        return withWindow([&](TForm1& form) {
            activate(form, *m_control);
            return S_OK;
        });
    }

private:
    // The opening of the entries that need the window: the window still
    // there, and nothing thrown out of `body` (E_OUTOFMEMORY, E_FAIL);
    // before it, the out-pointer given and cleared.
    template <typename Body>
    HRESULT withWindow(Body&& body) noexcept
    {
        try {
            TForm1* const form = m_client->form();
            return form ? body(*form) : kElementNotAvailable;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return E_FAIL;
        }
    }
    template <typename Out, typename Body>
    HRESULT withWindow(Out* out, Body&& body) noexcept
    {
        if (!out)
            return E_INVALIDARG;
        clear(out);
        return withWindow(std::forward<Body>(body));
    }
    bool isTile() const { return m_control && control(*m_control).kind == ControlKind::SpeedButton; }

    ClientObject* m_client;  // one reference
    std::optional<ControlId> m_control;
    References m_references;
};

}  // namespace

IUnknown* ClientObject::extension()
{
    return static_cast<IAccessibleEx*>(new ElementProvider(this, std::nullopt));
}

namespace {

// An edit box's own object, for its window's WM_GETOBJECT: CHILDID_SELF names
// the box; it has no children, and the client area's object is its parent.
class FieldObject final : public AccessibleObject {
public:
    FieldObject(ClientObject* client, ControlId editBox) : m_client(client), m_editBox(editBox) { m_client->AddRef(); }

    // Only Release deletes it.
    ~FieldObject() override { m_client->Release(); }

private:
    TForm1* form() const override { return m_client->form(); }
    Element element(const VARIANT& child) const override
    {
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
            throw NoSuchChild();
        return {m_editBox};
    }
    std::optional<LONG> childIdOf(const Element& element) const override
    {
        return element.control == m_editBox ? std::optional<LONG>(CHILDID_SELF) : std::nullopt;
    }
    std::span<const ControlId> children() const override { return {}; }
    HRESULT parent(TForm1&, IDispatch** parent) override
    {
        return m_client->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(parent));
    }
    // The edit box's window has its own UI Automation provider.
    IUnknown* extension() override { return nullptr; }

    ClientObject* m_client;
    ControlId m_editBox;
};

}  // namespace

LONG childIdOf(ControlId id)
{
    const ControlId shown = accessibleAt(id);
    return static_cast<LONG>(std::find(kChildren.begin(), kChildren.end(), shown) - kChildren.begin()) + 1;
}

std::unique_ptr<AccessibleObjects> AccessibleObjects::create(TForm1& form, const WinEventNotifier& notify)
{
    if (!libraries().loaded())
        return nullptr;
    return std::unique_ptr<AccessibleObjects>(new AccessibleObjects(new ClientObject(form), form.handle(), notify));
}

AccessibleObjects::~AccessibleObjects()
{
    m_client->disconnect();
    m_client->Release();
}

IAccessible* AccessibleObjects::clientObject() const
{
    m_client->AddRef();
    return m_client;
}

IAccessible* AccessibleObjects::fieldObject(ControlId editBox) const
{
    if (control(editBox).kind != ControlKind::EditBox)
        return nullptr;
    return new FieldObject(m_client, editBox);
}

void AccessibleObjects::nameChanged(ControlId id) const
{
    m_notify(EVENT_OBJECT_NAMECHANGE, m_window, OBJID_CLIENT, childIdOf(id));
}

void AccessibleObjects::stateChanged(ControlId id) const
{
    m_notify(EVENT_OBJECT_STATECHANGE, m_window, OBJID_CLIENT, childIdOf(id));
}

void AccessibleObjects::liveRegionChanged(ControlId id) const
{
    m_notify(EVENT_OBJECT_LIVEREGIONCHANGED, m_window, OBJID_CLIENT, childIdOf(id));
}

LRESULT answerWithObject(IAccessible* object, WPARAM wParam)
{
    if (!object)
        return 0;
    const LRESULT result = libraries().resultFromObject(IID_IAccessible, wParam, object);
    object->Release();
    return result;
}

}  // namespace algebra::win32
