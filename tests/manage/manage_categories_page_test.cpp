// SPDX-License-Identifier: GPL-3.0-or-later
// The Manage Buttons window filled from the user's records, and its Categories page, each
// category edit made through the real category editor.

#include "manage/manage_my_data_form.h"

#include "manage/add_edit_category_form.h"
#include "model/files/atomic_file.h"
#include "model/files/file_read.h"
#include "support/grid_rows.h"
#include "support/scripted_dialogs.h"
#include "support/user_data.h"
#include "widgets/color_box.h"
#include "widgets/picture_button.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using test::Rows;

struct Records {
    // The last four run in parallel, one entry per record at the same position. The first is
    // independent: it may name categories that have no record, repeat a name, or lack one that a
    // record uses.
    model::Lines categories, cat, but, app, index;
};

// Records from "category,button" pairs; targets are the button name + ".exe".
Records records(model::Lines categories,
                std::initializer_list<std::pair<const char*, const char*>> list,
                model::Lines indices = {}) {
    // Indices passed in are kept as given, blanks included; the loop below only adds what is
    // missing at the end.
    Records r{std::move(categories), {}, {}, {}, std::move(indices)};
    for (const auto& [cat, but] : list) {
        r.cat.push_back(cat);
        r.but.push_back(but);
        r.app.push_back(std::string(but) + ".exe");
        // A record without a given index gets its 1-based position in the file, so the third
        // record gets "3". This number lets the expected rows show which record ended up where
        // after grouping.
        if (r.index.size() < r.cat.size())
            r.index.push_back(std::to_string(r.cat.size()));
    }
    return r;
}

class CategoriesPageTest : public ::testing::Test {
protected:
    // The settings path is set but no file is created, so a test starts without stored settings
    // until it calls writeSettings.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        settingsFile = fs::path(folder.path().toStdString()) / "CategorySettings.ini";
    }

    void fill(const Records& r) {
        model::UserData data = test::userDataOf(r.categories, r.cat, r.but, r.app, r.index);
        // Points the form at the temporary folder, so what the category editor reads and writes
        // can be prepared and checked by the test.
        data.paths.categorySettingsFile = settingsFile.string();
        form.fillFrom(data);
    }
    void writeSettings(const std::string& bytes) {
        // Binary mode keeps the \r\n line ends exactly as written. The stream is a temporary, so
        // it is closed, and the bytes are in the file, when the statement ends.
        std::ofstream(settingsFile, std::ios::binary) << bytes;
    }
    template <typename T> T* control(const char* name) {
        T* found = form.findChild<T*>(QString::fromLatin1(name));
        // An ASSERT cannot be used in a function that returns a value, so a wrong name is recorded
        // here together with that name.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* button) { control<QToolButton>(button)->click(); }
    QListWidget& list() { return *control<QListWidget>("CategoriesList"); }
    QTableWidget& grid() { return *control<QTableWidget>("grid"); }

    std::vector<std::string> listItems() {
        std::vector<std::string> items;
        for (int i = 0; i < list().count(); ++i)
            items.push_back(list().item(i)->text().toStdString());
        return items;
    }
    // Asks for the selection rather than the current row, because a Qt list can have a current
    // item that is not selected. The result is -1 when nothing is selected.
    int selectedListRow() {
        const auto selected = list().selectedItems();
        return selected.isEmpty() ? -1 : list().row(selected.first());
    }
    Rows gridRows() { return test::gridRows(grid()); }
    // Plays the user in the category editor; what the editor held when shown is kept.
    struct EditorSeen {
        QString name;
        bool automatic = false, expanded = false;
        model::Colour colour = 0;
    };
    // The handler stays installed for later dialogs until the next call replaces it, so one call
    // can serve a whole loop of cases.
    void playEditor(std::function<void(TAddEditCategoryForm&)> user) {
        dialogs.onModal = [this, user](QDialog& dialog) {
            // The cast to a reference throws when some other dialog opens, which fails the test
            // instead of running the script on the wrong window.
            auto& editor = dynamic_cast<TAddEditCategoryForm&>(dialog);
            // Taken before the user's part runs, so it records what the form prepared. The number
            // of entries also tells how many times the editor was opened.
            seen.push_back({editor.Edit2->text(), editor.CheckBox1->isChecked(),
                            editor.CheckBox2->isChecked(), editor.ColorBox1->selected()});
            editor.show();
            // The same editor object is used again and may still hold an earlier result. Starting
            // from Rejected makes a script that presses nothing count as a cancel.
            editor.setResult(QDialog::Rejected);
            user(editor);
            return editor.result();
        };
    }
    static void typeAndSave(TAddEditCategoryForm& editor, const QString& name) {
        editor.Edit2->setText(name);
        editor.SpeedButton2->click();
    }

    // Declared before the form, so it is built first and destroyed last, and is there for as long
    // as the window exists. The same holds for the temporary folder.
    test::ScriptedDialogs dialogs;
    QTemporaryDir folder;
    fs::path settingsFile;
    TManageMyDataForm form;
    std::vector<EditorSeen> seen;
};

