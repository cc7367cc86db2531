#pragma once

// A key event that types one UTF-16 unit, as SendInput takes it.

#include <windows.h>

namespace algebra::win32::test {

inline INPUT unicodeInput(wchar_t unit, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

}  // namespace algebra::win32::test
