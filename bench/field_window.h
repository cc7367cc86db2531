#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "calc/calculation.h"
#include "numtext/extended_form.h"

// In the core's own namespace, which is that of its form, like the
// CalculationWindow it derives from: extended_bench holds a window for each
// form (see extended_press.cpp).
namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

// The window of a measured press: the field texts, all short enough for the
// strings' own buffers, and a caption with room reserved, so that the window
// adds no allocation of its own.
class FieldWindow final : public CalculationWindow {
public:
    explicit FieldWindow(std::array<std::string, 6> fields) : m_fields(std::move(fields)) { m_caption.reserve(256); }

    std::string editText(int number) const override { return m_fields[static_cast<std::size_t>(number - 1)]; }
    void setLabel7Caption(std::string_view caption) override { m_caption.assign(caption); }
    void showLabel7() override {}

    const std::string& caption() const { return m_caption; }

private:
    std::array<std::string, 6> m_fields;
    std::string m_caption;
};

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
