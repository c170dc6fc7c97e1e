// SPDX-License-Identifier: GPL-3.0-or-later
// The profile reader on any file, and setting keys: the values set read back, no other
// value changes, and the file written holds every other line byte for byte.
//
// Input: section, then up to four key/value pairs and one key to watch (strings ended
// by a backslash and another byte, as FuzzedDataProvider reads them), the rest the file.

#include "fuzz_support.h"
#include "model/files/profile_file.h"
#include "model/files/text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

using namespace tarvik;
using model::Lines;
using model::Profile;

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return model::EqualsIgnoreCase(model::TrimView(a), model::TrimView(b));
}

// A key as the settings dialog writes one: one line, no "=", not a section header.
std::string KeyFrom(std::string_view raw) {
    std::string key = fuzz::OneLine(raw);
    key.erase(std::remove(key.begin(), key.end(), '='), key.end());
    if (model::TrimView(key).starts_with('['))
        key.insert(0, 1, 'k');
    return key;
}

// A value that reads back as written: one line, no surrounding blanks, not in quotes,
// not longer than a value read.
std::string ValueFrom(std::string_view raw) {
    std::string value = fuzz::OneLine(raw).substr(0, model::MaxProfileValueLength - 1);
    value = model::Trim(value);
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\''))
        value += 'x';
    return value;
}

struct Input {
    std::string section;
    model::ProfileValues values;
    std::string watchedKey;
    std::string file;
};

Input Parse(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    Input input;
    input.section = fuzz::OneLine(provider.ConsumeRandomLengthString(200));
    const int count = provider.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < count; ++i) {
        std::string key = KeyFrom(provider.ConsumeRandomLengthString(200));
        input.values.emplace_back(std::move(key),
                                  ValueFrom(provider.ConsumeRandomLengthString(3000)));
    }
    input.watchedKey = provider.ConsumeRandomLengthString(200);
    input.file = provider.ConsumeRemainingBytesAsString();
    return input;
}

// The value a key of the section holds after the set: the last one given for it.
const std::string* ValueSet(const Input& input, std::string_view key) {
    const std::string* found = nullptr;
    for (const auto& [k, v] : input.values)
        if (SameName(k, key))
            found = &v;
    return found;
}

void CheckSet(const Input& input, const Lines& before, const Lines& after) {
    const Profile old(before), now(after);
    for (const auto& [key, value] : input.values)
        fuzz::Check(now.Read(input.section, key) == *ValueSet(input, key),
                    "a value set reads back");
    fuzz::Check(input.values.empty() || now.HasSection(input.section),
                "the section is there after a set");
    // Another key, in this section and in a section named by it, keeps its value.
    if (!ValueSet(input, input.watchedKey))
        fuzz::Check(old.Read(input.section, input.watchedKey) ==
                        now.Read(input.section, input.watchedKey),
                    "another key of the section keeps its value");
    const std::string other = fuzz::OneLine(input.watchedKey);
    if (!SameName(other, input.section))
        for (const auto& [key, value] : input.values)
            fuzz::Check(old.Read(other, key) == now.Read(other, key),
                        "a key of another section keeps its value");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input input = Parse(data, size);

    // Any file reads, and no value read is longer than the limit.
    const Lines lines = model::SplitLinesKeepingNul(input.file);
    const Profile profile(lines);
    fuzz::Check(profile.Read(input.section, input.watchedKey).size() <=
                    model::MaxProfileValueLength,
                "a value read is cut at the limit");

    const Lines set = model::SetProfileValues(lines, input.section, input.values);
    CheckSet(input, lines, set);

    // The same through the file: a missing file when the input has no file part.
    const auto path = fuzz::Scratch() / "profile.ini";
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (!input.file.empty())
        model::test::WriteBytes(path, input.file);
    fuzz::Check(bool(model::WriteProfileValues(path, input.section, input.values)),
                "the profile is written");
    fuzz::Check(model::test::ReadBytes(path) == model::JoinLines(set),
                "the file holds every other line byte for byte");
    if (input.file.find('\0') == std::string::npos) {
        const Profile loaded = Profile::Load(path);
        for (const auto& [key, value] : input.values)
            fuzz::Check(loaded.Read(input.section, key) == *ValueSet(input, key),
                        "a value written reads back from the file");
    }
    return 0;
}
