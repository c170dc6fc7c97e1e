// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line is read before the application object exists, so that --help and
// --version work where no display can be reached.

#include <iosfwd>
#include <optional>

namespace tarvik {

// Handles --help, --version, --toggle and unknown options. Returns the exit code when the
// program ends here; nothing when it starts as usual. Qt's own standard options pass
// through.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err);

} // namespace tarvik
