#pragma once

// ASSERT_TRUE(eventually("the failure dialog", condition)): polls `condition`
// up to a deadline of tests/wait.h; a wait that gives up fails with «gave up
// after 30 s waiting for the failure dialog».

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>

#include "tests/wait.h"

namespace algebra::win32::test {

using ::algebra::test::gaveUpWaiting;
using ::algebra::test::kStartDeadline;
using ::algebra::test::kStepDeadline;
using ::algebra::test::pollUntil;
using ::algebra::test::scaledMilliseconds;

template <typename Condition>
::testing::AssertionResult eventually(std::string_view what, Condition&& condition,
                                      std::chrono::milliseconds base = kStepDeadline)
{
    if (pollUntil(condition, base))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << gaveUpWaiting(what, base);
}

}  // namespace algebra::win32::test
