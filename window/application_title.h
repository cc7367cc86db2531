#pragma once

#include <string>
#include <string_view>

namespace algebra {

// The application title derived from the path of the running executable (UTF-8):
// the path less everything up to and including its last "\", "/" or ":", less
// the extension, which runs from the last "." after that point to the end.
// C:\Programs\solver.exe gives "solver"; a name without a dot is taken whole.
// It is the caption of the failure dialog and of the program's task-bar entry.
std::string applicationTitle(std::string_view executablePath);

}  // namespace algebra
