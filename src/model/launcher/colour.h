// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours as stored in the data files: $00BBGGRR values, system colours
// $FF0000nn, and the 52 colour names.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvik::model {

// A 32-bit colour value: red in the lowest byte, then green, then blue.
using Colour = std::uint32_t;

inline constexpr Colour clWhite = 0x00FFFFFF;
inline constexpr Colour clCream = 0x00F0FBFF;
inline constexpr Colour clNavy = 0x00800000;
inline constexpr Colour clNone = 0x1FFFFFFF;
inline constexpr Colour clDefault = 0x20000000;

struct NamedColour {
    std::string_view name;
    Colour value;
};

// The 52 named colours in table order (the order a colour box lists them).
std::span<const NamedColour> ColourNames();

// The colour's name, or "$" and eight capital hexadecimal digits.
std::string ColourToText(Colour colour);

// A colour name (any letter case), else a decimal or "$" hexadecimal integer.
// Nothing for any other text, so the caller keeps its current colour.
std::optional<Colour> ColourFromText(std::string_view text);

// Red, green and blue parts of an ordinary colour.
inline std::uint8_t RedOf(Colour c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
inline std::uint8_t GreenOf(Colour c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
inline std::uint8_t BlueOf(Colour c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}
// True for $FF0000nn, the desktop's system colour number nn.
inline bool IsSystemColour(Colour c) {
    return (c & 0xFFFFFF00u) == 0xFF000000u;
}

// The automatic colours the category panel gives each new category: one cycle
// of ten pale colours for the whole run. A new cycle stands where the main
// window leaves it after its sample category took entry 1, so the first
// category of the first load takes entry 2.
class AutoColourCycle {
public:
    static constexpr int EntryCount = 10;
    // Entry n (1 to 10) of the cycle.
    static Colour Entry(int n);
    // The colour of the next category; moves the cycle on by one.
    Colour Next();
    // The entry (1 to 10) that Next() gives.
    int NextEntry() const { return next_; }

private:
    int next_ = 2;
};

} // namespace tarvik::model
