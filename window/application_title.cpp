/*
 * Cuts a path down to its bare file name by narrowing a view of it, first from the front and then
 * from the back, and copies only what remains.
 */
#include "window/application_title.h"

namespace algebra {

std::string applicationTitle(std::string_view executablePath)
{
    std::string_view name = executablePath;
    // The colon counts as a separator for paths such as C:solver.exe, which have a drive but no
    // slash. A path that ends in a separator leaves an empty name.
    const std::size_t separator = name.find_last_of("\\/:");
    if (separator != std::string_view::npos)
        name.remove_prefix(separator + 1);
    // Searched for only after the folders are gone; otherwise the dot in C:\v1.2\solver would cut
    // the name off inside the folder. Only the last extension goes: solver.old.exe gives
    // "solver.old", and .exe alone gives an empty title.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos)
        name = name.substr(0, dot);
    // The view points into the caller's text, so the result has to be a copy of its own.
    return std::string(name);
}

}  // namespace algebra
