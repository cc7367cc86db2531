// The window's behaviour rows, played on the real Win32 window with the
// system's own input.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "program_thread.h"
#include "script_runner.h"
#include "window/script.h"

namespace algebra::win32::test {
namespace {

class BehaviourRows : public ::testing::TestWithParam<ScriptRow> {};

TEST_P(BehaviourRows, Hold)
{
    ProgramThread program;
    Win32ScriptWindow window(program);
    std::string differences;
    for (const std::string& difference : playRow(GetParam(), window))
        differences += "\n  " + difference;
    EXPECT_TRUE(differences.empty()) << GetParam().script << differences;
}

// "a click on a caption's text runs its tile's handler" as
// a_click_on_a_caption_s_text_runs_its_tile_s_handler.
std::string rowName(const ::testing::TestParamInfo<ScriptRow>& info)
{
    std::string name;
    for (const char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Win32Window, BehaviourRows, ::testing::ValuesIn(behaviourRows().begin(), behaviourRows().end()),
                         rowName);

}  // namespace
}  // namespace algebra::win32::test
