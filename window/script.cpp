/*
 * Plays one row of a scripted window test and reports what did not go as written. A row holds two
 * texts, steps and checks, each cut at semicolons; the steps act on the window first, then the
 * checks compare its state with the expected words. Each piece is split into a verb and a rest,
 * and the verb picks the branch. An empty optional means that a piece went well, a string says
 * what was wrong. A problem does not stop the row, so later pieces run on whatever state the
 * earlier ones left.
 */
#include "window/script.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <system_error>

namespace algebra {

namespace {

constexpr std::string_view kWindowName = "TForm1";
constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // A character other than a blank exists here, so the search from the back finds one too. The
    // result is a view into `text` and lives no longer than it.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The parts of `text` between the separators `separator`, each trimmed, empty
// ones left out; a doubled separator stands for one inside a part.
std::vector<std::string> splitTrimmed(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    // Runs one position past the end, so that the last part is closed by the same code as the
    // others.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != separator) {
            part += text[i];
            continue;
        }
        // With ';' as separator, "type a;;b; key X" gives "type a;b" and "key X". Since the pair
        // is consumed here, two separators in a row never end a part.
        if (i + 1 < text.size() && text[i + 1] == separator) {
            part += separator;
            ++i;
            continue;
        }
        if (const std::string_view kept = trimmed(part); !kept.empty())
            parts.emplace_back(kept);
        part.clear();
    }
    return parts;
}

// The words of a list: runs of characters other than blanks.
std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> result;
    for (;;) {
        const std::size_t first = text.find_first_not_of(kBlanks);
        if (first == std::string_view::npos)
            return result;
        text.remove_prefix(first);
        const std::size_t end = text.find_first_of(kBlanks);
        // With no blank left, `end` is npos and substr takes the whole rest as the last word.
        result.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return result;
        text.remove_prefix(end);
    }
}

// A step or check split at its first blank: the verb, and the rest as written.
struct Phrase {
    // Both are views into the text that was split and are valid only as long as it is.
    std::string_view verb;
    std::string_view rest;
};

Phrase phraseOf(std::string_view text)
{
    const std::size_t space = text.find_first_of(kBlanks);
    if (space == std::string_view::npos)
        return {text, {}};
    // Just one blank is dropped. Further ones stay at the front of the rest, where they count as
    // text; branches that expect a name trim them off.
    return {text.substr(0, space), text.substr(space + 1)};
}