struct FillCase {
    const char* name;
    Records given;
    Rows rows;
};

// The list order decides the order of the groups, the file order the order inside them. With the
// list B, A and the records A, B, A, B, the grid shows records 2, 4, 1, 3.
TEST_F(CategoriesPageTest, FillGroupsEveryRecordOnceByCategory) {
    const FillCase cases[] = {
        {"groups in list order, records in file order",
         records({"B", "A"}, {{"A", "a1"}, {"B", "b1"}, {"A", "a2"}, {"B", "b2"}}),
         {"B|b1|b1.exe|2", "B|b2|b2.exe|4", "A|a1|a1.exe|1", "A|a2|a2.exe|3"}},
        {"empty index shows 0",
         records({"A"}, {{"A", "a1"}, {"A", "a2"}}, {"", "5"}),
         {"A|a1|a1.exe|0", "A|a2|a2.exe|5"}},
        {"no records: one empty row", records({"A", "B"}, {}), {"|||"}},
        {"a name listed twice takes its records once",
         records({"A", "B", "A"}, {{"A", "a1"}, {"B", "b1"}, {"A", "a2"}}),
         {"A|a1|a1.exe|1", "A|a2|a2.exe|3", "B|b1|b1.exe|2"}},
        {"unlisted categories last, in file order, names matched exactly",
         records({"Work"}, {{"X", "x1"}, {"Work", "w1"}, {"work", "w2"}, {"Work ", "w3"}}),
         {"Work|w1|w1.exe|2", "X|x1|x1.exe|1", "work|w2|w2.exe|3", "Work |w3|w3.exe|4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Spoils the state that filling must reset. On the first pass the list is still empty, so
        // selecting row 0 has an effect from the second case on.
        form.DataChanged = true;
        list().setCurrentRow(0);
        fill(c.given);
        EXPECT_EQ(gridRows(), c.rows);
        // The list shows the given names as they are, duplicates included, and gains no entry for
        // a category that appears in the records alone.
        EXPECT_EQ(listItems(),
                  std::vector<std::string>(c.given.categories.begin(), c.given.categories.end()));
        EXPECT_EQ(selectedListRow(), -1);
        EXPECT_FALSE(form.DataChanged);
    }
}

TEST_F(CategoriesPageTest, OpensOnTheButtonsPageWithTheFirstRowSelected) {
    EXPECT_EQ(control<QTabWidget>("PageControl1")->currentIndex(), 1);
    fill(records({"A"}, {{"A", "a1"}, {"A", "a2"}, {"A", "a3"}}));
    grid().setCurrentCell(2, 0);
    // Row 2 is selected first so that the return to row 0 on showing is a visible change and not
    // just the starting state.
    EXPECT_EQ(form.SelectedRow, 2);
    control<QTabWidget>("PageControl1")->setCurrentIndex(0);
    form.show();
    EXPECT_EQ(form.SelectedRow, 0);
    EXPECT_EQ(grid().currentRow(), 0);
    // Another column than the current cell's is checked, because the selection has to cover the
    // row and not a single cell.
    EXPECT_TRUE(grid().item(0, 2)->isSelected());
    // A later opening keeps the page the user left.
    EXPECT_EQ(control<QTabWidget>("PageControl1")->currentIndex(), 0);
}

TEST_F(CategoriesPageTest, ModifyCategoryPreparesTheEditorFromStoredSettings) {
    struct Case {
        const char* name;
        std::string settings;
        bool automatic, expanded;
        // Red is in the lowest byte and blue in the third: clRed is 0x000000FF and the blue set
        // before each case is 0x00FF0000.
        model::Colour colour;
    };
    const Case cases[] = {
        {"stored colour and expanded", "[Work]\r\nColour=clRed\r\nDefault Expanded=yes\r\n", false,
         true, 0x000000FF},
        {"section named in other case, colour without a name",
         "[WORK]\r\nColour= $00D9FFFF \r\nDefault Expanded=NO\r\n", false, false, 0x00D9FFFF},
        {"no section: automatic, collapsed, picker unchanged", "[Other]\r\nColour=clRed\r\n", true,
         false, 0x00FF0000},
        {"blank colour is automatic", "[Work]\r\nColour=  \r\nDefault Expanded=YES\r\n", true, true,
         0x00FF0000},
        {"unreadable colour counts as none", "[Work]\r\nColour=Reddish\r\nDefault Expanded=YES\r\n",
         true, true, 0x00FF0000},
        {"no file at all", "", true, false, 0x00FF0000},
    };
    fill(records({"Home", "Work"}, {{"Work", "w1"}}));
    playEditor([](TAddEditCategoryForm&) {}); // the user cancels
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case without settings writes nothing, so without this removal it would read the file
        // of the case before it.
        fs::remove(settingsFile);
        if (!c.settings.empty())
            writeSettings(c.settings);
        seen.clear();
        // The records are filled once, before the loop, and a cancelled edit leaves the flag set,
        // so it has to be lowered by hand for each case.
        form.DataChanged = false;
        // The previous use left the editor on automatic and blue.
        form.categoryEditor().CheckBox1->setChecked(true);
        // The cases that expect automatic also expect this blue, which shows that the picker is
        // left alone when there is no usable stored colour. The cases with a stored colour must
        // replace it.
        form.categoryEditor().ColorBox1->setSelected(0x00FF0000);
        list().setCurrentRow(1);
        click("SpeedButton11");
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].name, "Work");
        EXPECT_EQ(seen[0].automatic, c.automatic);
        EXPECT_EQ(seen[0].expanded, c.expanded);
        EXPECT_EQ(seen[0].colour, c.colour);
        EXPECT_TRUE(dialogs.messages.empty());
        // Cancelled: nothing changes, but the window counts as changed.
        EXPECT_TRUE(form.DataChanged);
        EXPECT_EQ(form.SelectedCategory, "Work");
        EXPECT_EQ(listItems(), (std::vector<std::string>{"Home", "Work"}));
        EXPECT_EQ(gridRows(), (Rows{"Work|w1|w1.exe|1"}));
    }
}

