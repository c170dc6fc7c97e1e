// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/find_text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tarvik::model {
namespace {

// U+00C0 to U+017F as compared; '.' keeps the letter (in small letters): letters such as
// "ae" or sharp s stand for more than an accented base letter.
constexpr std::string_view LatinFolds = "aaaaaa.ceeeeiiii.nooooo.ouuuuy.."
                                        "aaaaaa.ceeeeiiii.nooooo.ouuuuy.y"
                                        "aaaaaaccccccccddddeeeeeeeeeegggg"
                                        "gggghhhhiiiiiiiiii..jjkk.lllllll"
                                        "lllnnnnnn...oooooo..rrrrrrssssss"
                                        "ssttttttuuuuuuuuuuuuwwyyyzzzzzz.";
constexpr char32_t LatinFirst = 0xC0;
static_assert(LatinFolds.size() == 0x180 - LatinFirst);

bool isCombiningMark(char32_t c) {
    return c >= 0x300 && c <= 0x36F;
}

char32_t smallLatinLetter(char32_t c) {
    if (c < 0x100)
        return c <= 0xDE && c != 0xD7 ? c + 0x20 : c;
    // In this block capitals and small letters alternate in pairs.
    const bool evenCapital = c < 0x138 || (c >= 0x14A && c < 0x178);
    return evenCapital && c % 2 == 0 ? c + 1 : c;
}

// The caption in compared letters, with the caption's index of each.
struct Folded {
    std::u32string letters;
    std::vector<std::size_t> from;
};

Folded fold(std::u32string_view text) {
    Folded folded;
    folded.letters.reserve(text.size());
    folded.from.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (const char32_t c = FoldForFind(text[i]); c != 0) {
            folded.letters.push_back(c);
            folded.from.push_back(i);
        }
    return folded;
}

} // namespace

char32_t FoldForFind(char32_t c) {
    if (c >= 'A' && c <= 'Z')
        return c + ('a' - 'A');
    if (c >= LatinFirst && c < LatinFirst + LatinFolds.size()) {
        const char base = LatinFolds[c - LatinFirst];
        return base == '.' ? smallLatinLetter(c) : static_cast<char32_t>(base);
    }
    if (isCombiningMark(c))
        return 0;
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20; // Greek and Cyrillic capitals
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

std::optional<FoundText> FindInCaption(std::u32string_view caption, std::u32string_view typed) {
    const std::u32string wanted = fold(typed).letters;
    if (wanted.empty())
        return std::nullopt;
    const Folded folded = fold(caption);
    const std::size_t at = folded.letters.find(wanted);
    if (at == std::u32string::npos)
        return std::nullopt;
    const std::size_t start = folded.from[at];
    std::size_t end = folded.from[at + wanted.size() - 1] + 1;
    while (end < caption.size() && isCombiningMark(caption[end]))
        ++end;
    return FoundText{start, end - start};
}

} // namespace tarvik::model
