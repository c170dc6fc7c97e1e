// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mixed-encodings root loaded through the model and shown through platform::fromBytes,
// checked against the texts it was written with; the same check runs on Linux and, under
// Wine, on Windows.

#include "model/launcher/launcher_load.h"
#include "model/temp_folder.h"
#include "platform/bytes.h"
#include "support/mixed_encodings_root.h"

#include <QString>
#include <gtest/gtest.h>

namespace tarvik::test::mixed_encodings {

// What a text shows, in UTF-8 for readable failures; captions lose their leading blank.
inline std::string shown(const std::string& bytes) {
    return platform::fromBytes(bytes).trimmed().toStdString();
}

inline void ExpectShownAsWritten() {
    model::test::TempFolder root;
    CopyFixture(root.path());
    model::AutoColourCycle colours;
    std::string imagesPath;
    const model::LoadResult result =
        model::LoadLauncher(root.root(), UserName, colours, imagesPath);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(shown(result.data.trayHint), std::string("Tarvik | ") + UsersName);
    std::size_t next = 0;
    for (const model::LoadedCategory& category : result.data.categories)
        for (const model::LoadedButton& button : category.buttons) {
            ASSERT_LT(next, std::size(Buttons));
            const Button& expected = Buttons[next++];
            SCOPED_TRACE(expected.name);
            EXPECT_EQ(shown(category.caption), expected.category);
            EXPECT_EQ(shown(button.caption), expected.name);
            EXPECT_EQ(shown(result.data.model.AppList.at(button.record)), expected.target);
            EXPECT_EQ(button.imageIndex >= model::BuiltInImageCount,
                      expected.picture != Picture::builtIn2);
        }
    EXPECT_EQ(next, std::size(Buttons));
}

} // namespace tarvik::test::mixed_encodings
