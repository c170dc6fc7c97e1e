// SPDX-License-Identifier: GPL-3.0-or-later
// A click on a button opens its record's target, with bracketed parameters, and says
// so when it cannot.

#include "app_test_support.h"

#include "widgets/category_buttons.h"

namespace tarvik::test {
namespace {

// Writes small user files, loads a launcher form from them and activates panel buttons, then
// compares what was recorded with what was expected. Open requests land in fake.opens and messages
// in dialogs.messages. Both gather entries across clicks, so a loop that counts per click clears
// them first. expectOpens is the shared check for one open or none. The last test skips the
// buttons and calls the form's shell functions directly.
struct LaunchCase {
    std::string target;
    std::optional<RecordedOpen> opened;
    QString warning; // empty: none
};

// An empty want means that nothing at all may have been opened. Otherwise exactly one open must be
// recorded, so a target opened twice fails too. The ASSERT on the size leaves this helper before
// opens[0] is read from an empty vector, but the calling test goes on.
void expectOpens(const std::vector<RecordedOpen>& opens, const std::optional<RecordedOpen>& want) {
    if (!want) {
        EXPECT_TRUE(opens.empty());
        return;
    }
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].target, want->target);
    EXPECT_EQ(opens[0].parameters, want->parameters);
}

UserFiles oneCategory(const model::Lines& records, bool autoMinimise, bool icons = true) {
    return {{"[User Settings]",
             std::string("Auto minimise After App Launch =") + (autoMinimise ? "YES" : "NO"),
             std::string("Button Icons=") + (icons ? "YES" : "NO")},
            {"Tools"},
            {"[Tools]", "Default Expanded=YES"},
            records};
}

TEST_F(AppTest, ClickOpensTheTargetSplitAtItsBrackets) {
    // The rows fix the splitting rules. Outer spaces of the parameters go but inner ones stay, so
    // "[ -a  -b ]" gives "-a  -b". Text after the closing bracket does not cancel the split: "[x]
    // y" gives "x]". An opening bracket without a closing one leaves the target whole. "[x]" has
    // parameters but no target, so it warns and opens nothing.
    const LaunchCase cases[] = {
        {"notepad.exe", RecordedOpen{"notepad.exe", ""}, ""},
        {"notepad.exe [/home/me/notes/list.txt]",
         RecordedOpen{"notepad.exe", "/home/me/notes/list.txt"}, ""},
        {"tool.exe [ -a  -b ]", RecordedOpen{"tool.exe", "-a  -b"}, ""},
        {"tool.exe [x] y", RecordedOpen{"tool.exe", "x]"}, ""},
        {"tool.exe [x", RecordedOpen{"tool.exe [x", ""}, ""},
        {"tool.exe ]x[", RecordedOpen{"tool.exe ]x", ""}, ""},
        {"tool.exe []", RecordedOpen{"tool.exe", ""}, ""},
        {"[x]", std::nullopt, "Nothing to open (link name empty)"},
        {"https://example.org/a b", RecordedOpen{"https://example.org/a b", ""}, ""},
    };
    for (const bool autoMinimise : {false, true}) {
        for (const LaunchCase& c : cases) {
            SCOPED_TRACE(c.target + (autoMinimise ? ", auto minimise" : ""));
            writeUser(oneCategory({"Tools,Run," + c.target + ",0"}, autoMinimise));
            const auto form = loadedForm();
            form->show();
            fake.opens.clear();
            dialogs.messages.clear();
            form->theButtons->activate(widgets::PanelItem{0, 0});
            expectOpens(fake.opens, c.opened);
            // Stops the test here when the count is wrong, so messages[0] below exists whenever a
            // warning is expected.
            ASSERT_EQ(dialogs.messages.size(), c.warning.isEmpty() ? 0u : 1u);
            if (!c.warning.isEmpty()) {
                EXPECT_EQ(dialogs.messages[0].text, c.warning);
            }
            // Hidden after any launch attempt, also one that only warned.
            EXPECT_EQ(form->isVisible(), !autoMinimise);
            EXPECT_EQ(form->MinimizeRestore1->text(), autoMinimise ? "Restore" : "Minimise");
        }
    }
}

