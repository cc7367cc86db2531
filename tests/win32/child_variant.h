#pragma once

// The VARIANT that names a child of an accessible object by its id, as the
// IAccessible calls take it.

#include <windows.h>

#include <oaidl.h>

namespace algebra::win32::test {

inline VARIANT childVariant(LONG id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

}  // namespace algebra::win32::test
