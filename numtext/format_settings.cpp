#include "numtext/format_settings.h"

#if defined(_WIN32)
#include <windows.h>
#elif !defined(__EMSCRIPTEN__)
#include <clocale>
#include <langinfo.h>
#include <locale.h>
#endif

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

namespace {

#ifdef _WIN32

// The first byte of a locale value, or the fallback when the value does not
// fit the small buffer or cannot be read.
char readSeparator(LCTYPE type, char fallback)
{
    char buffer[4] = {};
    if (GetLocaleInfoA(GetThreadLocale(), type, buffer, sizeof buffer) == 0)
        return fallback;
    return buffer[0];
}

#endif

}  // namespace

FormatSettings formatSettingsOf(std::string_view decimal, std::string_view thousands)
{
    FormatSettings settings;
    if (!decimal.empty())
        settings.DecimalSeparator = decimal.front();
    if (!thousands.empty())
        settings.ThousandSeparator = thousands.front();
    return settings;
}

#ifndef __EMSCRIPTEN__
void GetFormatSettings()
{
#ifdef _WIN32
    DefaultFormatSettings.ThousandSeparator = readSeparator(LOCALE_STHOUSAND, ',');
    DefaultFormatSettings.DecimalSeparator = readSeparator(LOCALE_SDECIMAL, '.');
#else
    // An empty locale name resolves LC_ALL, LC_NUMERIC and LANG, in that order.
    const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    const auto text = [numeric](nl_item item) {
        const char* value = numeric ? nl_langinfo_l(item, numeric) : nullptr;
        return std::string_view(value ? value : "");
    };
    DefaultFormatSettings = formatSettingsOf(text(RADIXCHAR), text(THOUSEP));
    if (numeric)
        freelocale(numeric);
#endif
}
#endif

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