// Never a silent success: the user learns what could not be opened, and why.
TEST_F(AppTest, TargetThatCannotBeOpenedIsReported) {
    writeUser(oneCategory({"Tools,Run,missing-tool [--now]"}, true));
    const auto form = loadedForm();
    form->show();
    // The platform reports a failure with a reason. The request is still recorded, so the split
    // into target and parameters can be checked, and the reason must end up as the message's
    // second line.
    fake.openResult = {false, "There is no such file, folder or program."};
    form->theButtons->activate(widgets::PanelItem{0, 0});
    expectOpens(fake.opens, RecordedOpen{"missing-tool", "--now"});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, RecordedMessage::Warning);
    EXPECT_EQ(dialogs.messages[0].text,
              "Unable to open \"missing-tool\".\nThere is no such file, folder or program.");
    // Auto minimise is on, and the launcher hides even though the open failed.
    EXPECT_FALSE(form->isVisible());
}

// Buttons find their record by name: the first record of a name wins, letter case counts,
// and a button without a name does nothing at all.
TEST_F(AppTest, ButtonsFindTheFirstRecordOfTheirName) {
    struct Click {
        int category, button;
        std::optional<std::string> opens;
    };
    for (const bool icons : {true, false}) {
        SCOPED_TRACE(icons ? "with pictures" : "without pictures");
        // Panel positions follow the category list, but lookup follows the order of the records.
        // Games,Same comes first in the file, so the button at (0, 0), which belongs to Tools,
        // opens first.exe and not second.exe.
        writeUser({{"[User Settings]", "Auto minimise After App Launch =YES",
                    std::string("Button Icons=") + (icons ? "YES" : "NO")},
                   {"Tools", "Games"},
                   {"[Tools]", "Default Expanded=YES", "[Games]", "Default Expanded=YES"},
                   {"Games,Same,first.exe,0", "Tools,Same,second.exe,0", "Tools,notepad,lower.exe",
                    "Tools,Notepad,upper.exe", "Tools,,nameless.exe,0", "Tools,Empty,,0"}});
        const auto form = loadedForm();
        const Click clicks[] = {
            {0, 0, "first.exe"},  // Tools/Same opens the earlier Games record
            {1, 0, "first.exe"},  // Games/Same
            {0, 1, "lower.exe"},  // notepad
            {0, 2, "upper.exe"},  // Notepad
            {0, 3, std::nullopt}, // no name
            {0, 4, std::nullopt}, // no target
        };
        for (const Click& click : clicks) {
            SCOPED_TRACE(
                form->theButtons->buttonCaption(click.category, click.button).toStdString());
            // An earlier click that opened something has hidden the form, so it is shown again
            // before each click.
            form->show();
            fake.opens.clear();
            form->theButtons->activate(widgets::PanelItem{click.category, click.button});
            expectOpens(fake.opens,
                        click.opens ? std::optional<RecordedOpen>(RecordedOpen{*click.opens, ""})
                                    : std::nullopt);
            // Auto minimise is on, so a hidden form means a launch was attempted. A record with an
            // empty target counts as no attempt: the form stays visible and no message appears,
            // unlike the target "[x]" above, which warns and hides.
            EXPECT_EQ(form->isVisible(), !click.opens.has_value());
        }
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(AppTest, ShellUtilitiesWarnAboutAnEmptyTarget) {
    TTarvikMainForm form;
    form.ShellOpen("");
    form.ShellOpenWithParameters("", "x");
    form.ShellOpenWithParameters("tool", "");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, "No link to open (link name empty)");
    EXPECT_EQ(dialogs.messages[1].text, "Nothing to open (link name empty)");
    // Exactly one open is allowed, which also proves that the two calls with an empty target
    // opened nothing.
    expectOpens(fake.opens, RecordedOpen{"tool", ""});
}

} // namespace
} // namespace tarvik::test
