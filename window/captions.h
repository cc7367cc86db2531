#pragma once

// How the window's labels read their captions: lines and access-key marks.

#include <string>
#include <string_view>
#include <vector>

namespace algebra {

// The lines of a caption as a label draws them: split at every line break (CR,
// LF, CR LF or LF CR; see normalizeLineBreaks); none for an empty caption.
std::vector<std::string> captionLines(std::string_view caption);

// A caption as it is drawn and as a screen reader reads it: "&" marks an access
// key and is not drawn, "&&" stands for one "&", and a "&" at the end is dropped.
std::string withoutAccessKeyMarks(std::string_view caption);

// The caption of a tile as one line for a screen reader: access-key marks
// removed and every run of line breaks and blanks one space, none at the ends.
// "Линейное \r\nуравнение,\r\nax+b=0" reads "Линейное уравнение, ax+b=0".
std::string spokenCaption(std::string_view caption);

}  // namespace algebra
