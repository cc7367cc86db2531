// The application title and how labels read their captions.

#include <gtest/gtest.h>

#include <map>
#include <string_view>

#include "tests/window/window_test_support.h"
#include "window/application_title.h"
#include "window/captions.h"
#include "window/controls.h"

namespace algebra::test {
namespace {

// Checks text functions against tables of cases: a loop walks the rows, SCOPED_TRACE names the
// current one, and EXPECT_EQ lets the later rows run after a failure. The title is cut from a
// path; a caption is split into lines, stripped of its access-key marks or folded into one spoken
// line. The spoken form is tried both on captions from the control table and on made-up blanks.
// The tests share no state, so their order does not matter.
TEST(ApplicationTitle, NameWithoutDirectoryAndExtension)
{
    struct Case {
        const char* rule;
        std::string_view path;
        std::string_view title;
    };
    // The name begins after the last slash, backslash or colon and ends before the last dot that
    // follows. So "/x/a:b.c" is cut to "b.c" and then to "b", while the dot in "/opt/a.b/solver"
    // lies before the last separator and cuts nothing.
    const Case cases[] = {
        {"Windows path", "C:\\Programs\\solver.exe", "solver"},
        {"Linux path", "/usr/bin/algebra-solver", "algebra-solver"},
        {"no directory", "solver.exe", "solver"},
        {"drive only", "D:solver.exe", "solver"},
        {"dot in a directory", "/opt/a.b/solver", "solver"},
        {"last dot starts the extension", "/x/name.tar.gz", "name.tar"},
        {"colon in the name", "/x/a:b.c", "b"},
        {"mixed separators", "C:\\x/y\\z.exe", "z"},
        {"hidden file", "/x/.solver", ""},
        {"trailing dot", "/x/solver.", "solver"},
        {"Cyrillic name", "/x/решатель.bin", "решатель"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(applicationTitle(c.path), c.title);
    }
}

TEST(CaptionLines, EveryLineBreakStartsALine)
{
    struct Case {
        const char* rule;
        std::string_view caption;
        Lines lines;
    };
    // CR and LF pair up in either order, but two equal characters do not: "a\r\rb" has an empty
    // line in the middle. A break at the end opens one more, empty line, yet an empty caption has
    // no lines at all.
    const Case cases[] = {
        {"empty caption", "", {}},
        {"one line", "X = 2.5", {"X = 2.5"}},
        {"CR LF, LF, CR and LF CR each break once",
         "one\r\ntwo\nthree\rfour\n\rfive",
         {"one", "two", "three", "four", "five"}},
        {"CR CR breaks twice", "a\r\rb", {"a", "", "b"}},
        {"line break last", "a\r\n", {"a", ""}},
        {"spaces at the ends of lines kept",
         "Линейное \r\nуравнение,\r\nax+b=0",
         {"Линейное ", "уравнение,", "ax+b=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(captionLines(c.caption), c.lines);
    }
}

TEST(WithoutAccessKeyMarks, MarksNotDrawn)
{
    struct Case {
        const char* rule;
        std::string_view caption;
        std::string_view drawn;
    };
    // Marks are read from the left: in "&&&x" the first two give one drawn ampersand, and the
    // third marks the x and vanishes.
    const Case cases[] = {
        {"no mark", "Выполнить расчет", "Выполнить расчет"},
        {"mark before a Cyrillic letter", "&Файл", "Файл"},
        {"doubled mark", "a&&b", "a&b"},
        {"doubled mark, then a mark", "&&&x", "&x"},
        {"mark at the end dropped", "ab&", "ab"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(withoutAccessKeyMarks(c.caption), c.drawn);
    }
}

TEST(SpokenCaption, TileCaptionsReadAsOneLine)
{
    using enum ControlId;
    // Written out by hand, so a caption reworded in the control table must be changed here too.
    const std::map<ControlId, std::string_view> spoken = {
        {Label8, "Линейное уравнение, ax+b=0"},         {Label9, "Уравнение с модулем, a|x|=b"},
        {Label10, "Квадратное уравнение, ax^2+bx+c=0"}, {Label11, "Система линейных уравнений, ax+by=c"},
        {Label12, "Линейное неравенство, ax+b>0"},      {Label13, "Квадратное неравенство, ax^2+bx+c>0"},
    };
    for (const auto& [label, text] : spoken) {
        SCOPED_TRACE(control(label).name);
        EXPECT_EQ(spokenCaption(control(label).caption), text);
    }
}

TEST(SpokenCaption, BlanksRunTogether)
{
    struct Case {
        const char* rule;
        std::string_view caption;
        std::string_view spoken;
    };
    // The no-break space takes two bytes in UTF-8, so a check of single bytes for blanks would
    // miss it.
    const Case cases[] = {
        {"blanks at the ends dropped", " \r\n a b\t\r\n", "a b"},
        {"tabs and line breaks one space", "a\t\tb\n\rc", "a b c"},
        {"no-break space is a blank", "a\u00A0 b", "a b"},
        {"access-key mark removed", "&Файл \r\nправка", "Файл правка"},
        {"only blanks", " \r\n ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(spokenCaption(c.caption), c.spoken);
    }
}

}  // namespace
}  // namespace algebra::test
