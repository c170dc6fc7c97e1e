// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every setting of UserSettings.ini once: its key, and for a number what a missing or
// unreadable value reads as and the range the settings dialog offers. The reader, the
// writer, a new user's file, the settings dialog and the panel all take them from here.

#include <string_view>

namespace tarvik::model {

inline constexpr std::string_view UserSettingsSection = "User Settings";

// The keys of section "User Settings", in the order a new user's file holds them.
namespace UserSettingsKey {
inline constexpr std::string_view UsersName = "Users Name";
inline constexpr std::string_view StaysOnTop = "Tarvik always stays on top";
inline constexpr std::string_view AutoMinimise = "Auto minimise After App Launch";
inline constexpr std::string_view ButtonColour = "Button Colour";
inline constexpr std::string_view ButtonHoverColour = "Button Hover Colour";
inline constexpr std::string_view ButtonHeight = "Button Height";
inline constexpr std::string_view ButtonWidth = "Button Width";
inline constexpr std::string_view PanelGradients = "Panel Gradients";
inline constexpr std::string_view PanelLabelOnSide = "Panel Label on side";
inline constexpr std::string_view ButtonIcons = "Button Icons";
// Not in a new user's file; only the settings dialog writes it.
inline constexpr std::string_view ShowLauncherHotkey = "Show Launcher Hotkey";
} // namespace UserSettingsKey

struct NumberSetting {
    std::string_view key;
    int byDefault; // a new user's value, and what a missing or unreadable one reads as
    int minimum;   // the settings dialog's range; a stored value outside it is kept
    int maximum;
};

inline constexpr NumberSetting ButtonHeightSetting{UserSettingsKey::ButtonHeight, 40, 30, 80};
inline constexpr NumberSetting ButtonWidthSetting{UserSettingsKey::ButtonWidth, 180, 150, 250};

// The key combination that shows the launcher when the file names none: a missing key
// means this one, an empty value means no combination.
inline constexpr std::string_view DefaultShowLauncherHotkey = "Ctrl+Alt+Space";

// What a new user's file holds for each key but the numbers, spelled as that file has
// always spelled it (its spacing included).
struct NewUserLine {
    std::string_view key;
    std::string_view rest; // after the key: the separator and the value
};

inline constexpr NewUserLine NewUserSettings[] = {
    {UserSettingsKey::UsersName, " = "},
    {UserSettingsKey::StaysOnTop, " =NO"},
    {UserSettingsKey::AutoMinimise, " =NO"},
    {UserSettingsKey::ButtonColour, "=clWhite"},
    {UserSettingsKey::ButtonHoverColour, "=clCream"},
    {ButtonHeightSetting.key, "="}, // then the number's default
    {ButtonWidthSetting.key, "="},
    {UserSettingsKey::PanelGradients, "=YES"},
    {UserSettingsKey::PanelLabelOnSide, "=YES"},
    {UserSettingsKey::ButtonIcons, "=YES"},
};

} // namespace tarvik::model
