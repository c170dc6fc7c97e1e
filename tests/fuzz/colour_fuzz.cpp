// SPDX-License-Identifier: GPL-3.0-or-later
// The colour form: any text reads without harm and the same in any letter case, and
// every colour written reads back as itself.
//
// Input: four bytes of a colour value, then the text.

#include "fuzz_support.h"
#include "model/files/text.h"
#include "model/launcher/colour.h"

#include <algorithm>
#include <cctype>
#include <cstring>

using namespace tarvik;

namespace {

// Changes only ASCII A to Z, whatever the locale; other bytes, including those of UTF-8 sequences,
// stay as they are.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool IsNamed(std::string_view text) {
    const auto names = model::ColourNames();
    return std::any_of(names.begin(), names.end(),
                       [&](const model::NamedColour& n) { return n.name == text; });
}

// Lower-case digits fail here: "$00FF00AA" passes, "$00ff00aa" does not. The size test comes
// first, so text[0] is never read from an empty text.
bool IsHexForm(std::string_view text) {
    return text.size() == 9 && text[0] == '$' &&
           std::all_of(text.begin() + 1, text.end(), [](char c) {
               // The cast matters because isdigit is undefined for negative char values.
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
           });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    model::Colour colour = 0;
    // An input shorter than a colour leaves the remaining bytes at 0.
    std::memcpy(&colour, data, std::min(size, sizeof colour));
    const std::string written = model::ColourToText(colour);
    fuzz::Check(IsNamed(written) || IsHexForm(written), "a colour is written as a name or $hex");
    // This also fails if the written text does not read as a colour at all.
    fuzz::Check(model::ColourFromText(written) == colour, "a colour written reads back");

    // The min keeps substr from throwing on short input: with 2 bytes it starts at 2 and gives an
    // empty text.
    const std::string_view text = fuzz::AsText(data, size).substr(std::min(size, sizeof colour));
    const auto read = model::ColourFromText(text);
    // Text that is no colour must stay unreadable in both cases too.
    fuzz::Check(model::ColourFromText(model::UpperCase(text)) == read &&
                    model::ColourFromText(LowerCase(text)) == read,
                "letter case does not change a colour read");
    if (read)
        fuzz::Check(model::ColourFromText(model::ColourToText(*read)) == read,
                    "a colour read is written back as itself");
    return 0;
}
