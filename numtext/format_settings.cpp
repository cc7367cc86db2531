#include "numtext/format_settings.h"

#ifdef _WIN32
#include <windows.h>
#else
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

void GetFormatSettings()
{
#ifdef _WIN32
    DefaultFormatSettings.ThousandSeparator = readSeparator(LOCALE_STHOUSAND, ',');
    DefaultFormatSettings.DecimalSeparator = readSeparator(LOCALE_SDECIMAL, '.');
#else
    // An empty locale name resolves LC_ALL, LC_NUMERIC and LANG, in that order.
    const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    const auto firstByte = [numeric](nl_item item, char fallback) {
        const char* value = numeric ? nl_langinfo_l(item, numeric) : nullptr;
        return value && value[0] != '\0' ? value[0] : fallback;
    };
    DefaultFormatSettings.ThousandSeparator = firstByte(THOUSEP, ',');
    DefaultFormatSettings.DecimalSeparator = firstByte(RADIXCHAR, '.');
    if (numeric)
        freelocale(numeric);
#endif
}

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
