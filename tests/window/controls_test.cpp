// The control table against the window's design, the kinds' window facts, and
// the rules that every front-end reads from them: the tab order, the order in
// which the controls take the mouse, and what a screen reader finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "window/controls.h"
#include "window/problem_kinds.h"
#include "window/screen_reader.h"

namespace algebra::test {
namespace {

using enum ControlId;

// Compares the control table, and the orders and lookups that go with it, with expectations
// written out by hand, so that a changed row fails here. Controls are reached by position, by id
// and by handler, and the tests check that these ways agree. Tiles are then followed to their
// captions and edit boxes to their prompts, in both directions. The tables are only read, so the
// tests do not depend on one another.
TEST(Controls, NamesInCreationOrder)
{
    const std::array<std::string_view, 27> design{
        "Edit1",   "Edit2",   "Edit3",   "Edit4",  "Edit5",   "Edit6",   "Label1",  "Label2",  "Label3",
        "Label4",  "Label5",  "Label6",  "Label7", "Button7", "Button1", "Label8",  "Button2", "Button3",
        "Button4", "Button6", "Button5", "Label9", "Label10", "Label11", "Label12", "Label13", "Label14",
    };
    std::set<std::string_view> unique;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        EXPECT_EQ(kControls[i].name, design[i]) << "control " << i;
        unique.insert(kControls[i].name);
    }
    // The loop runs over the table, not over the design, so a table that lost its last rows would
    // pass it; the count catches that.
    EXPECT_EQ(unique.size(), 27U);
    // Lookup by id must not rest on the numbers in the names: Button5 comes after Button6 in the
    // table.
    EXPECT_EQ(control(Label14).name, "Label14");
    EXPECT_EQ(control(Button5).name, "Button5");
}

TEST(Controls, TabOrderOnTheEditBoxesAndButton7Only)
{
    EXPECT_EQ(kTabOrder, (std::array{Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Button7}));
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.name);
        // Holds both ways: a control with a tab stop is in the tab order exactly once, and one
        // without is missing from it.
        EXPECT_EQ(c.tabOrder != kNoTabStop, std::count(kTabOrder.begin(), kTabOrder.end(), c.id) == 1);
    }
}

TEST(Controls, NativeControlsTakeTheMouseFirstThenTheLastCreated)
{
    // The edit boxes and Button7 come first, in creation order; the rest run backwards from the
    // last created. Label8, created between Button1 and Button2, therefore stands between them
    // here too, after Button2.
    EXPECT_EQ(kMouseOrder, (std::array{Edit1,   Edit2,   Edit3,   Edit4,  Edit5,   Edit6,   Button7, Label14, Label13,
                                       Label12, Label11, Label10, Label9, Button5, Button6, Button4, Button3, Button2,
                                       Label8,  Button1, Label7,  Label6, Label5,  Label4,  Label3,  Label2,  Label1}));
}

TEST(Controls, TileAndCaptionCallTheKindsHandler)
{
    // A click on the caption must choose the same kind as a click on its tile, so both carry one
    // handler.
    for (const KindChoice& kind : kKindChoices) {
        SCOPED_TRACE(handlerName(kind.handler));
        EXPECT_EQ(control(kind.tile).kind, ControlKind::SpeedButton);
        EXPECT_EQ(control(kind.tile).onClick, kind.handler);
        EXPECT_EQ(control(kind.caption).kind, ControlKind::Label);
        EXPECT_EQ(control(kind.caption).onClick, kind.handler);
    }
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.name);
        // Label11 alone answers a double click, with the handler of its own tile, Button4.
        EXPECT_EQ(c.onDoubleClick, c.id == Label11 ? Handler::Button4Click : Handler::None);
    }
    EXPECT_EQ(control(Button7).onClick, Handler::Button7Click);
}

