/*
 * Plays a behaviour row on a front-end's window and reports where the result differs from what the
 * row expects. play turns each step into one call on the BehaviourWindow, in order, working out a
 * mouse step's point just before its call. playRow runs play first, then reads the window for each
 * check that is given, turns both sides into text and lets compare add a line when they differ. A
 * mismatch does not stop the later checks. Nothing here resets the window, so a row needs one that
 * has just been shown.
 */
#include <cstdio>

#include "tests/behaviour/behaviour.h"

namespace algebra::test {

namespace {

struct Point {
    int x = 0;
    int y = 0;
};

Point pointOf(const Spot& spot, const BehaviourWindow& window)
{
    // Without a control the rectangle starts at 0, 0, so the spot's offsets pass through unchanged
    // as client coordinates.
    const Rect bounds = spot.control ? window.bounds(*spot.control) : Rect{0, 0, kClientArea.width, kClientArea.height};
    // The halves are integer divisions: a control at left 10 with width 75 gives x = 10 + 37 = 47.
    if (spot.centre)
        return {bounds.left + bounds.width / 2, bounds.top + bounds.height / 2};
    return {bounds.left + spot.x, bounds.top + spot.y};
}

std::string quoted(std::string_view text)
{
    std::string result = "\"";
    result += text;
    result += '"';
    return result;
}

std::string nameOf(ControlOrNone control, std::string_view none)
{
    // The parameter hides the function of the same name, hence the qualified call.
    return std::string(control.id ? algebra::control(*control.id).name : none);
}

template <typename T, typename Name>
std::string joined(const std::vector<T>& list, Name name)
{
    // An empty list gets a word of its own, so that a mismatch line never ends or begins with a
    // blank where a name should be.
    if (list.empty())
        return "none";
    std::string result;
    for (const T& item : list) {
        if (!result.empty())
            result += ' ';
        result += name(item);
    }
    return result;
}

std::string_view controlName(ControlId id)
{
    return control(id).name;
}

std::string_view faceName(TileFace face)
{
    switch (face) {
    case TileFace::Normal:
        return "normal";
    case TileFace::Highlighted:
        return "highlighted";
    case TileFace::Pressed:
        return "pressed";
    }
    return "?";
}

// Every digit that tells two doubles apart; the kind codes read as whole
// numbers. (Not std::to_chars: the libc++ of a WebAssembly build has none for
// floating point.)
std::string numberText(double value)
{
    // The longest result of "%.17g" has 24 characters, as in -1.2345678901234567e-308, so 32 bytes
    // hold it with its terminator.
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string("?");
}

// Adds "what: actual, expected expected" to `mismatches` when the two differ.
void compare(std::vector<std::string>& mismatches, std::string_view what, const std::string& actual,
             const std::string& expected)
{
    if (actual != expected)
        mismatches.push_back(std::string(what) + ": " + actual + ", expected " + expected);
}

}  // namespace

void play(std::span<const Step> steps, BehaviourWindow& window)
{
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Kind::Mouse: {
            const Point point = pointOf(step.spot, window);
            window.mouse(step.action, step.button, point.x, point.y);
            break;
        }
        case Step::Kind::Key:
            window.key(step.key);
            break;
        case Step::Kind::Type:
            window.type(step.text);
            break;
        case Step::Kind::SetText:
            window.setText(step.control, step.text);
            break;
        case Step::Kind::SetCaption:
            window.setCaption(step.control, step.text);
            break;
        }
    }
}

std::vector<std::string> playRow(const BehaviourRow& row, BehaviourWindow& window)
{
    play(row.steps, window);

    const Checks& checks = row.checks;
    std::vector<std::string> mismatches;
    if (checks.calls.given) {
        compare(mismatches, "calls", joined(window.handlerCalls(), handlerName),
                joined(checks.calls.items, handlerName));
    }
    // The outer optional says whether to check at all, the inner one whether a control is
    // expected: `.focus = nobody` is given, and expects "none".
    if (checks.focus)
        compare(mismatches, "focus", nameOf(window.focus(), "none"), nameOf(*checks.focus, "none"));
    // The numbers are compared before their texts, so -0 passes for an expected 0 although the two
    // print differently.
    if (checks.M && window.M() != *checks.M)
        compare(mismatches, "M", numberText(window.M()), numberText(*checks.M));
    if (checks.fields.given) {
        std::vector<ControlId> shown;
        // The shown fields are gathered in the order of kEditBoxes, and the texts are compared as
        // a whole, so a row must list its fields in that same order.
        for (const ControlId editBox : kEditBoxes) {
            if (window.visible(editBox))
                shown.push_back(editBox);
        }
        compare(mismatches, "fields", joined(shown, controlName), joined(checks.fields.items, controlName));
    }
    for (const ControlId id : checks.visible)
        compare(mismatches, controlName(id), window.visible(id) ? "visible" : "hidden", "visible");
    for (const ControlId id : checks.hidden)
        compare(mismatches, controlName(id), window.visible(id) ? "visible" : "hidden", "hidden");
    for (const ControlText& caption : checks.captions) {
        compare(mismatches, "caption " + std::string(controlName(caption.control)),
                quoted(window.caption(caption.control)), quoted(caption.text));
    }
    for (const ControlText& text : checks.texts) {
        compare(mismatches, "text " + std::string(controlName(text.control)), quoted(window.text(text.control)),
                quoted(text.text));
    }
    if (checks.selected)
        compare(mismatches, "selected", quoted(window.selectedText()), quoted(*checks.selected));
    if (checks.face) {
        compare(mismatches, "face " + std::string(controlName(checks.face->tile)),
                std::string(faceName(window.face(checks.face->tile))), std::string(faceName(checks.face->face)));
    }
    if (checks.defaultLook)
        compare(mismatches, "default-look", window.defaultLook() ? "yes" : "no", *checks.defaultLook ? "yes" : "no");
    if (checks.under) {
        const UnderCheck& under = *checks.under;
        compare(mismatches, "under " + std::to_string(under.x) + "," + std::to_string(under.y),
                nameOf(window.controlAt(under.x, under.y), "TForm1"), nameOf(under.control, "TForm1"));
    }
    return mismatches;
}

}  // namespace algebra::test
