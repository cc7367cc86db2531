// The page's program with the behaviour rows and their judge beside it, for
// the rows' runner (tests/web/behaviour_test.mjs). Real input can only come from the
// browser's driver, so the runner takes each row's steps from here, as objects,
// and plays them; then it asks this program to judge, and the judge reads what
// the steps left from the page and the window themselves, with the same
// playRow as every other front-end.
//
// For the runner, on Module:
//   rowCount()          the number of rows
//   rowName(row)        the rule the row shows
//   rowKeepsToControls(row)  whether it holds in any arrangement of the
//                       controls (the phone's too): its mouse steps aim at
//                       controls' centres, and it asks nothing of a point
//   rowSteps(row)       its steps, each one of
//                         {kind: 'mouse', action: 'click' | 'dclick' | 'qclick' | 'press' | 'release' | 'move',
//                          button: 'left' | 'right' | 'middle', control: a name or null (the window),
//                          centre: true, or x, y from the rectangle's top-left corner}
//                         {kind: 'key', held: ['Shift'] or [], key: puppeteer's name of the key}
//                         {kind: 'type', text}
//                         {kind: 'setUp', row, step}: a setting, not input, which setUp(row, step) makes
//   setUp(row, step)    sets the edit box's text or the label's caption that the step names
//   judgeRow(row)       what differs from the row's checks, one message each; empty when all hold
//   takeHandlerCalls()  the names of the handlers run since the last call, for
//                       the tests that tap and click without a row (tests/web/layout_test.mjs)

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/behaviour/behaviour.h"
#include "web/application.h"

