#pragma once

#include "numtext/format_settings.h"

namespace algebra::test {

// Sets the separators for its lifetime, and restores them after.
class SeparatorScope {
public:
    SeparatorScope(char decimal, char thousands) : m_saved(DefaultFormatSettings)
    {
        DefaultFormatSettings = {decimal, thousands};
    }
    ~SeparatorScope() { DefaultFormatSettings = m_saved; }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    FormatSettings m_saved;
};

}  // namespace algebra::test
