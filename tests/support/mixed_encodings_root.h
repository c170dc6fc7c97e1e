// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data root tests/data/mixed-encodings, read by the Linux tests and by the Windows
// tests under Wine: one user, MIXED, whose files hold lines written by the Linux build
// (UTF-8) beside lines written by the Windows build (Windows-1252), and a pictures folder
// whose files have Unicode names ("caf\xC3\xA9.jpg", red; "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9e.jpg",
// green; "\xC5\x81\xC3\xB3d\xC5\xBA.jpg", red; "\xE6\x9D\xB1\xE4\xBA\xAC.jpg", green).

#include <filesystem>
#include <string>

namespace tarvik::test::mixed_encodings {

inline constexpr const char* UserName = "MIXED";

inline std::filesystem::path Fixture() {
    return std::filesystem::path(TARVIK_TEST_DATA_DIR) / "mixed-encodings";
}

// A copy of the fixture to load from, so that nothing a load writes reaches the sources.
inline void CopyFixture(const std::filesystem::path& to) {
    std::filesystem::copy(Fixture(), to, std::filesystem::copy_options::recursive);
}

// Every text in UTF-8, as both builds are to show it.
inline constexpr const char* UsersName = "Andr\xC3\xA9"; // 1252 in the file

enum class Picture { red, green, builtIn2 };

struct Button {
    const char* category;
    const char* name;
    const char* target;
    Picture picture;
};

// In the order of the panel: categories as listed, buttons in record order.
inline constexpr Button Buttons[] = {
    // UTF-8 lines
    {"B\xC3\xBC"
     "cher",
     "Caf\xC3\xA9", "/srv/caf\xC3\xA9/menu.txt", Picture::red},
    {"B\xC3\xBC"
     "cher",
     "\xE2\x80\x9CQuoted\xE2\x80\x9D", "https://example.org/\xC3\xBC", Picture::builtIn2},
    // Windows-1252 lines, 0x80 and 0x93/0x94 among them
    {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9",
     "C:\\Donn\xC3\xA9"
     "es\\caf\xC3\xA9.txt",
     Picture::red},
    {"Caf\xC3\xA9 \xE2\x82\xAC",
     "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
     "e",
     "C:\\Donn\xC3\xA9"
     "es\\cr\xC3\xA8me.exe [\xE2\x80\x9C"
     "a b\xE2\x80\x9D]",
     Picture::green},
    // UTF-8 lines whose names no ANSI code page of Wine's English setting holds
    {"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
     "\xC5\x81\xC3\xB3"
     "d\xC5\xBA",
     "C:\\Users\\Public\\\xC5\x81\xC3\xB3"
     "d\xC5\xBA",
     Picture::red},
    {"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1", "\xE6\x9D\xB1\xE4\xBA\xAC",
     "https://example.org/\xE6\x9D\xB1\xE4\xBA\xAC", Picture::green},
};

} // namespace tarvik::test::mixed_encodings
