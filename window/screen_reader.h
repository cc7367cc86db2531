#pragma once

// What a screen reader finds in the window, for every front-end: a tile is read
// under its caption's words and the caption lying over it is not read again; a
// field is read under its prompt, which comes just before it and labels it; the
// objects come in the window's reading order.

#include <array>
#include <optional>

#include "window/controls.h"
#include "window/problem_kinds.h"

namespace algebra {

// The label lying over `tile`, whose words name it (Label8 for Button1); nothing
// for a control that is no tile.
constexpr std::optional<ControlId> captionOfTile(ControlId tile)
{
    for (const KindChoice& choice : kKindChoices) {
        if (choice.tile == tile)
            return choice.caption;
    }
    return std::nullopt;
}

// The tile that `label` names when it is a tile's caption (Button1 for Label8),
// or nothing.
constexpr std::optional<ControlId> tileOfCaption(ControlId label)
{
    for (const KindChoice& choice : kKindChoices) {
        if (choice.caption == label)
            return choice.tile;
    }
    return std::nullopt;
}

// The prompt that names the edit box `field` (Label1 for Edit1), or nothing.
constexpr std::optional<ControlId> promptOfField(ControlId field)
{
    for (std::size_t row = 0; row < kEditBoxes.size(); ++row) {
        if (kEditBoxes[row] == field)
            return kPrompts[row];
    }
    return std::nullopt;
}

// The edit box that the prompt `label` names (Edit1 for Label1), or nothing.
constexpr std::optional<ControlId> fieldOfPrompt(ControlId label)
{
    for (std::size_t row = 0; row < kPrompts.size(); ++row) {
        if (kPrompts[row] == label)
            return kEditBoxes[row];
    }
    return std::nullopt;
}

// Whether a screen reader meets `id` as an object of its own: every control
// but the tiles' captions, which are read as their tiles' names.
constexpr bool readOnItsOwn(ControlId id)
{
    return !tileOfCaption(id).has_value();
}

// Whether a screen reader says the new caption of `label` as soon as it is
// set, wherever the focus is, and reads nothing else of the window with it:
// the title line, which names the kind just chosen, and the answer line, after
// every press that sets it (the same text again too). A front-end tells it
// as its toolkit tells a status message, with no control added to the window.
constexpr bool announcedWhenSet(ControlId label)
{
    return label == kTitleLine || label == kResultLine;
}

// The object a screen reader finds where the mouse finds `under`: a tile's
// caption is its tile.
constexpr ControlId accessibleAt(ControlId under)
{
    return tileOfCaption(under).value_or(under);
}

// The objects read on their own in the order a screen reader reads them, as
// the window is read: the six tiles, down the left column and then down the
// right one, and then the centre column from the top: the title line, each
// prompt followed by its field, a before b before c, the answer line and the
// push button. The tiles come together, as the one choice they make; the
// right column is not left for after the push button. Hidden controls keep
// their places, so that the order never changes while the window is open.
// clang-format off
inline constexpr std::array<ControlId, 21> kReadingOrder{
    ControlId::Button1, ControlId::Button2, ControlId::Button3,
    ControlId::Button4, ControlId::Button6, ControlId::Button5,
    ControlId::Label14,
    ControlId::Label1, ControlId::Edit1,
    ControlId::Label2, ControlId::Edit2,
    ControlId::Label3, ControlId::Edit3,
    ControlId::Label4, ControlId::Edit4,
    ControlId::Label5, ControlId::Edit5,
    ControlId::Label6, ControlId::Edit6,
    ControlId::Label7,
    ControlId::Button7,
};
// clang-format on

}  // namespace algebra
