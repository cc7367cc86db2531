#pragma once

// How long the tests that drive windows wait for what they expect. A wait polls
// its condition until it holds or its deadline passes; it never sleeps a fixed
// time and then looks. The deadlines are generous, so that a machine busy with
// other work only makes the tests slower, and the environment variable
// ALGEBRA_TEST_WAIT_SCALE, a positive factor (1 when unset), stretches every one
// of them: these, and those of the shell scripts (tests/x11_session.sh). A wait
// that gives up says what it waited for.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace algebra::test {

// The deadlines before scaling: for a program, its window or its thread to come
// up, and for the effect of one step (a dialog, an answer, the program's end).
inline constexpr std::chrono::milliseconds kStartDeadline{60'000};
inline constexpr std::chrono::milliseconds kStepDeadline{30'000};

// ALGEBRA_TEST_WAIT_SCALE, read once. A value that is not a positive number
// ends the test program: a typing slip must not leave the deadlines unscaled.
inline double waitScale()
{
    static const double scale = [] {
        const char* text = std::getenv("ALGEBRA_TEST_WAIT_SCALE");
        if (!text || !*text)
            return 1.0;
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        if (*end != '\0' || !(value > 0) || !std::isfinite(value)) {
            std::fprintf(stderr, "ALGEBRA_TEST_WAIT_SCALE=%s is not a positive number\n", text);
            std::exit(2);
        }
        return value;
    }();
    return scale;
}

// `base` stretched by waitScale().
inline std::chrono::milliseconds scaled(std::chrono::milliseconds base)
{
    return std::chrono::milliseconds(std::llround(static_cast<double>(base.count()) * waitScale()));
}

// The same in milliseconds, as the waiting functions of Qt and Windows take them.
inline int scaledMilliseconds(std::chrono::milliseconds base)
{
    return static_cast<int>(scaled(base).count());
}

// "gave up after 30 s waiting for `what`": the message of a wait that gave up.
inline std::string gaveUpWaiting(std::string_view what, std::chrono::milliseconds base)
{
    const long long tenths = (scaled(base).count() + 50) / 100;
    std::string seconds = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        seconds += "." + std::to_string(tenths % 10);
    return "gave up after " + seconds + " s waiting for " + std::string(what);
}

// Calls `condition` every `interval` until it returns true, the last time once
// scaled(`base`) has passed. Returns whether it held.
template <typename Condition>
bool pollUntil(Condition&& condition, std::chrono::milliseconds base,
               std::chrono::milliseconds interval = std::chrono::milliseconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + scaled(base);
    for (;;) {
        const bool last = std::chrono::steady_clock::now() >= deadline;
        if (condition())
            return true;
        if (last)
            return false;
        std::this_thread::sleep_for(interval);
    }
}

}  // namespace algebra::test
