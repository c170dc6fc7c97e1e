// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/colour.h"

#include "model/files/text.h"

#include <array>
#include <cstdio>

namespace tarvik::model {
namespace {

// Translates colour values to text and back, and deals out the automatic category colours. Both
// directions search this one table before turning to numbers, so a named colour is written as its
// name and read back to the same value. The table order is also what ColourNames hands out, as a
// view of static data that stays valid. AutoColourCycle keeps just a position of its own; the
// colours it steps through are shared constants.
constexpr std::array<NamedColour, 52> Names{{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", 0xFF00000A},
    {"clActiveCaption", 0xFF000002},
    {"clAppWorkSpace", 0xFF00000C},
    {"clBackground", 0xFF000001},
    {"clBtnFace", 0xFF00000F},
    {"clBtnHighlight", 0xFF000014},
    {"clBtnShadow", 0xFF000010},
    {"clBtnText", 0xFF000012},
    {"clCaptionText", 0xFF000009},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clGrayText", 0xFF000011},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clHotLight", 0xFF00001A},
    {"clInactiveBorder", 0xFF00000B},
    {"clInactiveCaption", 0xFF000003},
    {"clInactiveCaptionText", 0xFF000013},
    {"clInfoBk", 0xFF000018},
    {"clInfoText", 0xFF000017},
    {"clMenu", 0xFF000004},
    {"clMenuBar", 0xFF00001E},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuText", 0xFF000007},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0xFF000000},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clWindowText", 0xFF000008},
}};

// EntryCount fixes both this length and the point where Next wraps. Some colours repeat, entries 1
// and 4 for instance, so a colour does not tell which entry it came from.
constexpr std::array<Colour, AutoColourCycle::EntryCount> AutoColours{
    0x00FFEAFF, 0x00F4F4F4, 0x00EAEBFF, 0x00FFEAFF, 0x00FFEAEA,
    0x00EAFFFF, 0x00FFFFEA, 0x00EAEBFF, 0x00EBFFEA, 0x00FFEAEA,
};

} // namespace

std::span<const NamedColour> ColourNames() {
    return Names;
}

std::string ColourToText(Colour colour) {
    for (const auto& named : Names)
        if (named.value == colour)
            return std::string(named.name);
    // The text takes ten bytes with its closing NUL: "$", eight digits and the NUL. 0x00010203
    // gives "$00010203".
    char text[16];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(colour));
    return text;
}

std::optional<Colour> ColourFromText(std::string_view text) {
    for (const auto& named : Names)
        if (EqualsIgnoreCase(named.name, text))
            return named.value;
    if (const auto value = ParseInteger(text))
        return static_cast<Colour>(*value);
    return std::nullopt;
}

Colour AutoColourCycle::Entry(int n) {
    // Entries count from 1 and the array from 0. An n of 0 wraps to a huge index, so at() throws
    // for it just as for 11.
    return AutoColours.at(static_cast<std::size_t>(n - 1));
}

Colour AutoColourCycle::Next() {
    const Colour colour = Entry(next_);
    // The remainder is taken before adding 1, which keeps the position within 1 to 10: 9 goes to
    // 10, and 10 goes to 1.
    next_ = next_ % EntryCount + 1;
    return colour;
}

} // namespace tarvik::model
