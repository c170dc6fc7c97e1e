// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the crash driver saves in each generation. Sizes change from one generation to the
// next, so a file cut short or mixed from two generations matches none of them.

#include "model/files/line_file.h"
#include "model/files/profile_file.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarvik::crash {

// Works out from a generation number alone the text that a save of it leaves on disk, so the
// process that writes and the one that checks can each build it apart. Filler and LineCount vary
// the sizes, and the other builders put the number and layout of each file on top. Nothing here is
// random or kept between calls.
enum class Kind { Single, Profile, Pair };

inline constexpr std::string_view UserName = "CRASH";

// Only root is given; the other paths derive from it in declaration order, once, so a later change
// of root needs a new Files.
struct Files {
    std::filesystem::path root;
    std::filesystem::path user = root / std::string(UserName);
    std::filesystem::path pictures = root / "Button Images";
    std::filesystem::path single = pictures / "Saved.dat";
    std::filesystem::path settings = user / "UserSettings.ini";
    std::filesystem::path categories = user / "UserCategories.txt";
    std::filesystem::path data = user / "UserData.txt";
};

inline std::string Filler(long generation, int line) {
    return std::string(static_cast<std::size_t>(20 + (generation * 7 + line * 13) % 90),
                       static_cast<char>('a' + (generation + line) % 26));
}

// Runs from 4 to 92 and starts again every 23 generations; neighbours always differ.
inline int LineCount(long generation) {
    return static_cast<int>(1 + generation % 23) * 4;
}

inline std::string SingleBytes(long generation) {
    model::Lines lines{"generation " + std::to_string(generation)};
    for (int i = 0; i < LineCount(generation) * 8; ++i)
        lines.push_back(Filler(generation, i));
    return model::JoinLines(lines);
}

inline model::Lines CategoryLines(long generation) {
    model::Lines lines;
    for (int i = 0; i < LineCount(generation); ++i)
        lines.push_back("G" + std::to_string(generation) + " " + Filler(generation, i));
    return lines;
}

// The generation whose categories these are, as their first line tells; -1 for none.
inline long GenerationOf(const model::Lines& categories) {
    if (categories.empty() || categories[0].size() < 2 || categories[0][0] != 'G')
        return -1;
    // Parsing stops at the space after the number: "G12 mmm" gives 12. Without digits it gives 0,
    // so callers compare the whole lines too.
    return std::atol(categories[0].c_str() + 1);
}

inline model::Lines DataLines(long generation) {
    model::Lines lines;
    const model::Lines categories = CategoryLines(generation);
    // Three records to a category, dealt in turn: in generation 0, with 4 categories, record 5
    // goes to category 1.
    for (int i = 0; i < LineCount(generation) * 3; ++i)
        lines.push_back(categories[static_cast<std::size_t>(i) % categories.size()] + ",b" +
                        std::to_string(i) + "," + Filler(generation, i) + ".exe,0");
    return lines;
}

inline model::Lines FirstSettingsLines() {
    return {"[User Settings]", "Users Name = Crash", "Button Icons=YES"};
}

inline model::ProfileValues SettingsValues(long generation) {
    return {{"Generation", std::to_string(generation)},
            {"Padding", Filler(generation, 0) + Filler(generation, 1) + Filler(generation, 2)}};
}

// Starts from the first lines, not the previous generation, so a match shows that repeated saves
// replaced both values and kept the other lines.
inline std::string SettingsBytes(long generation) {
    return model::JoinLines(
        model::SetProfileValues(FirstSettingsLines(), "User Settings", SettingsValues(generation)));
}

} // namespace tarvik::crash
