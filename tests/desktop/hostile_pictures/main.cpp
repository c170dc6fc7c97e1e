// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the hostile pictures of the model's tests into a folder, as NAME0.jpg,
// NAME1.jpg, ..., for the desktop tests: tarvik_hostile_pictures FOLDER NAME

#include "model/hostile_jpegs.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tarvik_hostile_pictures FOLDER NAME\n";
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    const auto pictures = tarvik::model::test::HostileJpegs();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto file = folder / (argv[2] + std::to_string(i) + ".jpg");
        tarvik::model::test::WriteBytes(file, pictures[i].second);
        std::cout << file.string() << ": " << pictures[i].first << '\n';
    }
    return 0;
}
