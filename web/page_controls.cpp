// Writes the window's 27 controls into the page, for the build: reads the page
// PAGE and writes it as OUTPUT with the controls inside its client area (the
// empty element #TForm1), so that the browser parses them with the page and
// the program, once it runs, has nothing left to create. They come in the
// order a screen reader reads them, each tile's caption after its tile, each
// with the facts the program takes from the control table: its name
// (data-name), its place in the table (data-index, by which the page and the
// program name it to each other), its kind as its class, its place, font and
// caption, whether it is shown, its tab order (data-tab, where it takes the
// focus), its stacking level (the first in the order in which the controls
// take the mouse lies on top), whether a screen reader meets it on its own,
// the name a screen reader reads for a tile, the cell of the narrow
// arrangement that a tile and its caption share, and, for a control announced
// when it changes, the polite live region that holds it from the start.
//   node web_page_controls.js PAGE OUTPUT

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "window/captions.h"
#include "window/controls.h"
#include "window/screen_reader.h"
#include "window/text.h"

namespace {

using namespace algebra;

// The CSS class of a kind's controls, which the page's style sheet draws and
// its script gives the kind's mouse and key rules, and the element it is.
struct PageKind {
    std::string_view className;
    std::string_view tag;
};

PageKind pageKind(ControlKind kind)
{
    switch (kind) {
    case ControlKind::EditBox:
        return {"edit", "input"};
    case ControlKind::Label:
        return {"label", "span"};
    case ControlKind::PushButton:
        return {"push", "button"};
    case ControlKind::SpeedButton:
        // A tile is a button that cannot take the focus, not even from a
        // screen reader's action on it, which clicks it as a mouse does.
        return {"tile", "div"};
    }
    return {};
}

// The control's stacking level on the page (its z-index): the first in the
// mouse order lies on top of all, the last at 1.
int stackingLevel(ControlId control)
{
    const auto* at = std::find(kMouseOrder.begin(), kMouseOrder.end(), control);
    return static_cast<int>(kMouseOrder.end() - at);
}

// The cell of the narrow arrangement that a tile fills, or the caption lying
// over it shares: the tile's place among the tiles in the order a screen reader
// reads them, the order in which the page's style sheet lays the cells out;
// none for every other control.
std::optional<int> tileCell(ControlId id)
{
    const ControlId tile = accessibleAt(id);
    if (!captionOfTile(tile))
        return std::nullopt;
    int cell = 0;
    for (const ControlId read : kReadingOrder) {
        if (read == tile)
            return cell;
        if (captionOfTile(read))
            ++cell;
    }
    return std::nullopt;
}

// Text as it stands in an attribute's value or an element's content.
std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string attribute(std::string_view name, std::string_view value)
{
    return " " + std::string(name) + "=\"" + escaped(value) + "\"";
}

std::string pixels(std::string_view property, int value)
{
    return std::string(property) + ":" + std::to_string(value) + "px;";
}

std::string element(const Control& control)
{
    const PageKind kind = pageKind(control.kind);
    const std::string caption = normalizeLineBreaks(withoutAccessKeyMarks(control.caption), "\n");
    if (control.kind == ControlKind::EditBox && !caption.empty())
        throw std::invalid_argument("an edit box has a caption: " + std::string(control.name));
    std::string style = pixels("left", control.bounds.left) + pixels("top", control.bounds.top);
    if (control.kind != ControlKind::Label)
        style += pixels("width", control.bounds.width);
    if (control.kind == ControlKind::PushButton || control.kind == ControlKind::SpeedButton)
        style += pixels("height", control.bounds.height);
    if (control.fontPixels != 0)
        style += pixels("font-size", control.fontPixels);
    if (!control.shownAtStart)
        style += "display:none;";
    style += "z-index:" + std::to_string(stackingLevel(control.id)) + ";";
    if (const std::optional<int> cell = tileCell(control.id))
        style += "grid-area:tile" + std::to_string(*cell) + ";";

    std::string out = "<" + std::string(kind.tag) + attribute("data-name", control.name) +
                      attribute("data-index", std::to_string(static_cast<int>(control.id)));
    if (control.tabOrder != kNoTabStop)
        out += attribute("data-tab", std::to_string(control.tabOrder));
    out += attribute("class", kind.className);
    if (control.kind == ControlKind::EditBox)
        out += attribute("spellcheck", "false");
    if (const std::optional<ControlId> tileCaption = captionOfTile(control.id)) {
        // A tile is read by screen readers under the words of the caption that
        // lies over it; the caption itself is not read again.
        out += attribute("role", "button") +
               attribute("aria-label", spokenCaption(algebra::control(*tileCaption).caption)) +
               attribute("data-face", "normal");
    }
    if (!readOnItsOwn(control.id))
        out += attribute("aria-hidden", "true");
    out += attribute("style", style) + ">";
    if (control.kind == ControlKind::EditBox)
        return out;
    out += escaped(caption) + "</" + std::string(kind.tag) + ">";
    if (announcedWhenSet(control.id)) {
        // A polite live region that holds the control and is there from the
        // start, hidden control or not, so that a screen reader hears the
        // control appear in it as it hears its caption change. It has no box
        // of its own: the control lies in the window as any other.
        out = R"(<div class="live" aria-live="polite" aria-atomic="true">)" + out + "</div>";
    }
    return out;
}

std::string controls()
{
    std::string out;
    for (const ControlId id : kReadingOrder) {
        out += element(control(id));
        if (const std::optional<ControlId> caption = captionOfTile(id))
            out += element(control(*caption));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: web_page_controls PAGE OUTPUT\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::string_view kClientArea = R"(<div id="TForm1" role="group" aria-labelledby="caption"></div>)";
    const std::size_t at = page.find(kClientArea);
    if (!in || at == std::string::npos) {
        std::fprintf(stderr, "%s: no empty %s\n", argv[1], std::string(kClientArea).c_str());
        return 1;
    }
    try {
        page.insert(at + kClientArea.size() - std::string_view("</div>").size(), controls());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    return out ? 0 : 1;
}
