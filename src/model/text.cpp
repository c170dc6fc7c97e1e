/*
 * Trims, capitalises, compares and parses text byte by byte, without using the locale. Bytes above
 * 127 are never blanks, letters or digits here, so multi-byte text passes through whole.
 * Comparison and hexadecimal digits share one capital rule, and integer parsing takes off the sign
 * before handing the rest to a decimal or a hexadecimal reader. Failed parsing gives an empty
 * optional, which keeps it distinct from a parsed zero.
 */
#include "model/text.h"

#include <algorithm>
#include <limits>

namespace tarvik::model {
namespace {

char UpperChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char u = UpperChar(c);
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

std::optional<std::uint32_t> ParseHex(std::string_view digits) {
    // Eight digits fill 32 bits exactly, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return value;
}

// Decimal magnitude up to 2^31, enough for either sign.
std::optional<std::int64_t> ParseDecimal(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value stays far from overflow however long the
        // text is.
        if (value > std::int64_t{1} << 31)
            return std::nullopt;
    }
    return value;
}

} // namespace

bool IsBlank(char c) {
    // Where char is signed, a byte such as 0xE9 would be negative and count as blank without the
    // cast.
    return static_cast<unsigned char>(c) <= 32;
}

// The result points into the caller's text and lives no longer than it.
std::string_view TrimView(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), UpperChar);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first: std::equal reads as many bytes from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return UpperChar(x) == UpperChar(y);
           });
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '$') {
        const auto bits = ParseHex(text.substr(1));
        if (!bits)
            return std::nullopt;
        // Negated as unsigned, where wrapping is defined: "-$1" becomes 0xFFFFFFFF, which is -1,
        // as is "$FFFFFFFF".
        const std::uint32_t value = negative ? 0u - *bits : *bits;
        return static_cast<std::int32_t>(value);
    }
    const auto magnitude = ParseDecimal(text);
    if (!magnitude)
        return std::nullopt;
    const std::int64_t value = negative ? -*magnitude : *magnitude;
    // Only a positive 2147483648 is turned away here; with a minus sign it is the lowest 32-bit
    // value and fits.
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace tarvik::model
