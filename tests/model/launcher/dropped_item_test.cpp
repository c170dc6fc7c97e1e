// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/text.h"
#include "model/launcher/dropped_item.h"
#include "model/launcher/launch_target.h"
#include "model/launcher/record.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvik::model {
namespace {

using Words = std::vector<std::string>;

// An Exec value becomes a list of words, or no value at all when it cannot be split faithfully. A
// field code that stands alone is dropped, since no file is passed, and a doubled percent sign
// becomes one.
TEST(ExecArguments, SplitsQuotesAndDropsFieldCodes) {
    struct Case {
        std::string exec;
        std::optional<Words> words;
    };
    // An empty value gives an empty list, which differs from no value: it was read without error
    // but names no program. An unknown code, a lone percent sign at the end and an unclosed quote
    // give no value.
    const std::vector<Case> cases = {
        {"firefox-esr %u", Words{"firefox-esr"}},
        {"gimp-2.10 %U", Words{"gimp-2.10"}},
        {"app --new-window %F %i %c %k", Words{"app", "--new-window"}},
        {"  app   -a\t-b  ", Words{"app", "-a", "-b"}},
        {R"("/opt/My App/run" --title "two words")",
         Words{"/opt/My App/run", "--title", "two words"}},
        // Inside quotes a backslash escapes only " ` $ and itself.
        {R"(sh -c "echo \"hi\" \$HOME \\ \n")", Words{"sh", "-c", R"(echo "hi" $HOME \ \n)"}},
        {R"(app "" x)", Words{"app", "", "x"}},
        {"app --rate=100%% %f", Words{"app", "--rate=100%"}},
        // A field code inside an argument leaves an option without its value.
        {"app --file=%f -v", std::nullopt},
        {"app \"%u\"", std::nullopt},
        {"app %fx", std::nullopt},
        {"", Words{}},
        {"app %x", std::nullopt},
        {"app 50%", std::nullopt},
        {R"(app "unclosed)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exec);
        EXPECT_EQ(ExecArguments(c.exec), c.words);
    }
}

