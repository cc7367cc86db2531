// The behaviour rows for the web page, run under Node. The page's runner
// (behaviour_test.mjs) plays the steps in Chromium with real mouse and key
// events, which only JavaScript can send; this program gives it the rows and
// judges what they left with the same playRow as every other front-end.
//
//   behaviour_runner list          every row's name, and its steps, one a line:
//                                  "mouse <action> <button> <control|-> <centre|x,y>",
//                                  "key <puppeteer key, with Shift+ where held>",
//                                  "type <text>", "text <edit box> <text>",
//                                  "caption <label> <text>", "under <x> <y>" (the
//                                  points the checks ask about), then "end"
//   behaviour_runner check <row>   reads the page's state after the row's steps
//                                  from standard input (see Snapshot) and prints
//                                  what differs, one line each; exit code 1 then
//
// Texts are percent-encoded (encodeURIComponent) so that each stays on its line;
// an empty text is a lone "%".

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "tests/behaviour/behaviour.h"

namespace algebra::test {

namespace {

// The key as puppeteer's keyboard names it; every Key of the rows is mapped
// here, so that -Wswitch reports one this runner lacks.
std::string_view keyName(Key key)
{
    switch (key) {
    case Key::Tab:
        return "Tab";
    case Key::ShiftTab:
        return "Shift+Tab";
    case Key::Return:
        return "Enter";
    case Key::Enter:
        return "NumpadEnter";
    case Key::Space:
        return "Space";
    case Key::Escape:
        return "Escape";
    case Key::Left:
        return "ArrowLeft";
    case Key::Right:
        return "ArrowRight";
    case Key::Up:
        return "ArrowUp";
    case Key::Down:
        return "ArrowDown";
    case Key::Home:
        return "Home";
    case Key::End:
        return "End";
    case Key::ShiftLeft:
        return "Shift+ArrowLeft";
    case Key::ShiftRight:
        return "Shift+ArrowRight";
    case Key::ShiftUp:
        return "Shift+ArrowUp";
    case Key::ShiftDown:
        return "Shift+ArrowDown";
    case Key::ShiftHome:
        return "Shift+Home";
    case Key::ShiftEnd:
        return "Shift+End";
    }
    return "?";
}

std::string_view actionName(MouseAction action)
{
    switch (action) {
    case MouseAction::Click:
        return "click";
    case MouseAction::DoubleClick:
        return "dclick";
    case MouseAction::Press:
        return "press";
    case MouseAction::Release:
        return "release";
    case MouseAction::Move:
        return "move";
    }
    return "?";
}

std::string_view buttonName(MouseButton button)
{
    switch (button) {
    case MouseButton::Left:
        return "left";
    case MouseButton::Right:
        return "right";
    case MouseButton::Middle:
        return "middle";
    }
    return "?";
}

std::string encoded(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (text.empty())
        return "%";
    std::string result;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || c == '-' ||
            c == '_' || c == '.' || c == '!' || c == '~' || c == '*' || c == '\'' || c == '(' || c == ')') {
            result += c;
        } else {
            result += '%';
            result += kHex[byte >> 4U];
            result += kHex[byte & 0xFU];
        }
    }
    return result;
}

