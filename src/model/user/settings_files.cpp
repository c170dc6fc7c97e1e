// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/user/settings_files.h"

#include "model/files/text.h"

#include <algorithm>

namespace tarvik::model {
namespace {

// Blank text, text that is no integer and a decimal beyond 32 bits all give the fallback. A number
// that does parse is returned as it is, with no limit on its size or sign.
int IntegerOr(std::string_view text, int fallback) {
    if (TrimView(text).empty())
        return fallback;
    return ParseInteger(text).value_or(fallback);
}

// An unset colour becomes empty text, so its key still has an entry among the values to write.
std::string ColourOrEmpty(const std::optional<Colour>& colour) {
    return colour ? ColourToText(*colour) : std::string();
}

} // namespace

UserSettings ReadUserSettings(const Profile& profile) {
    namespace Key = UserSettingsKey;
    const auto read = [&](std::string_view key) { return profile.Read(UserSettingsSection, key); };
    UserSettings settings;
    settings.UsersName = read(Key::UsersName);
    settings.StaysOnTop = IsFlagOn(read(Key::StaysOnTop));
    settings.AutoMinimise = IsFlagOn(read(Key::AutoMinimise));
    settings.ButtonColour = ColourFromText(read(Key::ButtonColour));
    settings.ButtonHoverColour = ColourFromText(read(Key::ButtonHoverColour));
    // Height and width take both their key and their default from one setting object, and the
    // writer below uses the same key, so reading and writing cannot drift apart.
    settings.ButtonHeight = IntegerOr(read(ButtonHeightSetting.key), ButtonHeightSetting.byDefault);
    settings.ButtonWidth = IntegerOr(read(ButtonWidthSetting.key), ButtonWidthSetting.byDefault);
    settings.PanelGradients = IsFlagOn(read(Key::PanelGradients));
    settings.PanelLabelOnSide = IsFlagOn(read(Key::PanelLabelOnSide));
    settings.ButtonIcons = IsFlagOn(read(Key::ButtonIcons));
    // A missing key leaves the default the struct was made with, while a key that is present
    // replaces it even when its text is empty. Reading without the test could not tell the two
    // apart.
    if (profile.HasKey(UserSettingsSection, Key::ShowLauncherHotkey))
        settings.ShowLauncherHotkey = read(Key::ShowLauncherHotkey);
    return settings;
}

namespace {

// The single list of what is saved, used by both forms of WriteUserSettings. A new setting needs a
// line here and one in ReadUserSettings, or it is lost between a save and the next load.
ProfileValues UserSettingsValues(const UserSettings& settings) {
    namespace Key = UserSettingsKey;
    const auto key = [](std::string_view name) { return std::string(name); };
    return {
        {key(Key::UsersName), settings.UsersName},
        {key(Key::StaysOnTop), FlagText(settings.StaysOnTop)},
        {key(Key::AutoMinimise), FlagText(settings.AutoMinimise)},
        {key(Key::ButtonColour), ColourOrEmpty(settings.ButtonColour)},
        {key(Key::ButtonHoverColour), ColourOrEmpty(settings.ButtonHoverColour)},
        {key(ButtonHeightSetting.key), std::to_string(settings.ButtonHeight)},
        {key(ButtonWidthSetting.key), std::to_string(settings.ButtonWidth)},
        {key(Key::PanelGradients), FlagText(settings.PanelGradients)},
        {key(Key::PanelLabelOnSide), FlagText(settings.PanelLabelOnSide)},
        {key(Key::ButtonIcons), FlagText(settings.ButtonIcons)},
        {key(Key::ShowLauncherHotkey), settings.ShowLauncherHotkey},
    };
}

} // namespace

WriteResult WriteUserSettings(const std::filesystem::path& path, const UserSettings& settings) {
    return WriteProfileValues(path, UserSettingsSection, UserSettingsValues(settings));
}

// Settings are compared in their written form with the ones in shown, and the keys that did not
// change are handed on by name beside the full list. If shown has a height of 30 and settings has
// 40, the height is left out of unchanged, while a width equal in both is named there.
WriteResult WriteUserSettings(const std::filesystem::path& path, const UserSettings& settings,
                              const UserSettings& shown) {
    const ProfileValues before = UserSettingsValues(shown);
    const ProfileValues values = UserSettingsValues(settings);
    std::vector<std::string> unchanged;
    for (const auto& value : values)
        if (std::find(before.begin(), before.end(), value) != before.end())
            unchanged.push_back(value.first);
    return WriteProfileValues(path, UserSettingsSection, values, unchanged);
}

// Each category has a section of its own, named by the category itself, so the name must be the
// one it was written under.
CategorySettings ReadCategorySettings(const Profile& profile, std::string_view category) {
    CategorySettings settings;
    settings.colour = ColourFromText(profile.Read(category, CategorySettingsKey::Colour));
    settings.DefaultExpanded =
        IsFlagOn(profile.Read(category, CategorySettingsKey::DefaultExpanded));
    return settings;
}

WriteResult WriteCategorySettings(const std::filesystem::path& path, std::string_view category,
                                  const CategorySettings& settings) {
    // Both values are passed at each save, so a caller that changes one must fill in the other
    // from what was read.
    return WriteProfileValues(
        path, category,
        {{std::string(CategorySettingsKey::Colour), ColourOrEmpty(settings.colour)},
         {std::string(CategorySettingsKey::DefaultExpanded), FlagText(settings.DefaultExpanded)}});
}

} // namespace tarvik::model
