/*
 * Derived constructors pair a fixed kind with its message and hand both to the base, which stores
 * them for whoever catches it.
 */
#include "numtext/failure.h"

#include <utility>

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

Failure::Failure(FailureKind kind, std::string message) : m_kind(kind), m_message(std::move(message)) {}

// The text is copied into the message, so the view need only last through this call.
EConvertError::EConvertError(std::string_view text)
    : Failure(FailureKind::Convert, '"' + std::string(text) + "\" is an invalid float")
{
}

EZeroDivide::EZeroDivide() : Failure(FailureKind::ZeroDivide, "Division by zero") {}

EInvalidOp::EInvalidOp() : Failure(FailureKind::Invalid, "Invalid floating point operation") {}

EOverflow::EOverflow() : Failure(FailureKind::Overflow, "Floating point overflow") {}

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
