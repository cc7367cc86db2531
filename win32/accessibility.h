#pragma once

// Screen readers read the window through the standard Windows accessibility
// interface (IAccessible). The labels and tiles have no windows, so the main
// window's client area answers for them: one child element per control, in
// creation order, each with its name, role, state and place. The edit boxes are
// named by their prompts, also in the objects that their own windows answer.
//
// The accessibility libraries (oleacc, oleaut32, ole32) are loaded when a
// screen reader first asks, not at start-up.

#include <oleacc.h>
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <string_view>

namespace algebra::win32 {

class TForm1;

class ClientAccessible final : public IAccessible {
public:
    // A new object for the client area of `form`, held once by the caller, or
    // nullptr when the accessibility libraries cannot be loaded.
    static ClientAccessible* create(TForm1& form);

    // The control `index` of kControls as an object of its own, for its own
    // window's WM_GETOBJECT (the edit boxes, named by their prompts). The caller
    // holds one reference.
    IAccessible* controlObject(std::size_t index);
    // The window is going: every later call fails with RPC_E_DISCONNECTED. Drops
    // the caller's reference.
    void disconnect();
    // Tell listening screen readers.
    void nameChanged(std::size_t index);
    void stateChanged(std::size_t index);

    // The child id of a control: its index in kControls plus one.
    static LONG childId(std::size_t index) { return static_cast<LONG>(index + 1); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch: not supported beyond the vtable
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;
    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    explicit ClientAccessible(TForm1& form);
    ~ClientAccessible() = default;

    // The control index of a child id, kSelf for the client area itself, or
    // kInvalid.
    std::size_t indexOf(const VARIANT& child) const;

    TForm1* m_form;
    HWND m_window;
    std::atomic<ULONG> m_references{1};
};

// The answer to WM_GETOBJECT with `object`, whose reference it takes over;
// 0 for none.
LRESULT answerWithObject(IAccessible* object, WPARAM wParam);

}  // namespace algebra::win32
