// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the launcher window tests share: a fake platform with a 40-pixel bottom panel on
// the 1920 x 1080 screen, scripted dialogs, and a data root of their own.

#include "app/tarvik_main_form.h"
#include "manage/manage_my_data_form.h"
#include "model/files/file_read.h"
#include "model/files/line_file.h"
#include "support/fake_platform.h"
#include "support/scripted_dialogs.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tarvik::test {

// The colour painted most in the area of a picture of a window: the fill behind its text.
inline QColor dominantColour(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb most = 0;
    int best = -1;
    for (const auto& [rgb, count] : counts)
        if (count > best)
            best = count, most = rgb;
    return QColor(most);
}

inline platform::Panel bottomPanel(int height) {
    return {platform::PanelEdge::Bottom, QRect(0, 1080 - height, 1920, height)};
}

// A user's four files, line by line.
struct UserFiles {
    model::Lines settings;
    model::Lines categories;
    model::Lines categorySettings;
    model::Lines data;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        fake.panel = bottomPanel(40);
        fake.programFolderPath = path("program/");
        fake.settingsReadPath = path("config/Tarvik.ini");
        fake.settingsWritePath = path("config/Tarvik.ini");
        fake.dataRoot = path("data/");
        QDir(temp.path()).mkpath(QStringLiteral("data"));
        QDir(temp.path()).mkpath(QStringLiteral("config"));
    }

    std::string path(const std::string& relative) const {
        return temp.path().toStdString() + "/" + relative;
    }

    void writeLines(const std::string& relative, const model::Lines& lines) const {
        std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
        ASSERT_TRUE(model::WriteLineFile(path(relative), lines));
    }

    // Writes the files of user TESTER under the data root.
    void writeUser(const UserFiles& files) const {
        writeLines("data/TESTER/UserSettings.ini", files.settings);
        writeLines("data/TESTER/UserCategories.txt", files.categories);
        writeLines("data/TESTER/CategorySettings.ini", files.categorySettings);
        writeLines("data/TESTER/UserData.txt", files.data);
    }

    // A launcher window for user TESTER, loaded from the data root.
    std::unique_ptr<TTarvikMainForm> loadedForm() {
        auto form = std::make_unique<TTarvikMainForm>();
        form->useUser(path("data/"), "TESTER");
        EXPECT_TRUE(form->GetUserData());
        form->MinimizeRestore1->setText("Minimise"); // as the start leaves it
        return form;
    }

    QTemporaryDir temp;
    FakePlatform fake;
    ScriptedDialogs dialogs;
};

// A launcher window loaded for user TESTER, with a Manage Buttons window of the test's own;
// a test writes the user's files first, then opens it.
class LauncherTest : public AppTest {
protected:
    // The launcher goes first, before the windows it was handed.
    void TearDown() override { form.reset(); }

    void openLauncher() {
        form = loadedForm();
        form->setManageButtonsForm(&manage);
    }
    std::filesystem::path userFile(const char* name) const { return path("data/TESTER/") + name; }
    static std::string bytes(const std::filesystem::path& file) {
        return model::ReadFileBytes(file).value_or("(unreadable)");
    }

    TManageMyDataForm manage;
    std::unique_ptr<TTarvikMainForm> form;
};

} // namespace tarvik::test