namespace algebra::test {

namespace {

using emscripten::val;

// The handlers run since the page was loaded, in order.
std::vector<Handler>& handlerCalls()
{
    static std::vector<Handler> calls;
    return calls;
}

struct PuppeteerKey {
    bool shift = false;
    std::string_view name;
};

// The key as puppeteer's keyboard names it; every Key of the rows is mapped
// here, so that -Wswitch reports one this runner lacks.
PuppeteerKey puppeteerKey(Key key)
{
    switch (key) {
    case Key::Tab:
        return {false, "Tab"};
    case Key::ShiftTab:
        return {true, "Tab"};
    case Key::Return:
        return {false, "Enter"};
    case Key::Enter:
        return {false, "NumpadEnter"};
    case Key::Space:
        return {false, "Space"};
    case Key::Escape:
        return {false, "Escape"};
    case Key::Left:
        return {false, "ArrowLeft"};
    case Key::Right:
        return {false, "ArrowRight"};
    case Key::Up:
        return {false, "ArrowUp"};
    case Key::Down:
        return {false, "ArrowDown"};
    case Key::Home:
        return {false, "Home"};
    case Key::End:
        return {false, "End"};
    case Key::ShiftLeft:
        return {true, "ArrowLeft"};
    case Key::ShiftRight:
        return {true, "ArrowRight"};
    case Key::ShiftUp:
        return {true, "ArrowUp"};
    case Key::ShiftDown:
        return {true, "ArrowDown"};
    case Key::ShiftHome:
        return {true, "Home"};
    case Key::ShiftEnd:
        return {true, "End"};
    }
    return {};
}

std::string_view actionName(MouseAction action)
{
    switch (action) {
    case MouseAction::Click:
        return "click";
    case MouseAction::DoubleClick:
        return "dclick";
    case MouseAction::QuadrupleClick:
        return "qclick";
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

// A JavaScript string of UTF-8 text.
val jsString(std::string_view text)
{
    return val(std::string(text));
}

// The step of index `index` in row `row`, as the harness plays it.
val stepObject(const Step& step, int row, int index)
{
    val object = val::object();
    switch (step.kind) {
    case Step::Kind::Mouse:
        object.set("kind", jsString("mouse"));
        object.set("action", jsString(actionName(step.action)));
        object.set("button", jsString(buttonName(step.button)));
        object.set("control", step.spot.control ? jsString(control(*step.spot.control).name) : val::null());
        object.set("centre", step.spot.centre);
        object.set("x", step.spot.x);
        object.set("y", step.spot.y);
        break;
    case Step::Kind::Key: {
        const PuppeteerKey key = puppeteerKey(step.key);
        val held = val::array();
        if (key.shift)
            held.call<void>("push", jsString("Shift"));
        object.set("kind", jsString("key"));
        object.set("held", held);
        object.set("key", jsString(key.name));
        break;
    }
    case Step::Kind::Type:
        object.set("kind", jsString("type"));
        object.set("text", jsString(step.text));
        break;
    case Step::Kind::SetText:
    case Step::Kind::SetCaption:
        object.set("kind", jsString("setUp"));
        object.set("row", row);
        object.set("step", index);
        break;
    }
    return object;
}

// The page's element of `id`, found by its name as the tests find it.
val elementOf(ControlId id)
{
    const std::string selector = "#TForm1 [data-name=\"" + std::string(control(id).name) + "\"]";
    return val::global("document").call<val>("querySelector", jsString(selector));
}

val clientArea()
{
    return val::global("document").call<val>("getElementById", jsString("TForm1"));
}

// The control of a page's element, or none for an element that is no control.
std::optional<ControlId> controlOf(const val& element)
{
    if (element.isNull() || element.isUndefined() || element["dataset"]["name"].isUndefined() ||
        element.call<val>("closest", jsString("#TForm1")).isNull())
        return std::nullopt;
    const std::string name = element["dataset"]["name"].as<std::string>();
    for (const Control& c : kControls) {
        if (c.name == name)
            return c.id;
    }
    return std::nullopt;
}

// Math.round's rounding, half up.
int rounded(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

// The page and its window as the runner's steps left them. The steps were
// played by the browser's driver already: here they do nothing.
class PlayedPage : public BehaviourWindow {
public:
    void mouse(MouseAction, MouseButton, int, int) override {}
    void key(Key) override {}
    void type(std::string_view) override {}
    void setText(ControlId, std::string_view) override {}
    void setCaption(ControlId, std::string_view) override {}

    Rect bounds(ControlId control) const override
    {
        const val box = clientArea().call<val>("getBoundingClientRect");
        const val r = elementOf(control).call<val>("getBoundingClientRect");
        return {rounded(r["left"].as<double>() - box["left"].as<double>()),
                rounded(r["top"].as<double>() - box["top"].as<double>()), rounded(r["width"].as<double>()),
                rounded(r["height"].as<double>())};
    }
    std::vector<Handler> handlerCalls() const override { return test::handlerCalls(); }
    double M() const override
    {
        web::TForm1* window = web::application().mainWindow();
        return window ? window->mainForm().calculation().M : 0;
    }
    std::optional<ControlId> focus() const override { return controlOf(val::global("document")["activeElement"]); }
    bool visible(ControlId control) const override
    {
        return elementOf(control)["style"]["display"].as<std::string>() != "none";
    }
    std::string caption(ControlId label) const override
    {
        // The rows write a caption's lines joined by CR LF.
        std::string caption = elementOf(label)["textContent"].as<std::string>();
        for (std::size_t at = caption.find('\n'); at != std::string::npos; at = caption.find('\n', at + 2))
            caption.replace(at, 1, "\r\n");
        return caption;
    }
    std::string text(ControlId editBox) const override { return elementOf(editBox)["value"].as<std::string>(); }
    std::string selectedText() const override
    {
        const val input = val::global("document")["activeElement"];
        if (input["tagName"].as<std::string>() != "INPUT")
            return {};
        return input["value"].call<val>("slice", input["selectionStart"], input["selectionEnd"]).as<std::string>();
    }
    TileFace face(ControlId tile) const override
    {
        const val face = elementOf(tile)["dataset"]["face"];
        const std::string name = face.isUndefined() ? std::string() : face.as<std::string>();
        return name == "pressed" ? TileFace::Pressed : name == "highlighted" ? TileFace::Highlighted : TileFace::Normal;
    }
    // The push button shows the default-button look while it has the focus.
    bool defaultLook() const override
    {
        const std::optional<ControlId> focused = focus();
        return focused && control(*focused).kind == ControlKind::PushButton;
    }
    std::optional<ControlId> controlAt(int x, int y) const override
    {
        const val box = clientArea().call<val>("getBoundingClientRect");
        return controlOf(
            val::global("document")
                .call<val>("elementFromPoint", box["left"].as<double>() + x + 0.5, box["top"].as<double>() + y + 0.5));
    }
};

const BehaviourRow& rowAt(int row)
{
    const std::span<const BehaviourRow> rows = behaviourRows();
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size())
        throw std::out_of_range("no row " + std::to_string(row));
    return rows[static_cast<std::size_t>(row)];
}

int rowCount()
{
    return static_cast<int>(behaviourRows().size());
}

std::string rowName(int row)
{
    return rowAt(row).name;
}

// Whether the row holds in any arrangement of the controls: each of its mouse
// steps aims at the centre of a control, and it asks nothing of a point.
bool rowKeepsToControls(int row)
{
    const BehaviourRow& played = rowAt(row);
    const bool atCentres = std::all_of(played.steps.begin(), played.steps.end(), [](const Step& step) {
        return step.kind != Step::Kind::Mouse || (step.spot.control && step.spot.centre);
    });
    return atCentres && !played.checks.under;
}

val rowSteps(int row)
{
    val steps = val::array();
    int index = 0;
    for (const Step& step : rowAt(row).steps)
        steps.call<void>("push", stepObject(step, row, index++));
    return steps;
}

// An edit box's text is set on the page, as a user cannot; a label's caption
// through the window, as the handlers set it, and the label shown.
void setUp(int row, int step)
{
    const Step& setting = rowAt(row).steps.at(static_cast<std::size_t>(step));
    web::TForm1* window = web::application().mainWindow();
    if (setting.kind == Step::Kind::SetText) {
        elementOf(setting.control).set("value", jsString(setting.text));
    } else if (setting.kind == Step::Kind::SetCaption && window) {
        window->setCaption(setting.control, setting.text);
        window->setShown(setting.control, true);
    } else {
        throw std::logic_error("step " + std::to_string(step) + " of row " + std::to_string(row) + " sets nothing");
    }
}

val judgeRow(int row)
{
    PlayedPage page;
    val mismatches = val::array();
    for (const std::string& mismatch : playRow(rowAt(row), page))
        mismatches.call<void>("push", jsString(mismatch));
    return mismatches;
}

// The names of the handlers run since the last call (or since the page was
// loaded), in order; for the tests that tap and click without a row.
val takeHandlerCalls()
{
    val names = val::array();
    for (const Handler handler : std::exchange(handlerCalls(), {}))
        names.call<void>("push", jsString(std::string(handlerName(handler))));
    return names;
}

}  // namespace

}  // namespace algebra::test

// NOLINTNEXTLINE: the macro defines the bindings' registration
EMSCRIPTEN_BINDINGS(behaviour_rows)
{
    emscripten::function("rowCount", &algebra::test::rowCount);
    emscripten::function("rowName", &algebra::test::rowName);
    emscripten::function("rowSteps", &algebra::test::rowSteps);
    emscripten::function("rowKeepsToControls", &algebra::test::rowKeepsToControls);
    emscripten::function("setUp", &algebra::test::setUp);
    emscripten::function("judgeRow", &algebra::test::judgeRow);
    emscripten::function("takeHandlerCalls", &algebra::test::takeHandlerCalls);
}

int main()
{
    algebra::web::runProgram([] {
        auto window = std::make_unique<algebra::web::TForm1>();
        window->mainForm().observeHandlers(
            [](algebra::Handler handler) { algebra::test::handlerCalls().push_back(handler); });
        return window;
    });
    return 0;
}
