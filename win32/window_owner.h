#pragma once

// The object behind a window: the owner of a window class passes itself as
// the creation parameter, and its window procedure finds it again here.

#include <windows.h>

namespace algebra::win32 {

// The object that owns `window`, for a message to its window procedure, or
// null when there is none to give it to. WM_NCCREATE binds the object passed
// to CreateWindowExW (and sets its handle member); WM_NCDESTROY unbinds it
// (and clears that member) and answers null, so the last message goes to
// DefWindowProcW like those before the first.
template <typename Owner>
Owner* windowOwner(HWND window, UINT message, LPARAM lParam, HWND Owner::*handle)
{
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        owner->*handle = window;
        return owner;
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (owner && message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        owner->*handle = nullptr;
        return nullptr;
    }
    return owner;
}

}  // namespace algebra::win32