// Matching is exact: renaming Work changes records 1 and 4 but not "work". The rows keep their
// places and index numbers, and the REMOVED row, whose category is not listed, stays last.
TEST_F(CategoriesPageTest, RenameChangesExactlyTheCategorysRows) {
    writeSettings("[Work]\r\nColour=clRed\r\nDefault Expanded=YES\r\n");
    fill(records(
        {"Home", "Work", "work"},
        {{"Work", "w1"}, {"work", "w2"}, {"Home", "h1"}, {"Work", "w3"}, {"REMOVED", "r1"}}));
    playEditor([](TAddEditCategoryForm& editor) { typeAndSave(editor, "Office"); });
    form.show();
    // The page must be in front and laid out before the item's position is asked for below, since
    // the mouse events are sent to that point.
    control<QTabWidget>("PageControl1")->setCurrentIndex(0);
    list().setCurrentRow(1);
    // A double click is a click followed by the double-click event.
    const QPoint onItem = list().visualItemRect(list().item(1)).center();
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, onItem);
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, onItem);
    QTest::mouseRelease(list().viewport(), Qt::LeftButton, {}, onItem);
    // The click and the double click together must open the editor once, not twice.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(listItems(), (std::vector<std::string>{"Home", "Office", "work"}));
    EXPECT_EQ(selectedListRow(), 1);
    EXPECT_EQ(gridRows(), (Rows{"Home|h1|h1.exe|3", "Office|w1|w1.exe|1", "Office|w3|w3.exe|4",
                                "work|w2|w2.exe|2", "REMOVED|r1|r1.exe|5"}));
    // The editor wrote the new name's section; the old one stays.
    EXPECT_EQ(model::ReadFileBytes(settingsFile).value_or(""),
              "[Work]\r\nColour=clRed\r\nDefault Expanded=YES\r\n"
              "[Office]\r\nColour=clRed\r\nDefault Expanded=YES\r\n");
}