// The kinds as the user meets them, written out once here so that a slip in
// a title, a prompt or a code is caught.
TEST(KindChoices, TitlesPromptsAndCodes)
{
    struct Case {
        Handler handler;
        double code;
        std::string_view title;
        std::vector<std::string_view> prompts;
    };
    // The codes do not follow the button numbers throughout: Button5Click has code 6 and
    // Button6Click code 5.
    const Case cases[] = {
        {Handler::Button1Click, 1, "Линейное уравнение", {"Введите a", "Введите b"}},
        {Handler::Button2Click, 2, "Уравнение с модулем", {"Введите a", "Введите b"}},
        {Handler::Button3Click, 3, "Квадратное уравнение", {"Введите a", "Введите b", "Введите c"}},
        {Handler::Button4Click,
         4,
         "Система линейных уравнений",
         {"Введите a1", "Введите b1", "Введите c1", "Введите a2", "Введите b2", "Введите c2"}},
        {Handler::Button5Click, 6, "Квадратное неравенство", {"Введите a", "Введите b", "Введите c"}},
        {Handler::Button6Click, 5, "Линейное неравенство", {"Введите a", "Введите b"}},
    };
    // A kind added to the table without a row here would otherwise go unchecked.
    ASSERT_EQ(std::size(cases), kKindChoices.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(handlerName(c.handler));
        const KindChoice* kind = choiceOf(c.handler);
        // Ends the test here, since the next lines read through the pointer.
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->code, c.code);
        EXPECT_EQ(kind->title, c.title);
        // Copied into a vector so that the number and order of the prompts are compared along with
        // their texts.
        EXPECT_EQ(std::vector(kind->prompts.begin(), kind->prompts.end()), c.prompts);
    }
    EXPECT_EQ(choiceOf(Handler::Button7Click), nullptr);
    EXPECT_EQ(choiceOf(Handler::None), nullptr);
}

TEST(ScreenReader, TilesNamedByTheirCaptionsFieldsByTheirPrompts)
{
    // The last two pairs cross: Button5 goes with Label13 and Button6 with Label12.
    const std::map<ControlId, ControlId> captions = {{Button1, Label8},  {Button2, Label9},  {Button3, Label10},
                                                     {Button4, Label11}, {Button5, Label13}, {Button6, Label12}};
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.name);
        const auto caption = captions.find(c.id);
        EXPECT_EQ(captionOfTile(c.id), caption == captions.end() ? std::nullopt : std::optional(caption->second));
        // The map is keyed by tile, so the way back from a caption is a search through its values.
        const auto tile =
            std::find_if(captions.begin(), captions.end(), [&](const auto& pair) { return pair.second == c.id; });
        EXPECT_EQ(tileOfCaption(c.id), tile == captions.end() ? std::nullopt : std::optional(tile->first));
        // A tile's caption is read as its tile: neither an object of its own
        // nor anything else where the mouse finds it.
        EXPECT_EQ(readOnItsOwn(c.id), tile == captions.end());
        // Label8 leads to Button1, for example, while Label14, which is no tile's caption, leads
        // to itself.
        EXPECT_EQ(accessibleAt(c.id), tile == captions.end() ? c.id : tile->first);
    }
    // Box and prompt are paired by row, and each must lead back to the other.
    for (std::size_t row = 0; row < 6; ++row) {
        EXPECT_EQ(promptOfField(kEditBoxes[row]), kPrompts[row]);
        EXPECT_EQ(fieldOfPrompt(kPrompts[row]), kEditBoxes[row]);
    }
    // A control on the wrong side of the pairing, or outside it, gives no value.
    EXPECT_EQ(promptOfField(Label1), std::nullopt);
    EXPECT_EQ(fieldOfPrompt(Label7), std::nullopt);
    EXPECT_EQ(fieldOfPrompt(Edit1), std::nullopt);
}

// The reading order against the window's layout: the tiles by column, left
// before right, each column from the top (Button6 lies above Button5); then
// the centre column by rows from the top, each row from the left, so that a
// prompt comes before its field. Every object read on its own comes once, and
// each prompt directly before its field, which it labels.
TEST(ScreenReader, ReadingOrderFollowsTheWindow)
{
    const auto place = [](ControlId id) {
        const Control& c = control(id);
        const bool tile = c.kind == ControlKind::SpeedButton;
        return std::tuple{!tile, tile ? c.bounds.left : c.bounds.top, tile ? c.bounds.top : c.bounds.left};
    };
    std::vector<ControlId> laidOut;
    for (const Control& c : kControls) {
        if (readOnItsOwn(c.id))
            laidOut.push_back(c.id);
    }
    std::stable_sort(laidOut.begin(), laidOut.end(), [&](ControlId a, ControlId b) { return place(a) < place(b); });
    const auto names = [](const auto& ids) {
        std::vector<std::string_view> result;
        result.reserve(ids.size());
        for (const ControlId id : ids)
            result.push_back(control(id).name);
        return result;
    };
    EXPECT_EQ(names(kReadingOrder), names(laidOut));

    for (std::size_t row = 0; row < kPrompts.size(); ++row) {
        SCOPED_TRACE(control(kPrompts[row]).name);
        const auto prompt = std::find(kReadingOrder.begin(), kReadingOrder.end(), kPrompts[row]);
        ASSERT_NE(prompt, kReadingOrder.end());
        ASSERT_NE(prompt + 1, kReadingOrder.end());
        EXPECT_EQ(control(prompt[1]).name, control(kEditBoxes[row]).name);
    }
}

}  // namespace
}  // namespace algebra::test
