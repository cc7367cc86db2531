#pragma once

// Number text: the locale separators, the strict parse of coefficient texts and
// the display of numbers, on the checked extended arithmetic they share.

#include "numtext/extended.h"
#include "numtext/failure.h"
#include "numtext/float_environment.h"
#include "numtext/float_to_str.h"
#include "numtext/format_settings.h"
#include "numtext/str_to_float.h"
