// What the page's tests know of the window, from its rules and never typed
// again in a test: printed under Node as one JSON object (drivers/sites.mjs
// reads it).
//   controls      every control in the table's order: {name, kind, tabOrder}, the kind as
//                 ControlKind names it ("EditBox", "Label", "PushButton", "SpeedButton"),
//                 tabOrder -1 for a control that never takes the focus
//   kinds         the six problem kinds in the handlers' order: {handler, tile, caption, title, prompts}
//   editBoxes     Edit1 to Edit6; prompts: Label1 to Label6
//   resultLine, titleLine, calculateButton
//   tabOrder      the controls that take the focus, in the order Tab visits them
//   readingOrder  the objects a screen reader meets, in the order it reads them

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "window/controls.h"
#include "window/problem_kinds.h"
#include "window/screen_reader.h"

namespace {

using namespace algebra;

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string_view kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::EditBox:
        return "EditBox";
    case ControlKind::Label:
        return "Label";
    case ControlKind::PushButton:
        return "PushButton";
    case ControlKind::SpeedButton:
        return "SpeedButton";
    }
    return "?";
}

std::string name(ControlId id)
{
    return quoted(control(id).name);
}

std::string names(std::span<const ControlId> ids)
{
    std::string out = "[";
    for (const ControlId id : ids)
        out += (out.size() > 1 ? "," : "") + name(id);
    return out + "]";
}

std::string texts(std::span<const std::string_view> lines)
{
    std::string out = "[";
    for (const std::string_view line : lines)
        out += (out.size() > 1 ? "," : "") + quoted(line);
    return out + "]";
}

}  // namespace

int main()
{
    std::string facts = "{\"controls\":[";
    for (const Control& c : kControls) {
        facts += (c.id == kControls.front().id ? "" : ",") + std::string("{\"name\":") + quoted(c.name) +
                 ",\"kind\":" + quoted(kindName(c.kind)) + ",\"tabOrder\":" + std::to_string(c.tabOrder) + "}";
    }
    facts += "],\"kinds\":[";
    for (const KindChoice& k : kKindChoices) {
        facts += (&k == kKindChoices.data() ? "" : ",") + std::string("{\"handler\":") +
                 quoted(handlerName(k.handler)) + ",\"tile\":" + name(k.tile) + ",\"caption\":" + name(k.caption) +
                 ",\"title\":" + quoted(k.title) + ",\"prompts\":" + texts(k.prompts) + "}";
    }
    facts += "],\"editBoxes\":" + names(kEditBoxes) + ",\"prompts\":" + names(kPrompts) +
             ",\"resultLine\":" + name(kResultLine) + ",\"titleLine\":" + name(kTitleLine) +
             ",\"calculateButton\":" + name(kCalculateButton) + ",\"tabOrder\":" + names(kTabOrder) +
             ",\"readingOrder\":" + names(kReadingOrder) + "}\n";
    std::fputs(facts.c_str(), stdout);
    return 0;
}
