#pragma once
// Every file the program writes is replaced atomically: a crash or a full disk
// leaves either the old file or the new one, never a mix.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik::model {

// Outcome of a write; `error` says what went wrong when it failed.
struct WriteResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

// Writes the bytes to a temporary file in the target's folder, flushes it to
// disk and renames it over the target. On failure the target is untouched and
// the temporary file is gone.
WriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace tarvik::model