std::string decoded(std::string_view text)
{
    if (text == "%")
        return {};
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            result += static_cast<char>(std::strtol(std::string(text.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

int list()
{
    for (const BehaviourRow& row : behaviourRows()) {
        std::cout << "row " << encoded(row.name) << '\n';
        for (const Step& step : row.steps) {
            switch (step.kind) {
            case Step::Kind::Mouse: {
                const Spot& spot = step.spot;
                std::cout << "mouse " << actionName(step.action) << ' ' << buttonName(step.button) << ' '
                          << (spot.control ? std::to_string(static_cast<int>(*spot.control)) : "-") << ' ';
                if (spot.centre)
                    std::cout << "centre\n";
                else
                    std::cout << spot.x << ',' << spot.y << '\n';
                break;
            }
            case Step::Kind::Key:
                std::cout << "key " << keyName(step.key) << '\n';
                break;
            case Step::Kind::Type:
                std::cout << "type " << encoded(step.text) << '\n';
                break;
            case Step::Kind::SetText:
                std::cout << "text " << static_cast<int>(step.control) << ' ' << encoded(step.text) << '\n';
                break;
            case Step::Kind::SetCaption:
                std::cout << "caption " << static_cast<int>(step.control) << ' ' << encoded(step.text) << '\n';
                break;
            }
        }
        if (row.checks.under)
            std::cout << "under " << row.checks.under->x << ' ' << row.checks.under->y << '\n';
        std::cout << "end\n";
    }
    return 0;
}

// The page's state after a row's steps, one fact a line:
//   calls <handler> ...            focus <index|->        M <number>
//   control <index> <visible 0|1> <caption or text> <left> <top> <width> <height>
//   selected <text>                face <index> <normal|highlighted|pressed>
//   default-look <0|1>             under <x> <y> <index|->
// The input steps are played already: here they do nothing.
class Snapshot : public BehaviourWindow {
public:
    explicit Snapshot(std::istream& in)
    {
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string fact;
            fields >> fact;
            if (fact == "calls") {
                std::string name;
                while (fields >> name)
                    m_calls.push_back(handlerNamed(name));
            } else if (fact == "focus") {
                std::string index;
                fields >> index;
                m_focus = idOf(index);
            } else if (fact == "M") {
                fields >> m_M;
            } else if (fact == "control") {
                int index = 0;
                int shown = 0;
                std::string text;
                Rect bounds;
                fields >> index >> shown >> text >> bounds.left >> bounds.top >> bounds.width >> bounds.height;
                m_controls[static_cast<ControlId>(index)] = {shown != 0, decoded(text), bounds};
            } else if (fact == "selected") {
                std::string text;
                fields >> text;
                m_selected = decoded(text);
            } else if (fact == "face") {
                int index = 0;
                std::string face;
                fields >> index >> face;
                m_faces[static_cast<ControlId>(index)] = face == "pressed"       ? TileFace::Pressed
                                                         : face == "highlighted" ? TileFace::Highlighted
                                                                                 : TileFace::Normal;
            } else if (fact == "default-look") {
                int look = 0;
                fields >> look;
                m_defaultLook = look != 0;
            } else if (fact == "under") {
                int x = 0;
                int y = 0;
                std::string index;
                fields >> x >> y >> index;
                m_under[{x, y}] = idOf(index);
            }
        }
    }

    void mouse(MouseAction, MouseButton, int, int) override {}
    void key(Key) override {}
    void type(std::string_view) override {}
    void setText(ControlId, std::string_view) override {}
    void setCaption(ControlId, std::string_view) override {}

    Rect bounds(ControlId control) const override { return state(control).bounds; }
    std::vector<Handler> handlerCalls() const override { return m_calls; }
    double M() const override { return m_M; }
    std::optional<ControlId> focus() const override { return m_focus; }
    bool visible(ControlId control) const override { return state(control).visible; }
    std::string caption(ControlId label) const override { return state(label).text; }
    std::string text(ControlId editBox) const override { return state(editBox).text; }
    std::string selectedText() const override { return m_selected; }
    TileFace face(ControlId tile) const override
    {
        const auto found = m_faces.find(tile);
        return found == m_faces.end() ? TileFace::Normal : found->second;
    }
    bool defaultLook() const override { return m_defaultLook; }
    std::optional<ControlId> controlAt(int x, int y) const override
    {
        const auto found = m_under.find({x, y});
        return found == m_under.end() ? std::nullopt : found->second;
    }

private:
    struct ControlState {
        bool visible = false;
        std::string text;
        Rect bounds;
    };

    static std::optional<ControlId> idOf(const std::string& index)
    {
        if (index == "-" || index.empty())
            return std::nullopt;
        return static_cast<ControlId>(std::stoi(index));
    }

    static Handler handlerNamed(std::string_view name)
    {
        for (const Handler handler :
             {Handler::Button1Click, Handler::Button2Click, Handler::Button3Click, Handler::Button4Click,
              Handler::Button5Click, Handler::Button6Click, Handler::Button7Click}) {
            if (handlerName(handler) == name)
                return handler;
        }
        return Handler::None;
    }

    const ControlState& state(ControlId control) const
    {
        static const ControlState kNone;
        const auto found = m_controls.find(control);
        return found == m_controls.end() ? kNone : found->second;
    }

    std::vector<Handler> m_calls;
    std::optional<ControlId> m_focus;
    double m_M = 0;
    std::map<ControlId, ControlState> m_controls;
    std::string m_selected;
    std::map<ControlId, TileFace> m_faces;
    bool m_defaultLook = false;
    std::map<std::pair<int, int>, std::optional<ControlId>> m_under;
};

int check(std::size_t row)
{
    const auto rows = behaviourRows();
    if (row >= rows.size()) {
        std::cout << "no row " << row << '\n';
        return 2;
    }
    Snapshot page(std::cin);
    const std::vector<std::string> mismatches = playRow(rows[row], page);
    for (const std::string& mismatch : mismatches)
        std::cout << mismatch << '\n';
    return mismatches.empty() ? 0 : 1;
}

}  // namespace

}  // namespace algebra::test

int main(int argc, char* argv[])
{
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "list")
            return algebra::test::list();
        if (mode == "check" && argc > 2)
            return algebra::test::check(static_cast<std::size_t>(std::stoul(argv[2])));
        std::cerr << "usage: behaviour_runner list | check <row>\n";
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 2;
    }
}
