// SPDX-License-Identifier: GPL-3.0-or-later
// The user's settings, saved over any file: every value reads back as it was written,
// also after the next save; a text the reading rule leaves alone is written as it is;
// saving what was read changes no byte.
//
// Input: the switches, colours and sizes from the end (as FuzzedDataProvider takes
// numbers); from the front the name and the key combination (strings ended by a
// backslash and another byte), the rest the file as it was before the save.

#include "fuzz_support.h"
#include "model/files/line_file.h"
#include "model/user/settings_files.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

using namespace tarvik;
using model::UserSettings;

namespace {

struct Input {
    UserSettings settings;
    std::string file;
};

std::optional<model::Colour> ColourFrom(FuzzedDataProvider& provider) {
    const bool present = provider.ConsumeBool();
    const auto value = provider.ConsumeIntegral<model::Colour>();
    return present ? std::optional(value) : std::nullopt;
}

// A text as the dialog gives one: a line of a file holds no line break and no NUL, and a
// value longer than a value read cannot come back whole.
std::string TextFrom(FuzzedDataProvider& provider) {
    return fuzz::OneLine(provider.ConsumeRandomLengthString(model::MaxProfileValueLength));
}

Input Parse(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    Input input;
    UserSettings& s = input.settings;
    s.StaysOnTop = provider.ConsumeBool();
    s.AutoMinimise = provider.ConsumeBool();
    s.PanelGradients = provider.ConsumeBool();
    s.PanelLabelOnSide = provider.ConsumeBool();
    s.ButtonIcons = provider.ConsumeBool();
    s.ButtonColour = ColourFrom(provider);
    s.ButtonHoverColour = ColourFrom(provider);
    s.ButtonHeight = provider.ConsumeIntegral<int>();
    s.ButtonWidth = provider.ConsumeIntegral<int>();
    s.UsersName = TextFrom(provider);
    s.ShowLauncherHotkey = TextFrom(provider);
    input.file = provider.ConsumeRemainingBytesAsString();
    return input;
}

// The reading rule leaves the text as it is.
bool ReadsAsItIs(const std::string& text) {
    return model::Profile(model::Lines{"[S]", "K=" + text}).Read("S", "K") == text;
}

bool HoldsLine(const model::Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input input = Parse(data, size);
    // A NUL ends the text a reader sees; what follows it is kept but never read.
    if (input.file.find('\0') != std::string::npos)
        return 0;
    const auto path = fuzz::Scratch() / "UserSettings.ini";
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (!input.file.empty())
        model::test::WriteBytes(path, input.file);

    const UserSettings& written = input.settings;
    fuzz::Check(bool(model::WriteUserSettings(path, written)), "the settings are written");
    const UserSettings read = model::ReadUserSettings(model::Profile::Load(path));
    fuzz::Check(read == written, "what is written reads back");

    namespace Key = model::UserSettingsKey;
    const auto lines = model::ReadLineFile(path);
    fuzz::Check(lines.has_value(), "the file reads");
    for (const auto& [key, text] :
         {std::pair{Key::UsersName, &written.UsersName},
          std::pair{Key::ShowLauncherHotkey, &written.ShowLauncherHotkey}})
        if (ReadsAsItIs(*text))
            fuzz::Check(HoldsLine(*lines, std::string(key) + "=" + *text),
                        "a text that needs no quotes is written as it is");

    const std::string saved = model::test::ReadBytes(path);
    fuzz::Check(bool(model::WriteUserSettings(path, read)), "the settings are written again");
    fuzz::Check(model::test::ReadBytes(path) == saved, "saving what was read changes nothing");
    return 0;
}
