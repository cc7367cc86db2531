#pragma once

// The waits of the Qt tests, with the deadlines of tests/wait.h.

#include <QByteArray>
#include <QtTest>

#include <chrono>
#include <string_view>

#include "tests/wait.h"

namespace algebra::test {

// What a wait that gave up says, for QVERIFY2 and QFAIL.
inline QByteArray gaveUp(std::string_view what, std::chrono::milliseconds base)
{
    return QByteArray::fromStdString(gaveUpWaiting(what, base));
}

// Waits until `window` is the active window (QTest::qWaitForWindowActive).
inline bool waitForWindowActive(QWidget* window)
{
    return QTest::qWaitForWindowActive(window, scaledMilliseconds(kStartDeadline));
}

// Waits until `window` is exposed on the screen (QTest::qWaitForWindowExposed).
inline bool waitForWindowExposed(QWidget* window)
{
    return QTest::qWaitForWindowExposed(window, scaledMilliseconds(kStartDeadline));
}

}  // namespace algebra::test
