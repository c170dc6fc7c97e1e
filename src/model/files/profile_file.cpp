// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/profile_file.h"

#include "model/files/file_read.h"
#include "model/files/native_path.h"
#include "model/files/save_lock.h"
#include "model/files/text.h"

#include <algorithm>

namespace tarvik::model {
namespace {

// The name of a section line ("[name]", blanks around it ignored); nothing for
// other lines. The last "]" closes it, so a name may hold "]".
std::optional<std::string_view> SectionName(std::string_view line) {
    line = TrimView(line);
    if (line.size() < 2 || line.front() != '[')
        return std::nullopt;
    const auto close = line.rfind(']');
    if (close == std::string_view::npos || close == 0)
        return std::nullopt;
    return TrimView(line.substr(1, close - 1));
}

std::string Folded(std::string_view name) {
    return UpperCase(TrimView(name));
}

std::string_view KeyOf(std::string_view line) {
    return TrimView(line.substr(0, line.find('=')));
}

// The reading rule before the length cut: outer blanks go, then one pair of quotes.
std::string_view Unquoted(std::string_view value) {
    value = TrimView(value);
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\''))
        value = value.substr(1, value.size() - 2);
    return value;
}

// A value the reading rule would change is written in one more pair of double quotes,
// which that rule takes off again; any other value is written as it is.
std::string StoredValue(const std::string& value) {
    return Unquoted(value) == value ? value : '"' + value + '"';
}

// Lines [begin, end) of the first section of that name; begin is its header.
struct SectionSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool found = false;
};

SectionSpan FindSection(const Lines& lines, std::string_view section) {
    SectionSpan span;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i]);
        if (!name)
            continue;
        if (span.found) {
            span.end = i;
            return span;
        }
        if (EqualsIgnoreCase(*name, TrimView(section)))
            span = {i, lines.size(), true};
    }
    return span;
}

void SetValue(Lines& lines, std::string_view section, const std::string& key,
              const std::string& value) {
    const std::string line = key + "=" + StoredValue(value);
    const SectionSpan span = FindSection(lines, section);
    if (!span.found) {
        lines.push_back(std::string(1, '[').append(section).append(1, ']'));
        lines.push_back(line);
        return;
    }
    std::size_t last = span.begin; // the section's last line that is not blank
    for (std::size_t i = span.begin + 1; i < span.end; ++i) {
        if (lines[i].find('=') != std::string::npos &&
            EqualsIgnoreCase(KeyOf(lines[i]), TrimView(key))) {
            lines[i] = line;
            return;
        }
        if (!TrimView(lines[i]).empty())
            last = i;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last + 1), line);
}

} // namespace

Profile::Profile(const Lines& lines) {
    Section* current = nullptr;
    for (const auto& line : lines) {
        if (const auto name = SectionName(line)) {
            sections_.emplace_back();
            std::string folded = Folded(*name);
            longestSection_ = std::max(longestSection_, folded.size());
            const auto [it, added] = index_.emplace(std::move(folded), sections_.size() - 1);
            current = added ? &sections_.back() : nullptr; // a repeated name is never read
            continue;
        }
        const auto equals = line.find('=');
        if (current && equals != std::string::npos)
            current->entries.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
}

Profile Profile::Load(const std::filesystem::path& path, std::string* refusal) {
    const auto lines = ReadLineFile(path, refusal);
    return lines ? Profile(*lines) : Profile();
}

// A name longer than every section's is none of them: a category name of megabytes is not
// copied to find that out.
bool Profile::MayHold(std::string_view section) const {
    return TrimView(section).size() <= longestSection_;
}

const std::string* Profile::Find(std::string_view section, std::string_view key) const {
    if (!MayHold(section))
        return nullptr;
    const auto it = index_.find(Folded(section));
    if (it == index_.end())
        return nullptr;
    for (const auto& [k, v] : sections_[it->second].entries)
        if (EqualsIgnoreCase(TrimView(k), TrimView(key)))
            return &v;
    return nullptr;
}

std::string Profile::Read(std::string_view section, std::string_view key) const {
    const std::string* value = Find(section, key);
    return value ? std::string(Unquoted(*value).substr(0, MaxProfileValueLength)) : std::string();
}

bool Profile::HasKey(std::string_view section, std::string_view key) const {
    return Find(section, key) != nullptr;
}

bool Profile::HasSection(std::string_view section) const {
    return MayHold(section) && index_.count(Folded(section)) != 0;
}

Lines SetProfileValues(const Lines& lines, std::string_view section, const ProfileValues& values) {
    Lines result = lines;
    for (const auto& [key, value] : values)
        SetValue(result, section, key, value);
    return result;
}

WriteResult WriteProfileValues(const std::filesystem::path& path, std::string_view section,
                               const ProfileValues& values,
                               const std::vector<std::string>& onlyWhereMissing) {
    // Read, change and write as one step: a save beside it would otherwise lose its keys.
    const SaveLock lock(path.parent_path(), SaveLockWait);
    if (!lock)
        return lock.result();
    // Never replace what could not be read.
    const FileContents now = ReadFileContents(path);
    if (now.state == FileContents::NotRead || now.state == FileContents::NotAFile)
        return {false, NotSavedOverMessage(now.refusal)};
    const Lines lines = SplitLinesKeepingNul(now.bytes);
    const Profile current(SplitLines(now.bytes));
    ProfileValues set;
    for (const auto& value : values)
        if (std::find(onlyWhereMissing.begin(), onlyWhereMissing.end(), value.first) ==
                onlyWhereMissing.end() ||
            !current.HasKey(section, value.first))
            set.push_back(value);
    return WriteLineFile(path, SetProfileValues(lines, section, set));
}

WriteResult WriteProfileValue(const std::filesystem::path& path, std::string_view section,
                              std::string_view key, std::string_view value) {
    return WriteProfileValues(path, section, {{std::string(key), std::string(value)}});
}

bool IsFlagOn(std::string_view value) {
    return UpperCase(value) == "YES";
}

std::string FlagText(bool on) {
    return on ? "YES" : "NO";
}

} // namespace tarvik::model
