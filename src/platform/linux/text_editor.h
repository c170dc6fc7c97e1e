#pragma once
// The desktop's default application for plain text, found through its MIME associations
// (mimeapps.list, then mimeinfo.cache) and written as a launch target: the program, and
// its other arguments in brackets.

#include <string>

namespace tarvik::platform {

// Empty when no installed application is associated, or its command cannot be written
// as a launch target.
std::string defaultTextEditorTarget();

} // namespace tarvik::platform
