// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Profile (ini) files: sections of key=value lines, read with the rules every
// reader of these files relies on, written without disturbing other lines.

#include "model/files/atomic_file.h"
#include "model/files/line_file.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarvik::model {

// Values longer than this are cut when read.
inline constexpr std::size_t MaxProfileValueLength = 2047;

// A parsed profile for reading. Section names and keys match ignoring a-z case
// and surrounding blanks; the first section and the first key of a name count.
class Profile {
public:
    Profile() = default;
    explicit Profile(const Lines& lines);

    // Reads a file; a missing or unreadable file gives an empty profile, and one too
    // large sets `refusal` as ReadLineFile does.
    static Profile Load(const std::filesystem::path& path, std::string* refusal = nullptr);

    // The value of a key without its surrounding blanks and without one pair of
    // enclosing quotes (" or '), at most MaxProfileValueLength bytes; the empty
    // text when the section or key is missing.
    std::string Read(std::string_view section, std::string_view key) const;

    // True when the section exists.
    bool HasSection(std::string_view section) const;
    // True when the section holds the key, whatever its value.
    bool HasKey(std::string_view section, std::string_view key) const;

private:
    // The raw value of the first such key; nothing when the section or key is missing.
    const std::string* Find(std::string_view section, std::string_view key) const;

    struct Section {
        std::vector<std::pair<std::string, std::string>> entries; // raw key, raw value
    };
    bool MayHold(std::string_view section) const;

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> index_; // folded name -> first section
    std::size_t longestSection_ = 0;                     // of the folded names
};

// One key and its new value.
using ProfileValues = std::vector<std::pair<std::string, std::string>>;

// The lines after setting the keys of one section: an existing key's line
// becomes key=value, a missing key is added after the last line of its
// section, a missing section is added at the end. Every other line is kept.
// A value that Read would not give back as it is (outer blanks, or wholly in a pair
// of quotes) is written in double quotes, so that it reads back unchanged.
Lines SetProfileValues(const Lines& lines, std::string_view section, const ProfileValues& values);

// Sets the keys of one section in the file in one atomic replacement (all or
// none), holding the folder's save lock; a missing file is created. The keys named in
// `onlyWhereMissing` are set only where the section does not hold them yet: what another
// save wrote there since is kept.
WriteResult WriteProfileValues(const std::filesystem::path& path, std::string_view section,
                               const ProfileValues& values,
                               const std::vector<std::string>& onlyWhereMissing = {});

// Sets one key; same rules as WriteProfileValues.
WriteResult WriteProfileValue(const std::filesystem::path& path, std::string_view section,
                              std::string_view key, std::string_view value);

// A flag is on when its value in capitals is "YES".
bool IsFlagOn(std::string_view value);
// "YES" or "NO".
std::string FlagText(bool on);

} // namespace tarvik::model
