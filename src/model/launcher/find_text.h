// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Type to find: where a typed text occurs in a button's caption. Letter case and accents do
// not count, so "cafe" finds "Café" and "LODZ" finds "Łódź".

#include <cstddef>
#include <optional>
#include <string_view>

namespace tarvik::model {

// A place in a caption, in code points.
struct FoundText {
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const FoundText&) const = default;
};

// The letter a code point is compared as: small letters, Latin letters without their accents
// or strokes. Combining accents compare as nothing (0).
char32_t FoldForFind(char32_t c);

// The first place where the typed text occurs in the caption, taking in any accents that
// follow it there. An empty typed text (or one of accents only) finds nothing.
std::optional<FoundText> FindInCaption(std::u32string_view caption, std::u32string_view typed);

} // namespace tarvik::model
