/*
 * Runs a statement and reports, at the caller's file and line, each outcome other than the
 * expected Failure; the reports are non-fatal, so the test goes on.
 */
#pragma once

// EXPECT_FAILURE(statement, kind, message): the statement raises a Failure of
// that kind with exactly that message; anything else fails the test.

#include <gtest/gtest.h>

#include <string_view>

#include "numtext/failure.h"

namespace algebra::test {

template <typename Statement>
void expectFailure(Statement&& statement, FailureKind kind, std::string_view message, const char* text,
                   const char* file, int line)
{
    try {
        statement();
    } catch (const Failure& failure) {
        if (failure.kind() != kind || failure.message() != message) {
            ADD_FAILURE_AT(file, line) << text << " raised kind " << static_cast<int>(failure.kind()) << " \""
                                       << failure.message() << "\", expected kind " << static_cast<int>(kind) << " \""
                                       << message << '"';
        }
        // Both handlers return, so the report after the try block is reached only when the
        // statement threw nothing.
        return;
    } catch (const std::exception& other) {
        ADD_FAILURE_AT(file, line) << text << " raised \"" << other.what() << "\", not a Failure";
        return;
    }
    ADD_FAILURE_AT(file, line) << text << " raised nothing, expected \"" << message << '"';
}

}  // namespace algebra::test

// The lambda captures by reference, so the statement may use the test's locals. A comma outside
// parentheses would split it into extra macro arguments.
#define EXPECT_FAILURE(statement, kind, message) \
    ::algebra::test::expectFailure([&] { statement; }, kind, message, #statement, __FILE__, __LINE__)