std::optional<int> integerOf(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12px" stops early, "99999999999" is out of range for a
    // 32-bit int, and a leading blank or plus sign is refused. "-5" is accepted.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

struct Point {
    int x = 0;
    int y = 0;
};

// "x,y"
std::optional<Point> coordinatesOf(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    // Since integerOf takes no blanks, "2, 108" is no point, while "2,108" is.
    const std::optional<int> x = integerOf(text.substr(0, comma));
    const std::optional<int> y = integerOf(text.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return Point{*x, *y};
}

bool isControl(std::string_view name)
{
    return controlIndex(name).has_value();
}

bool isControlOfKind(std::string_view name, ControlKind kind)
{
    const std::optional<std::size_t> index = controlIndex(name);
    return index && kControls[*index].kind == kind;
}

// A point of the client area: "Label8", "Button1@2,108" or "TForm1@300,150".
std::optional<Point> pointOf(std::string_view text, const ScriptWindow& window)
{
    const std::size_t at = text.find('@');
    const std::string_view name = text.substr(0, at);
    if (name != kWindowName && !isControl(name))
        return std::nullopt;
    // The window's name stands for the whole client area with its origin at 0,0, so an offset from
    // it is already a client point.
    const Rect bounds = name == kWindowName ? Rect{0, 0, kClientArea.width, kClientArea.height} : window.bounds(name);
    // Without "@" the centre is meant, halves rounded down: left 10 and width 25 give x = 22.
    if (at == std::string_view::npos)
        return Point{bounds.left + bounds.width / 2, bounds.top + bounds.height / 2};
    const std::optional<Point> offset = coordinatesOf(text.substr(at + 1));
    if (!offset)
        return std::nullopt;
    // The offset is not held to the bounds: a negative or large one gives a point outside the
    // control.
    return Point{bounds.left + offset->x, bounds.top + offset->y};
}

struct MouseVerb {
    std::string_view verb;
    MouseAction action;
    MouseButton button;
};

constexpr MouseVerb kMouseVerbs[] = {
    {"click", MouseAction::Click, MouseButton::Left},   {"dclick", MouseAction::DoubleClick, MouseButton::Left},
    {"rclick", MouseAction::Click, MouseButton::Right}, {"mclick", MouseAction::Click, MouseButton::Middle},
    {"press", MouseAction::Press, MouseButton::Left},   {"release", MouseAction::Release, MouseButton::Left},
    {"move", MouseAction::Move, MouseButton::Left},
};

std::string quoted(std::string_view text)
{
    std::string result = "\"";
    result += text;
    result += '"';
    return result;
}

std::string joined(const std::vector<std::string>& list)
{
    // Both sides of a list check pass through here, so "calls" with nothing after it and "calls
    // none" both expect an empty list.
    if (list.empty())
        return "none";
    std::string result;
    for (const std::string& item : list) {
        if (!result.empty())
            result += ' ';
        result += item;
    }
    return result;
}

std::string orNone(std::string_view name)
{
    return name.empty() ? std::string("none") : std::string(name);
}

std::string faceName(TileFace face)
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

std::optional<TileFace> faceOf(std::string_view name)
{
    // Reads a name by comparing it with what faceName prints, so the two cannot disagree. A new
    // face needs a place in this list as well as in that switch.
    for (const TileFace face : {TileFace::Normal, TileFace::Highlighted, TileFace::Pressed}) {
        if (faceName(face) == name)
            return face;
    }
    return std::nullopt;
}

// Every digit that tells two doubles apart; the kind codes read as whole numbers.
std::string numberText(double value)
{
    // The longest double in this format takes 24 characters, so it fits with its terminator and
    // the returned length stays inside the buffer. 3 prints as "3", 0.1 as "0.10000000000000001".
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string("?");
}

// Plays one step; returns what is wrong with it, or nothing.
std::optional<std::string> play(std::string_view step, ScriptWindow& window)
{
    const auto [verb, rest] = phraseOf(step);
    const auto problem = [step = step](std::string_view what) {
        return "step " + quoted(step) + ": " + std::string(what);
    };
    for (const MouseVerb& mouse : kMouseVerbs) {
        if (verb != mouse.verb)
            continue;
        // Names are matched exactly, so the blanks that phraseOf leaves in front have to go first.
        const std::optional<Point> point = pointOf(trimmed(rest), window);
        if (!point)
            return problem("no such point");
        window.mouse(mouse.action, mouse.button, point->x, point->y);
        return std::nullopt;
    }
    if (verb == "key") {
        if (!window.key(rest))
            return problem("no such key");
        return std::nullopt;
    }
    if (verb == "type") {
        // Passed on untrimmed: with two blanks after the verb, the typed text begins with a blank.
        window.type(rest);
        return std::nullopt;
    }
    if (verb == "set") {
        // Split a second time: "set Edit1 a b" puts "a b" into Edit1, and "set Edit1" alone sets
        // an empty text.
        const auto [control, text] = phraseOf(rest);
        if (!isControl(control))
            return problem("no such control");
        window.set(control, text);
        return std::nullopt;
    }
    return problem("no such step");
}

// Evaluates one check; returns what differs, or nothing.
std::optional<std::string> check(std::string_view line, const ScriptWindow& window)
{
    const auto [verb, rest] = phraseOf(line);
    const auto problem = [line = line](std::string_view what) {
        return "check " + quoted(line) + ": " + std::string(what);
    };
    const auto differs = [](std::string_view what, const std::string& actual,
                            const std::string& expected) -> std::optional<std::string> {
        // Compares the printed forms, so both sides must be written the same way, by the same
        // helper where there is one.
        if (actual == expected)
            return std::nullopt;
        return std::string(what) + ": " + actual + ", expected " + expected;
    };

    // Splitting and joining again evens out the blanks in the row. Order and repeats still count:
    // a handler called twice must be listed twice.
    if (verb == "calls")
        return differs("calls", joined(window.handlerCalls()), joined(words(rest)));
    if (verb == "focus") {
        const std::string_view expected = trimmed(rest);
        // No focus is expected by leaving the name out; a word here, even "none", is looked up as
        // a control.
        if (!expected.empty() && !isControl(expected))
            return problem("no such control");
        return differs("focus", orNone(window.focus()), orNone(expected));
    }
    if (verb == "M") {
        // A kind code is a whole number, 0 to 6.
        const std::optional<int> expected = integerOf(trimmed(rest));
        if (!expected)
            return problem("no such number");
        // Exact comparison, with no tolerance: an M of 2.5 matches no check.
        if (window.M() == *expected)
            return std::nullopt;
        return "M: " + numberText(window.M()) + ", expected " + std::to_string(*expected);
    }
    if (verb == "fields") {
        std::vector<std::string> shown;
        // Gathered in the order of kEditBoxes and compared as one string, so the check has to name
        // the boxes in that order.
        for (const std::string_view editBox : kEditBoxes) {
            if (window.visible(editBox))
                shown.emplace_back(editBox);
        }
        return differs("fields", joined(shown), joined(words(rest)));
    }
    if (verb == "visible" || verb == "hidden") {
        const std::string_view control = trimmed(rest);
        if (!isControl(control))
            return problem("no such control");
        const bool visible = window.visible(control);
        // One test serves both verbs: for "hidden" the right side is false, so the check passes
        // when the control is not visible.
        if (visible == (verb == "visible"))
            return std::nullopt;
        return std::string(control) + ": " + (visible ? "visible" : "hidden") + ", expected " + std::string(verb);
    }
    if (verb == "caption" || verb == "text") {
        const auto [control, expected] = phraseOf(rest);
        const ControlKind kind = verb == "caption" ? ControlKind::Label : ControlKind::EditBox;
        // The kind is checked before the window is asked, so a caption is requested only of a
        // label and a text only of an edit box.
        if (!isControlOfKind(control, kind))
            return problem(verb == "caption" ? "no such label" : "no such edit box");
        const std::string actual = verb == "caption" ? window.caption(control) : window.text(control);
        // The expected text is not trimmed, and the quotes make blanks and an empty text show up
        // in the report. "caption Label7" alone expects an empty caption.
        return differs(std::string(verb) + " " + std::string(control), quoted(actual), quoted(expected));
    }
    if (verb == "selected")
        return differs("selected", quoted(window.selectedText()), quoted(rest));
    if (verb == "face") {
        const auto [tile, name] = phraseOf(rest);
        const std::optional<TileFace> expected = faceOf(trimmed(name));
        // The tile is judged before the face, so a check wrong in both reports the tile.
        if (!isControlOfKind(tile, ControlKind::SpeedButton))
            return problem("no such tile");
        if (!expected)
            return problem("no such face");
        return differs("face " + std::string(tile), faceName(window.face(tile)), faceName(*expected));
    }
    if (verb == "default-look") {
        const std::string_view expected = trimmed(rest);
        if (expected != "yes" && expected != "no")
            return problem("yes or no expected");
        return differs("default-look", window.defaultLook() ? "yes" : "no", std::string(expected));
    }
    if (verb == "under") {
        const auto [at, control] = phraseOf(rest);
        // Plain client coordinates, without a control name or "@". The first blank ends them, so
        // "under 10,20 Button1" reads as the point 10,20 and the name Button1.
        const std::optional<Point> point = coordinatesOf(at);
        const std::string_view expected = trimmed(control);
        if (!point)
            return problem("no such point");
        if (expected != kWindowName && !isControl(expected))
            return problem("no such control");
        return differs("under " + std::string(at), window.controlAt(point->x, point->y), std::string(expected));
    }
    return problem("no such check");
}

}  // namespace

std::vector<std::string> playRow(const ScriptRow& row, ScriptWindow& window)
{
    std::vector<std::string> mismatches;
    // The strings live until the loop ends, which the views taken from them in play rely on; the
    // messages returned are copies and outlast them.
    for (const std::string& step : splitTrimmed(row.script, ';')) {
        if (std::optional<std::string> problem = play(step, window))
            mismatches.push_back(std::move(*problem));
    }
    // Starts only after the last step, so checks see the final state and cannot be placed between
    // steps. An empty result means that the row passed, as a row without steps and checks does.
    for (const std::string& line : splitTrimmed(row.checks, ';')) {
        if (std::optional<std::string> difference = check(line, window))
            mismatches.push_back(std::move(*difference));
    }
    return mismatches;
}

}  // namespace algebra
