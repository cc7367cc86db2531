#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "numtext/extended_form.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

// What a failure is, as the failure dialog reports it.
enum class FailureKind {
    Convert,     // a text that is not a number
    ZeroDivide,  // a finite nonzero value divided by zero
    Invalid,     // an operation without a defined result: 0 / 0, the root of a negative
    Overflow,    // beyond the extended range, or beyond double where a value is stored
};

// A failure that ends the running calculation: raised where it arises, caught
// only by the application's failure handler. The message is UTF-8, without the
// full stop that the dialog adds.
class Failure : public std::exception {
public:
    Failure(FailureKind kind, std::string message);

    FailureKind kind() const noexcept { return m_kind; }
    const std::string& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    FailureKind m_kind;
    std::string m_message;
};

// A text that is not a number: `"<text as typed>" is an invalid float`.
class EConvertError : public Failure {
public:
    explicit EConvertError(std::string_view text);
};

// "Division by zero"
class EZeroDivide : public Failure {
public:
    EZeroDivide();
};

// "Invalid floating point operation"
class EInvalidOp : public Failure {
public:
    EInvalidOp();
};

// "Floating point overflow"
class EOverflow : public Failure {
public:
    EOverflow();
};

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
