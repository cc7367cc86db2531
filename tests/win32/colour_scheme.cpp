// Gives the current user a colour scheme of their own, as the desktop's
// settings write it: each NAME=RRGGBB argument sets the system colour NAME
// (ButtonFace, WindowText, …) in HKCU\Control Panel\Colors, and the visual
// style is turned off, as on a system in a classic high-contrast scheme. A
// program started afterwards paints in those colours.
//
//   colour_scheme.exe NAME=RRGGBB...

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

bool setValue(const wchar_t* key, const std::wstring& name, const std::wstring& value)
{
    HKEY opened = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const bool set = RegSetValueExW(opened, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                    bytes) == ERROR_SUCCESS;
    RegCloseKey(opened);
    return set;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        const std::size_t equals = argument.find(L'=');
        unsigned red = 0;
        unsigned green = 0;
        unsigned blue = 0;
        wchar_t rest = 0;
        if (equals == std::wstring::npos || argument.size() != equals + 7 ||
            std::swscanf(argument.c_str() + equals + 1, L"%2x%2x%2x%lc", &red, &green, &blue, &rest) != 3) {
            std::fwprintf(stderr, L"colour_scheme: %ls is not NAME=RRGGBB\n", argv[i]);
            return 2;
        }
        // The registry holds a colour as its decimal channels: "255 224 0".
        const std::wstring value = std::to_wstring(red) + L' ' + std::to_wstring(green) + L' ' + std::to_wstring(blue);
        if (!setValue(L"Control Panel\\Colors", argument.substr(0, equals), value)) {
            std::fwprintf(stderr, L"colour_scheme: cannot set %ls\n", argv[i]);
            return 1;
        }
    }
    if (!setValue(L"Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager", L"ThemeActive", L"0")) {
        std::fwprintf(stderr, L"colour_scheme: cannot turn the visual style off\n");
        return 1;
    }
    return 0;
}