// A saved name is added as typed, surrounding spaces included, and may repeat a listed one. A
// blank name, a cancel or a name with a comma adds nothing.
TEST_F(CategoriesPageTest, AddCategoryAppendsWhatTheEditorReturns) {
    struct Case {
        const char* name;
        std::function<void(TAddEditCategoryForm&)> user;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"saved", [](auto& e) { typeAndSave(e, " New "); }, {"A", "B", " New "}},
        {"name already listed", [](auto& e) { typeAndSave(e, "A"); }, {"A", "B", "A"}},
        {"blank name", [](auto& e) { typeAndSave(e, "  "); }, {"A", "B"}},
        {"cancelled", [](auto& e) { e.SpeedButton3->click(); }, {"A", "B"}},
        {"comma refused, then cancelled",
         [](auto& e) {
             typeAndSave(e, "C,D");
             e.SpeedButton3->click();
         },
         {"A", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(records({"A", "B"}, {{"A", "a1"}}));
        seen.clear();
        // A previous Modify left the editor on a stored colour, collapsed, with a name.
        form.categoryEditor().Edit2->setText("Old");
        form.categoryEditor().CheckBox1->setChecked(false);
        // Both boxes start unchecked, so finding them checked shows that adding sets them itself.
        // The picker's colour is expected to stay as it was.
        form.categoryEditor().CheckBox2->setChecked(false);
        form.categoryEditor().ColorBox1->setSelected(0x000000FF);
        list().setCurrentRow(0);
        form.SelectedCategory = "A";
        playEditor(c.user);
        click("SpeedButton10");
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].name, "");
        EXPECT_TRUE(seen[0].automatic);
        EXPECT_TRUE(seen[0].expanded);
        EXPECT_EQ(seen[0].colour, 0x000000FFu);
        EXPECT_EQ(listItems(), c.items);
        // The selection stays on A even when a new item was appended, while SelectedCategory is
        // emptied.
        EXPECT_EQ(selectedListRow(), 0);
        // Holds for the cancelled and blank cases too: opening the editor is enough to mark the
        // window as changed.
        EXPECT_TRUE(form.DataChanged);
        EXPECT_TRUE(form.SelectedCategory.isEmpty());
        EXPECT_EQ(gridRows(), (Rows{"A|a1|a1.exe|1"}));
    }
}

TEST_F(CategoriesPageTest, RemoveCategoryMarksItsRowsOnlyAfterYes) {
    // The record in lower-case "a" shows that matching is exact: it must keep its category when A
    // is removed.
    const Records given =
        records({"A", "B"}, {{"A", "a1"}, {"B", "b1"}, {"A", "a2"}, {"a", "a3"}, {"A", "a4"}});
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        fill(given);
        dialogs.messages.clear();
        // One answer for the one question expected. It has to be in place before the click, which
        // asks at once.
        dialogs.answers = {yes};
        list().setCurrentRow(0);
        click("SpeedButton9");
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, test::RecordedMessage::Question);
        EXPECT_EQ(dialogs.messages[0].text, "Are you sure you wish to remove this category and "
                                            "all the buttons linked to it?");
        EXPECT_FALSE(dialogs.messages[0].yesIsDefault);
        // Set after No as well, although the list keeps both categories.
        EXPECT_TRUE(form.DataChanged);
        EXPECT_EQ(form.SelectedCategory, "A");
        if (yes) {
            EXPECT_EQ(listItems(), (std::vector<std::string>{"B"}));
            EXPECT_EQ(selectedListRow(), -1);
            // The rows stay where they were and keep their index; just the category text becomes
            // REMOVED. They therefore remain at the top here, whereas a fresh fill puts unlisted
            // categories last.
            EXPECT_EQ(gridRows(), (Rows{"REMOVED|a1|a1.exe|1", "REMOVED|a2|a2.exe|3",
                                        "REMOVED|a4|a4.exe|5", "B|b1|b1.exe|2", "a|a3|a3.exe|4"}));
        } else {
            EXPECT_EQ(listItems(), (std::vector<std::string>{"A", "B"}));
            EXPECT_EQ(selectedListRow(), 0);
            EXPECT_EQ(gridRows()[0], "A|a1|a1.exe|1");
        }
    }
}

