// SPDX-License-Identifier: GPL-3.0-or-later
// A data root the Linux build wrote, edited here through the real button editor (a quick edit
// and the Manage Buttons window), keeps every character of every user: an edited field is
// written in the ANSI code page where it fits and in UTF-8 where it does not, and every field
// nobody touched keeps its bytes.

#include "manage/add_edit_buttons_form.h"
#include "manage/button_quick_edits.h"
#include "manage/manage_my_data_form.h"
#include "model/files/file_read.h"
#include "model/files/native_path.h"
#include "model/files/text.h"
#include "model/launcher/launcher_load.h"
#include "support/mixed_encodings_root.h"
#include "support/scripted_dialogs.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
namespace fixture = test::mixed_encodings;

// The stored lines of the fixture's UserData.txt, in record order.
const std::string Lodz = "\xC5\x81\xC3\xB3"
                         "d\xC5\xBA";
const std::string Greek = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1";

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

class RoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        if (GetACP() != 1252)
            GTEST_SKIP() << "the fixture's ANSI lines are Windows-1252";
        ASSERT_TRUE(temp.isValid());
        root = fs::path(temp.path().toStdWString());
        fixture::CopyFixture(root);
        before = linesOf(dataBytes());
        ASSERT_EQ(before.size(), std::size(fixture::Buttons));
    }

    std::string dataBytes() const {
        return model::ReadFileBytes(root / fixture::UserName / "UserData.txt").value_or("");
    }
    // What the launcher holds after the load.
    static model::UserData userDataOf(const model::LoadResult& loaded) {
        model::UserData data;
        data.paths = loaded.data.paths;
        data.picturesFolder = loaded.data.paths.buttonImagesPath;
        data.settings = loaded.data.settings;
        data.lists = loaded.data.model;
        return data;
    }
    model::LoadResult load() const {
        model::AutoColourCycle colours;
        std::string images;
        return model::LoadLauncher(model::PathText(root / ""), fixture::UserName, colours, images);
    }
    // The editor as the user leaves it: the caption with " 2" typed at its end, and OK.
    void appendToCaption(const QString& typed) {
        dialogs.onModal = [typed](QDialog& dialog) {
            auto& editor = dynamic_cast<TAddEditButtonsForm&>(dialog);
            editor.Edit1->setText(editor.Edit1->text() + typed);
            editor.SpeedButton8->click();
            return editor.result();
        };
    }
    // Every line as it was, byte for byte, except the edited ones, now as given (a save
    // writes the records category by category, so the order may change).
    void expectOnlyChanged(const std::vector<std::pair<std::string, std::string>>& changed) {
        std::vector<std::string> expected = before;
        for (const auto& [was, now] : changed) {
            const auto line = std::ranges::find(expected, was);
            ASSERT_NE(line, expected.end()) << was;
            *line = now;
        }
        std::vector<std::string> after = linesOf(dataBytes());
        std::ranges::sort(expected);
        std::ranges::sort(after);
        EXPECT_EQ(after, expected);
        const model::LoadResult again = load();
        ASSERT_TRUE(again.ok) << again.error;
    }
    // The record whose caption shows the text, in a new load.
    static std::size_t recordShowing(const model::LauncherModel& m, const std::string& caption) {
        for (std::size_t i = 0; i < m.ButList.size(); ++i)
            if (model::TextAsUtf8(model::TrimView(m.ButList[i])) == caption)
                return i;
        ADD_FAILURE() << "no button " << caption;
        return m.ButList.size();
    }

    test::ScriptedDialogs dialogs;
    QTemporaryDir temp;
    fs::path root;
    std::vector<std::string> before;
};

TEST_F(RoundTrip, AQuickEditWritesEachFieldSoThatItReadsBackExactly) {
    struct Case {
        std::string caption; // as shown
        QString typed;
        std::string was, now; // the record's line before and after
    };
    const std::string ansiCafe = "Caf\xE9 \x80,";
    const Case cases[] = {
        // A UTF-8 caption outside the code page stays UTF-8; the other fields keep their bytes.
        {Lodz, QStringLiteral(" 2"), Greek + "," + Lodz + ",C:\\Users\\Public\\" + Lodz + ",0",
         Greek + "," + Lodz + " 2,C:\\Users\\Public\\" + Lodz + ",0"},
        // A Linux user's caption that fits the code page is written there, as this build
        // always wrote; the untouched UTF-8 target keeps its bytes.
        {"Caf\xC3\xA9", QStringLiteral(" 2"),
         "B\xC3\xBC"
         "cher,Caf\xC3\xA9,/srv/caf\xC3\xA9/menu.txt,0",
         "B\xC3\xBC"
         "cher,Caf\xE9 2,/srv/caf\xC3\xA9/menu.txt,0"},
        // Typing a character the code page lacks makes that field UTF-8, and only that one.
        {"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e",
         QString::fromUtf8("\xC5\x81"),
         ansiCafe + "Cr\xE8me br\xFBl\xE9"
                    "e,C:\\Donn\xE9"
                    "es\\cr\xE8me.exe [\x93"
                    "a b\x94],1",
         ansiCafe + "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                    "e\xC5\x81,C:\\Donn\xE9"
                    "es\\cr\xE8me.exe "
                    "[\x93"
                    "a b\x94],1"},
    };
    std::vector<std::pair<std::string, std::string>> changed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const model::LoadResult now = load();
        ASSERT_TRUE(now.ok) << now.error;
        ButtonQuickEdits edits(nullptr, userDataOf(now));
        TAddEditButtonsForm editor;
        appendToCaption(c.typed);
        ASSERT_TRUE(edits.modify(recordShowing(now.data.model, c.caption), editor));
        changed.emplace_back(c.was, c.now);
        expectOnlyChanged(changed);
    }
    EXPECT_TRUE(dialogs.messages.empty());
    // For the Linux build to read what this build wrote (scripts/test-windows).
    if (const QString out = qEnvironmentVariable("TARVIK_ROUND_TRIP_OUT"); !out.isEmpty()) {
        std::error_code ec;
        fs::remove_all(out.toStdWString(), ec);
        fs::copy(root, out.toStdWString(), fs::copy_options::recursive, ec);
        EXPECT_FALSE(ec) << ec.message();
    }
}

TEST_F(RoundTrip, ManageButtonsSavesTheEditedRowAndKeepsTheOthersByteForByte) {
    const model::LoadResult loaded = load();
    ASSERT_TRUE(loaded.ok) << loaded.error;
    TManageMyDataForm form;
    form.fillFrom(userDataOf(loaded));
    form.show();
    auto* grid = form.findChild<QTableWidget*>(QStringLiteral("grid"));
    ASSERT_NE(grid, nullptr);
    // The grid lists the buttons by category: the last row is the last record.
    const int lastRow = grid->rowCount() - 1;
    grid->setCurrentCell(lastRow, 0);
    grid->selectRow(lastRow);
    appendToCaption(QStringLiteral(" 2"));
    form.findChild<QToolButton*>(QStringLiteral("SpeedButton3"))->click();
    form.findChild<QToolButton*>(QStringLiteral("SpeedButton12"))->click();
    EXPECT_TRUE(dialogs.messages.empty());
    const std::string tokyo = "\xE6\x9D\xB1\xE4\xBA\xAC";
    expectOnlyChanged({{Greek + "," + tokyo + ",https://example.org/" + tokyo + ",0",
                        Greek + "," + tokyo + " 2,https://example.org/" + tokyo + ",0"}});
}

} // namespace
} // namespace tarvik
