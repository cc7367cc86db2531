#pragma once

// The VARIANT that names a child of an accessible object by its id, as the
// IAccessible calls take it, and the name that an object gives a child.

#include <windows.h>

#include <oaidl.h>
#include <oleacc.h>

#include <string>

#include "win32/wide_text.h"

namespace algebra::win32::test {

inline VARIANT childVariant(LONG id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// Empty when the object gives no name.
inline std::string accessibleName(IAccessible* object, LONG id)
{
    BSTR name = nullptr;
    if (object->get_accName(childVariant(id), &name) != S_OK || !name)
        return {};
    std::string text = toUtf8(name);
    SysFreeString(name);
    return text;
}

}  // namespace algebra::win32::test
