#pragma once

// Screen readers read the window through the standard Windows accessibility
// interface (IAccessible). The labels and tiles have no windows, so the main
// window's client area answers for them: one child element per control that is
// read on its own, in the reading order (window/screen_reader.h), each with its
// name, role, state and place. A tile is named by the words of the caption
// lying over it, which is no element of its own; an edit box is named by its
// prompt, also in the object that its own window answers, and the prompt comes
// just before it, as a label comes before its field in a Windows dialog,
// where screen readers take a text directly followed by a control of the same
// name for that control's label.
//
// UI Automation reads the same objects through its MSAA proxy, and each child
// answers IAccessibleEx for what MSAA cannot say: the title line and the answer
// line are polite live regions, and a tile has the Invoke pattern. A live
// region's change is told by EVENT_OBJECT_LIVEREGIONCHANGED once a handler has
// set it, which the proxy raises to UI Automation's clients as
// UIA_LiveRegionChangedEventId.
//
// The accessibility libraries (oleacc, oleaut32, ole32) are loaded when a
// screen reader first asks, not at start-up.

#include <oleacc.h>
#include <uiautomationcore.h>
#include <windows.h>

#include <functional>
#include <memory>

#include "window/controls.h"

namespace algebra::win32 {

class TForm1;
class ClientObject;

// The child id under which the client area's object shows `id`: its place
// among the controls read on their own, counted from 1. A tile's caption is
// shown as its tile.
LONG childIdOf(ControlId id);

// What tells listening screen readers that an object changed, with the
// arguments of NotifyWinEvent, which is the window's own; a test may hear the
// events in its place.
using WinEventNotifier = std::function<void(DWORD event, HWND window, LONG object, LONG child)>;

// What UI Automation adds to MSAA for the window's elements, in the values of
// the SDK's headers, which the MinGW headers lack: the live regions' event (as
// UI Automation's clients receive it) and setting, and the Invoke pattern with its IInvokeProvider (declared here, out
// of any unnamed namespace, so that the compiler takes it for an interface
// that others implement).
inline constexpr EVENTID kLiveRegionChangedEvent = 20024;  // UIA_LiveRegionChangedEventId
inline constexpr PROPERTYID kLiveSettingProperty = 30135;  // UIA_LiveSettingPropertyId
inline constexpr LONG kPolite = 1;                         // LiveSetting Polite
inline constexpr PATTERNID kInvokePattern = 10000;         // UIA_InvokePatternId
struct InvokeProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;

protected:
    ~InvokeProvider() = default;  // released, never deleted through it
};
inline constexpr IID kInvokeProviderId{0x54fcb24b, 0xe18e, 0x47a2, {0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2}};

// The controls whose changes a screen reader speaks unasked: the title line,
// set as a kind is chosen, and the answer line, set by each press of Button7.
constexpr bool isLiveRegion(ControlId id)
{
    return id == kTitleLine || id == kResultLine;
}

// The accessible objects of one window, handed out as its windows' WM_GETOBJECT
// asks. They may outlive the window in a screen reader's hands: once this is
// destroyed, each of their calls fails with RPC_E_DISCONNECTED.
class AccessibleObjects {
public:
    // The objects of `form`'s window, telling their changes through `notify`
    // (which must outlive them), or nullptr when the accessibility libraries
    // cannot be loaded.
    static std::unique_ptr<AccessibleObjects> create(TForm1& form, const WinEventNotifier& notify);
    ~AccessibleObjects();
    AccessibleObjects(const AccessibleObjects&) = delete;
    AccessibleObjects& operator=(const AccessibleObjects&) = delete;

    // The client area's object, and an edit box's own (nullptr for a control
    // that is no edit box). The caller holds one reference.
    IAccessible* clientObject() const;
    IAccessible* fieldObject(ControlId editBox) const;

    // Tell listening screen readers that a control's name or state changed.
    void nameChanged(ControlId id) const;
    void stateChanged(ControlId id) const;
    // Tell listening screen readers that a live region has its new text,
    // which they speak unasked.
    void liveRegionChanged(ControlId id) const;

private:
    AccessibleObjects(ClientObject* client, HWND window, const WinEventNotifier& notify)
        : m_client(client),
          m_window(window),
          m_notify(notify)
    {
    }

    ClientObject* m_client;  // one reference
    HWND m_window;
    const WinEventNotifier& m_notify;
};

// The answer to WM_GETOBJECT with `object`, whose reference it takes over;
// 0 for none.
LRESULT answerWithObject(IAccessible* object, WPARAM wParam);

}  // namespace algebra::win32
