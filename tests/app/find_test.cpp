// SPDX-License-Identifier: GPL-3.0-or-later
// Letters typed on the launcher's panel show in its title panel with the number found, and
// Enter opens the found button's target as a click would; the window keeps its size.

#include "app_test_support.h"

#include "widgets/category_buttons.h"
#include "widgets/picture_button.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

namespace tarvik::test {
namespace {

// Types into the launcher's button panel with QTest and reads the label named "FindText" together
// with the fake platform's log of opened targets. Both tests load the same three buttons in two
// categories through loadedForm(), once per variant: auto minimise off and on, then a narrow and a
// wide window. The user files must be written before the form is loaded, and the form exposed
// before its geometry is compared.
QString quoted(const QString& text) {
    return QChar(0x201C) + text + QChar(0x201D);
}

// Web starts collapsed, so its Weather button tests that a find also reaches buttons not on view.
// The square brackets in the editor's record hold its parameters, which are expected apart from
// the target when it opens.
UserFiles twoCategories(bool autoMinimise) {
    return {{"[User Settings]",
             std::string("Auto minimise After App Launch =") + (autoMinimise ? "YES" : "NO"),
             "Button Icons=YES"},
            {"Tools", "Web"},
            {"[Tools]", "Default Expanded=YES", "[Web]", "Default Expanded=NO"},
            {"Tools,Text Editor,/usr/bin/editor [--new \"my notes.txt\"],1",
             "Tools,Terminal,/usr/bin/term,1", "Web,Weather,https://example.org/weather,4"}};
}

TEST_F(AppTest, TypedTextShowsInTheTitlePanelAndEnterOpensTheFoundButton) {
    for (const bool autoMinimise : {false, true}) {
        SCOPED_TRACE(autoMinimise ? "auto minimise" : "stays");
        writeUser(twoCategories(autoMinimise));
        const auto form = loadedForm();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        const QRect geometry = form->geometry();
        auto* label = form->findChild<QLabel*>("FindText");
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->isVisible());
        // The log outlives each pass, so it is emptied for the checks on its first entry.
        fake.opens.clear();

        // The capitals match "Text Editor" in the middle of the caption, so case does not matter
        // and a match need not start the name.
        QTest::keyClicks(form->theButtons, "EDI");
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), quoted("EDI") + "  1");
        // The accessible name spells the result out in words, with the singular "button" for one
        // match.
        EXPECT_EQ(label->accessibleName(), "Find \"EDI\": 1 button found");
        EXPECT_TRUE(fake.opens.empty());
        // Two steps back leave "E"; typing "dit" later makes "Edit", which again finds a single
        // button for Enter to open.
        QTest::keyClick(form->theButtons, Qt::Key_Backspace);
        QTest::keyClick(form->theButtons, Qt::Key_Backspace);
        EXPECT_EQ(label->text(), quoted("E") + "  3")
            << "Text Editor, Terminal and the collapsed Weather";
        EXPECT_EQ(form->geometry(), geometry);
        QTest::keyClicks(form->theButtons, "dit");
        QTest::keyClick(form->theButtons, Qt::Key_Return);

        ASSERT_EQ(fake.opens.size(), 1u);
        EXPECT_EQ(fake.opens[0].target, "/usr/bin/editor");
        EXPECT_EQ(fake.opens[0].parameters, "--new \"my notes.txt\"");
        EXPECT_FALSE(label->isVisible());
        // Opening ends the find in both passes, but hides the window only with auto minimise on.
        EXPECT_EQ(form->isVisible(), !autoMinimise);
    }
}

// The label takes the room before Minimise; in a window too narrow for it, it covers Expand
// All and Collapse All until the find ends.
TEST_F(AppTest, TheTypedTextFitsBetweenTheToolButtonsAndMinimiseAtAnyWidth) {
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        UserFiles files = twoCategories(false);
        // Expanding Web as well is what pushes the window past its minimum width; collapsed, it
        // leaves the window exactly at that minimum.
        files.categorySettings = {"[Tools]", "Default Expanded=YES", "[Web]",
                                  std::string("Default Expanded=") + (wide ? "YES" : "NO")};
        writeUser(files);
        const auto form = loadedForm();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_EQ(form->width() == model::FormMinWidth, !wide);
        auto* label = form->findChild<QLabel*>("FindText");
        ASSERT_NE(label, nullptr);

        QTest::keyClicks(form->theButtons, "weat");
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), quoted("weat") + "  1");
        EXPECT_EQ(form->SpeedButton5->isVisible(), wide);
        EXPECT_EQ(form->SpeedButton6->isVisible(), wide);
        EXPECT_LE(label->geometry().right(), form->SpeedButton2->geometry().left());
        // The label's left neighbour differs: SpeedButton6 when wide, but SpeedButton4 when
        // narrow, where 5 and 6 are hidden during the find.
        const QWidget* before = wide ? form->SpeedButton6 : form->SpeedButton4;
        EXPECT_GE(label->geometry().left(), before->geometry().right());
        // Finding Weather does not open its category: Web stays collapsed in the narrow pass.
        EXPECT_EQ(form->theButtons->isCollapsed(1), !wide);

        QTest::keyClick(form->theButtons, Qt::Key_Escape);
        EXPECT_FALSE(label->isVisible());
        EXPECT_TRUE(form->SpeedButton5->isVisible());
        EXPECT_TRUE(form->SpeedButton6->isVisible());
    }
}

} // namespace
} // namespace tarvik::test
