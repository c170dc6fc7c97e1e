// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UserSettings.ini and CategorySettings.ini as typed values: every key is named here
// once, and the launcher, the settings dialog and the category windows read and write
// through these functions only.

#include "model/files/atomic_file.h"
#include "model/files/profile_file.h"
#include "model/launcher/colour.h"
#include "model/user/user_setting_rows.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik::model {

struct UserSettings {
    std::string UsersName;
    bool StaysOnTop = false;
    bool AutoMinimise = false;
    std::optional<Colour> ButtonColour; // nothing when missing or unreadable
    std::optional<Colour> ButtonHoverColour;
    int ButtonHeight = ButtonHeightSetting.byDefault;
    int ButtonWidth = ButtonWidthSetting.byDefault;
    bool PanelGradients = false;
    bool PanelLabelOnSide = false;
    bool ButtonIcons = false;
    // As written by the key-sequence field ("Ctrl+Alt+Space"); empty for none.
    std::string ShowLauncherHotkey{DefaultShowLauncherHotkey};
    bool operator==(const UserSettings&) const = default;
};

UserSettings ReadUserSettings(const Profile& profile);
// Every key in one replacement of the file: a failure leaves it as it was. A missing
// colour is written empty.
WriteResult WriteUserSettings(const std::filesystem::path& path, const UserSettings& settings);
// The same, but a key whose value is still as `shown` (what the dialog was filled with) is
// written only where the file lacks it: the same user's change of it on another machine
// since stays.
WriteResult WriteUserSettings(const std::filesystem::path& path, const UserSettings& settings,
                              const UserSettings& shown);

// The keys of a category's section.
namespace CategorySettingsKey {
inline constexpr std::string_view Colour = "Colour";
inline constexpr std::string_view DefaultExpanded = "Default Expanded";
} // namespace CategorySettingsKey

struct CategorySettings {
    std::optional<Colour> colour; // nothing (also when unreadable): the automatic colour
    bool DefaultExpanded = false;
    bool operator==(const CategorySettings&) const = default;
};

CategorySettings ReadCategorySettings(const Profile& profile, std::string_view category);
// Both keys in one replacement of the file; no colour is written as an empty value.
WriteResult WriteCategorySettings(const std::filesystem::path& path, std::string_view category,
                                  const CategorySettings& settings);

} // namespace tarvik::model