TEST(TargetOfCommand, GivesTheLauncherEachArgumentBack) {
    struct Case {
        Words command;
        std::optional<std::string> target;
    };
    // Refused are commands that the stored form cannot carry: a comma would split the record, a
    // line break would end it, and an opening bracket in the program would be taken for the start
    // of the parameters. An empty argument is refused too, because a pair of quotes with nothing
    // inside is split into no argument.
    const std::vector<Case> cases = {
        {{"firefox-esr"}, "firefox-esr"},
        {{"/opt/My App/run"}, "/opt/My App/run"},
        {{"app", "-a", "b.txt"}, "app [-a b.txt]"},
        {{"app", "two words", "tab\there"}, "app [\"two words\" \"tab\there\"]"},
        {{"app", "say \"hi\""}, R"(app ["say """hi""""])"},
        {{"app", "[x]"}, "app [[x]]"},
        {{}, std::nullopt},
        {{""}, std::nullopt},
        {{"odd[name", "x"}, std::nullopt},
        {{"\"quoted\""}, std::nullopt},
        {{"app", ""}, std::nullopt},
        {{"app", "a,b"}, std::nullopt},
        {{"app", "line\nbreak"}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Calling front on an empty command is undefined, so that case gets a label of its own.
        SCOPED_TRACE(c.command.empty() ? std::string("(none)") : c.command.front());
        EXPECT_EQ(TargetOfCommand(c.command), c.target);
    }
}

// A desktop entry's arguments reach the program as they were, whatever spaces and quotes
// they hold: the launcher splits the stored target back into the same arguments.
TEST(TargetOfCommand, EveryArgumentOfAnEntryReachesTheProgramWhole) {
    // White space in UTF-8, from one to three bytes long. Splitting at such a character would
    // break an argument in two, so each must cause quoting.
    const std::vector<std::string> spaces = {
        " ",      "\t",     "\v",     "\f",     "\u0085", "\u00A0", "\u1680", "\u2000",
        "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
        "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};
    // The zero width space U+200B is here as a character that looks like a space but does not
    // separate.
    std::vector<std::string> arguments = {"plain", "\"",     "say \"hi\"", "'it'",
                                          "\"\"",  "\u200B", "x\""};
    for (const std::string& space : spaces) {
        // Puts the space in the middle, at the front, at the back and between quotes, since
        // splitting, trimming and quoting each act at a different spot.
        arguments.push_back("a" + space + "b");
        arguments.push_back(space + "lead");
        arguments.push_back("trail" + space);
        arguments.push_back("\"" + space + "\"");
    }
    for (const std::string& argument : arguments) {
        SCOPED_TRACE(argument);
        // The argument stands first and last among the parameters, so that trimming at either end
        // of the bracketed text would show.
        const Words command = {"prog", argument, "-x", argument};
        const auto target = TargetOfCommand(command);
        // Stops before the target is dereferenced if the command was refused.
        ASSERT_TRUE(target);
        const LaunchAction action = ParseLaunchTarget(*target);
        EXPECT_EQ(action.program, "prog");
        // The first word is the program, so the comparison starts at the second.
        EXPECT_EQ(SplitParameters(action.parameters), Words(command.begin() + 1, command.end()));
    }
    // As the entry gives it: Exec=prog a<no-break space>b.
    const auto words = ExecArguments("prog a\u00A0b");
    ASSERT_TRUE(words);
    // The no-break space does not split the Exec value but does split parameters, so the word has
    // to be quoted on the way.
    EXPECT_EQ(SplitParameters(ParseLaunchTarget(*TargetOfCommand(*words)).parameters),
              Words{"a\u00A0b"});
}

TEST(TargetOfProgram, BracketsAShellLinksParameters) {
    struct Case {
        std::string program, parameters;
        std::optional<std::string> target;
    };
    // The parameters are already one string, so their own quotes stay and just the ends are
    // trimmed; blanks alone give no brackets. A program with an opening bracket is refused even
    // without parameters, as the target would be split inside the path.
    const std::vector<Case> cases = {
        {R"(C:\Tools\app.exe)", "", R"(C:\Tools\app.exe)"},
        {R"(C:\Tools\app.exe)", "  ", R"(C:\Tools\app.exe)"},
        {R"(C:\Program Files\App\app.exe)", R"( /open "C:\My Files\a.txt" )",
         R"(C:\Program Files\App\app.exe [/open "C:\My Files\a.txt"])"},
        {R"(C:\Tools [old]\app.exe)", "", std::nullopt},
        {R"(C:\Tools\app.exe)", "a,b", std::nullopt},
        {"", "x", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program + " | " + c.parameters);
        EXPECT_EQ(TargetOfProgram(c.program, c.parameters), c.target);
    }
}

// The launcher splits the target back into the program and the parameter string it
// starts the program with.
TEST(TargetOfCommand, SplitsBackIntoProgramAndParameters) {
    // The target is the program, then the parameters in brackets. Reading splits at the first
    // opening bracket and takes off the last character, so the brackets of the argument [x]
    // survive.
    const auto target = TargetOfCommand({"/usr/bin/app", "--title", "two words", "[x]"});
    ASSERT_TRUE(target);
    const LaunchAction action = ParseLaunchTarget(*target);
    EXPECT_EQ(action.kind, LaunchAction::OpenWithParameters);
    EXPECT_EQ(action.program, "/usr/bin/app");
    EXPECT_EQ(action.parameters, "--title \"two words\" [x]");
}

TEST(TargetOfPlainText, KeepsWhatTheLauncherOpensWhole) {
    struct Case {
        std::string text;
        std::optional<std::string> target;
    };
    // A path with both brackets is refused, because it would be read as a program with parameters;
    // with an opening bracket alone it is opened whole. The blank at the end is refused because
    // reading would trim it.
    const std::vector<Case> cases = {
        {"/home/me/Documents/report.pdf", "/home/me/Documents/report.pdf"},
        {R"(C:\Users\me\My Files\)", R"(C:\Users\me\My Files\)"},
        {"https://www.debian.org/News/", "https://www.debian.org/News/"},
        {"/home/me/notes [draft", "/home/me/notes [draft"},
        {"/home/me/Photos [2020]", std::nullopt},
        {"/home/me/Smith, John.pdf", std::nullopt},
        {"/home/me/line\nbreak", std::nullopt},
        {"\"/home/me/quoted\"", std::nullopt},
        {"/home/me/ends in blank ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TargetOfPlainText(c.text), c.target);
    }
}

// A dropped desktop entry, shell link, path or address is stored as the very target it is
// proposed with, and that target opens a program; blanks and control bytes at the ends of
// a program or path would be trimmed off on reading, so such a drop is no button at all.
TEST(DroppedTarget, ReadsBackAsProposedAndHasAProgram) {
    // Selects which of the three functions proposes the target; the parameters field is read for a
    // Link alone.
    enum Source { Entry, Link, PlainText };
    struct Case {
        Source source;
        std::string text; // the Exec value, the link's program, or the path or address
        std::string parameters;
        std::optional<std::string> target;
    };
    // Control bytes at the ends of a program or path lead to refusal. In an entry's argument they
    // are kept by quoting, as in "-x\x01", while around a link's parameters they are trimmed. The
    // path with a zero byte is given its length, 12, since a plain literal would end at that byte.
    const std::vector<Case> cases = {
        {Entry, "\x1b =", "", std::nullopt},
        {Entry, "\x1b", "", std::nullopt},
        {Entry, "\x01\x7f -x", "", std::nullopt},
        {Entry, "\x01/usr/bin/app -x", "", std::nullopt},
        {Entry, "app\x1b -x", "", std::nullopt},
        {Entry, "firefox-esr %u", "", "firefox-esr"},
        {Entry, "app -x\x01", "", "app [\"-x\x01\"]"},
        {Entry, "app \x01", "", "app [\"\x01\"]"},
        {Entry, "gedit \"Bücher/ü.txt\" %F", "", "gedit [Bücher/ü.txt]"},
        {Link, "\x1b", "=", std::nullopt},
        {Link, "\x7f", "", std::nullopt},
        {Link, " C:\\Tools\\app.exe", "", std::nullopt},
        {Link, "C:\\Tools\\app.exe\x01", "", std::nullopt},
        {Link, "C:\\Tools\\app.exe", "\x01 -x \t\x1f", "C:\\Tools\\app.exe [-x]"},
        {Link, "C:\\Tools\\app.exe", "\x01\x1f", "C:\\Tools\\app.exe"},
        {Link, "C:\\Grüße\\app.exe", " /öffnen ", "C:\\Grüße\\app.exe [/öffnen]"},
        {PlainText, "\x01", "", std::nullopt},
        {PlainText, " ", "", std::nullopt},
        {PlainText, "\x7f\x7f", "", std::nullopt},
        {PlainText, "\x1b/home/me/a.txt", "", std::nullopt},
        {PlainText, "/home/me/a.txt\x01", "", std::nullopt},
        {PlainText, std::string("/home/me/a\0b", 12), "", std::nullopt},
        {PlainText, "/home/me/a.txt", "", "/home/me/a.txt"},
        {PlainText, "/home/me/Bücher/ü.txt", "", "/home/me/Bücher/ü.txt"},
    };
    // Takes the same steps as a drop of that kind: an entry is split into words first, and a
    // failed split means no target.
    const auto propose = [](const Case& c) -> std::optional<std::string> {
        switch (c.source) {
        case Entry: {
            const auto words = ExecArguments(c.text);
            return words ? TargetOfCommand(*words) : std::nullopt;
        }
        case Link:
            return TargetOfProgram(c.text, c.parameters);
        case PlainText:
            return TargetOfPlainText(c.text);
        }
        // Each Source returns inside the switch; this covers a value outside the enumeration, so
        // that the function does not end without a result.
        return std::nullopt;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " " + testing::PrintToString(c.parameters));
        const auto target = propose(c);
        EXPECT_EQ(target, c.target);
        // A refused drop was already compared above and has no target to read back.
        if (!target)
            continue;
        const ButtonRecord record{"Software", "Button", *target, "1"};
        // Joining and splitting must be exact inverses for this record; a comma, a line break or
        // trimmed ends in the target would make the two differ.
        EXPECT_EQ(SplitRecord(JoinRecord(record)), record);
        // A program of blanks alone would count as present but start nothing, hence the trim
        // before the check.
        EXPECT_FALSE(TrimView(ParseLaunchTarget(*target).program).empty());
    }
}

TEST(NameOfPath, IsTheLastPartWithoutAFilesExtension) {
    struct Case {
        std::string path;
        bool folder;
        std::string name;
    };
    // Just the last extension of a file goes: archive.tar.gz gives archive.tar. A dot at the front
    // starts the name rather than an extension, and a folder keeps its dots. Both kinds of slash
    // separate, one at the end is passed over, and the root stays "/" rather than becoming empty.
    const std::vector<Case> cases = {
        {"/home/me/Documents/report.pdf", false, "report"},
        {"/home/me/archive.tar.gz", false, "archive.tar"},
        {"/home/me/.bashrc", false, ".bashrc"},
        {"/home/me/README", false, "README"},
        {R"(C:\Tools\app.exe)", false, "app"},
        {"/home/me/My.Folder", true, "My.Folder"},
        {"/home/me/Projects/", true, "Projects"},
        {R"(D:\Music\)", true, "Music"},
        {"/", true, "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(NameOfPath(c.path, c.folder), c.name);
    }
}

TEST(NameOfAddress, IsTheHostWithoutWww) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://www.debian.org/News/", "debian.org"},
        {"http://user@intranet:8080/wiki?x=1", "intranet"},
        {"ftp://ftp.example.com", "ftp.example.com"},
        {"https://WWW.Example.org#top", "Example.org"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"file:///", "file:///"},
    };
    for (const auto& [address, name] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(NameOfAddress(address), name);
    }
}

TEST(InternetShortcutAddress, ReadsTheUrlOfItsSection) {
    struct Case {
        Lines lines;
        std::string address;
    };
    // The key matches in any letter case and blanks around key and value are trimmed, while the
    // blank inside the address stays. A URL in another section does not count, and no match gives
    // an empty string.
    const std::vector<Case> cases = {
        {{"[InternetShortcut]", "URL=https://www.debian.org/"}, "https://www.debian.org/"},
        {{"[{000214A0-0000-0000-C000-000000000046}]", "Prop3=19,11", "[InternetShortcut]",
          "IDList=", "url = https://example.org/a b ", "IconIndex=0"},
         "https://example.org/a b"},
        {{"[Other]", "URL=https://wrong.example/"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(InternetShortcutAddress(c.lines), c.address);
    }
}

TEST(ProposedButtonName, IsCommaFreeAndDiffersFromEveryName) {
    // The stored "firefox (2)" blocks that number for Firefox in any letter case, so the next
    // proposal is "Firefox (3)".
    const std::vector<std::string> existing = {"Notepad", "Firefox", "firefox (2)", "Smith John"};
    // The name is cleaned before it is compared: "Smith, John" loses its comma, then meets "Smith
    // John" and gets the number 2. Inner control characters become blanks and those at the ends
    // go, except \x7f, which stays. If nothing is left, the proposal is empty and gets no number.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Report", "Report"},
        {"Notepad", "Notepad (2)"},
        {"NOTEPAD", "NOTEPAD (2)"},
        {"Firefox", "Firefox (3)"},
        {"Smith, John", "Smith John (2)"},
        {"a,b,c", "abc"},
        {" Two\nlines\t", "Two lines"},
        {" \x01\tFirefox\x1b ", "Firefox (3)"},
        {"\x1b", ""},
        {"Grüße\t", "Grüße"},
        {"\x01Ärger\x1fim Büro\x7f", "Ärger im Büro\x7f"},
        {",", ""},
        {"", ""},
    };
    for (const auto& [name, proposed] : cases) {
        SCOPED_TRACE(testing::PrintToString(name));
        const std::string caption = ProposedButtonName(name, existing);
        EXPECT_EQ(caption, proposed);
        const ButtonRecord record{"Software", caption, "app", "1"};
        // The caption must pass through a record unchanged, the empty one included.
        EXPECT_EQ(SplitRecord(JoinRecord(record)), record);
    }
}

} // namespace
} // namespace tarvik::model