// Filling clears the selection and the changed flag, so every button starts with nothing selected.
// Neither a question nor an editor may appear.
TEST_F(CategoriesPageTest, OperationsNeedingASelectionDoNothingWithoutOne) {
    for (const char* button : {"SpeedButton11", "SpeedButton9", "SpeedButton7", "SpeedButton8"}) {
        SCOPED_TRACE(button);
        fill(records({"A", "B"}, {{"A", "a1"}}));
        click(button);
        EXPECT_FALSE(form.DataChanged);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(dialogs.modalsShown.empty());
        EXPECT_EQ(listItems(), (std::vector<std::string>{"A", "B"}));
    }
}

// SpeedButton7 moves the selected category up and SpeedButton8 down, and the selection follows it.
// At the end of the list in that direction nothing moves and the window does not count as changed.
TEST_F(CategoriesPageTest, MoveCategoryWithinTheList) {
    struct Case {
        const char* button;
        int selected;
        std::vector<std::string> items;
        int selectedAfter;
        bool changed;
    };
    const Case cases[] = {
        {"SpeedButton7", 1, {"B", "A", "C"}, 0, true},
        {"SpeedButton7", 2, {"A", "C", "B"}, 1, true},
        {"SpeedButton7", 0, {"A", "B", "C"}, 0, false},
        {"SpeedButton8", 0, {"B", "A", "C"}, 1, true},
        {"SpeedButton8", 1, {"A", "C", "B"}, 2, true},
        {"SpeedButton8", 2, {"A", "B", "C"}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " on " + std::to_string(c.selected));
        // Refilling restores the order A, B, C and lowers the changed flag, so the flag checked
        // below comes from this one click.
        fill(records({"A", "B", "C"}, {{"C", "c1"}, {"A", "a1"}}));
        list().setCurrentRow(c.selected);
        click(c.button);
        EXPECT_EQ(listItems(), c.items);
        EXPECT_EQ(selectedListRow(), c.selectedAfter);
        EXPECT_EQ(form.DataChanged, c.changed);
        // The grid keeps its order; the list order counts at the next opening.
        EXPECT_EQ(gridRows(), (Rows{"A|a1|a1.exe|2", "C|c1|c1.exe|1"}));
    }
}

// True when the whole control is inside the window and inside every part that holds it, so
// that it is on the screen without scrolling.
bool shownWhole(const QWidget& control, const QWidget& window) {
    // All rectangles are put in the window's coordinates, so that parts nested at different depths
    // can be compared.
    const QRect place(control.mapTo(&window, QPoint()), control.size());
    // The window itself is left out of the walk and checked at the end against its own rectangle.
    // A tool scrolled out of a scroll area fails here, even if its place would still fall inside
    // the window.
    for (const QWidget* holder = control.parentWidget(); holder && holder != &window;
         holder = holder->parentWidget())
        if (!QRect(holder->mapTo(&window, QPoint()), holder->size()).contains(place))
            return false;
    // A control on a tab page that is not in front is not visible, so the caller has to switch to
    // its page first.
    return control.isVisible() && window.rect().contains(place);
}

// On a screen narrower than the window (the test screen is 800 pixels wide), each page's
// tools, the move arrows at the far end included, and Save and Close are in view.
TEST_F(CategoriesPageTest, ToolsStayInViewOnANarrowScreen) {
    form.show();
    const QRect area = form.screen()->availableGeometry();
    // The condition that gives the test its meaning: on a wide enough screen the tools would fit
    // without any adapting, so the test stops here instead of passing for nothing.
    ASSERT_LT(area.width(), TManageMyDataForm::ClientWidth);
    EXPECT_TRUE(area.contains(form.geometry()));
    // Save and Close are on both pages.
    const std::pair<int, std::vector<const char*>> pages[] = {
        {0,
         {"SpeedButton11", "SpeedButton10", "SpeedButton9", "SpeedButton7", "SpeedButton8",
          "SpeedButton12", "SpeedButton15"}},
        {1,
         {"SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton2", "SpeedButton6",
          "SpeedButton13", "SpeedButton14", "SpeedButton12", "SpeedButton15"}},
    };
    for (const auto& [page, tools] : pages) {
        control<QTabWidget>("PageControl1")->setCurrentIndex(page);
        QCoreApplication::processEvents(); // the page lays itself out
        for (const char* name : tools) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(shownWhole(*control<QToolButton>(name), form));
        }
    }
}

} // namespace
} // namespace tarvik
