// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef _WIN32
#include "model/launcher/launch_target.h"
#include "platform/bytes.h"
#include "platform/platform.h"
#include "test_env.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <random>
#include <sys/stat.h>

namespace tarvik::platform {
namespace {

using test::ScopedEnv;

// Receives what would go to the desktop's opener.
class OpenerRecorder : public QObject {
    Q_OBJECT
public:
    // Qt calls a handler set for a scheme instead of the desktop's opener, so no real application
    // starts. The slot is found by its name "record", which must stay in step with the method.
    OpenerRecorder() {
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "record");
    }
    // Handlers are set for the whole process, with one per scheme. Removing them keeps Qt from
    // calling a destroyed object, and two recorders must not live at the same time.
    ~OpenerRecorder() override {
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> urls;

public slots:
    void record(const QUrl& url) { urls.append(url); }
};

// Writes its arguments one per line into a file next to itself, renamed into place at
// the end so that a reader never sees half of them.
QByteArray recorderScript(const QString& outFile) {
    // The file is created before the loop, so a start without arguments leaves an empty file, not
    // a missing one. Quoting "$@" keeps blanks inside an argument, and printf '%s' leaves
    // backslashes alone, as in C:\notes. The path stands in single quotes and so must not contain
    // one.
    return "#!/bin/sh\n"
           "out='" +
           outFile.toLocal8Bit() +
           "'\n"
           ": > \"$out.part\"\n"
           "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.part\"; done\n"
           "mv \"$out.part\" \"$out\"\n";
}

// Each argument ends in a newline, so splitting leaves one empty piece at the end: "a\nb\n" gives
// a, b and "". Just that piece is dropped, so an empty last argument survives, and empty content
// gives an empty list.
QStringList linesOf(const QByteArray& content) {
    QStringList lines = QString::fromLocal8Bit(content).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class ShellOpen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder with space")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("bin")));
        // Both the folder and the program name contain a blank, so each run also checks that the
        // target is taken whole and not split like the parameters.
        recorder = dir.filePath(QStringLiteral("folder with space/record args"));
        argsFile = dir.filePath(QStringLiteral("args.txt"));
        ASSERT_TRUE(test::writeProgram(recorder, recorderScript(argsFile)));
    }

    // Opens and returns the arguments the started program received.
    std::optional<QStringList> run(const std::string& target, const std::string& parameters) {
        // Without this, the file left by an earlier run would be read as the answer of this one.
        QFile::remove(argsFile);
        const OpenResult result = platform().shellOpen(target, parameters);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_TRUE(result.error.isEmpty());
        if (!result.ok)
            return std::nullopt;
        // The started program runs on its own, so its file may appear some time after shellOpen
        // returns. Nothing is returned if it does not come, which equals no expected list.
        const auto content = test::waitForFile(argsFile);
        if (!content)
            return std::nullopt;
        return linesOf(*content);
    }

    QTemporaryDir dir;
    QString recorder;
    QString argsFile;
};

struct ParameterCase {
    const char* parameters;
    QStringList arguments;
};

TEST_F(ShellOpen, ProgramGetsParameterStringAsArgumentsWithoutAShell) {
    // Three quotes in a row stand for one literal quote, and a backslash escapes nothing. Shell
    // signs such as $, | and ; arrive as plain text. Wide spaces like U+2003 part words outside
    // quotes and are kept inside them, while U+200B has no width and is not a space at all.
    const ParameterCase cases[] = {
        {"", {}},
        {"-a  -b", {"-a", "-b"}},
        {"  padded  ", {"padded"}},
        {"\"two words\" plain", {"two words", "plain"}},
        {"/notes/list.txt", {"/notes/list.txt"}},
        {"C:\\notes\\list.txt", {"C:\\notes\\list.txt"}},
        {"say \"\"\"hi\"\"\"", {"say", "\"hi\""}},
        {"it's", {"it's"}},
        {"$HOME `id` ; x | y > z &", {"$HOME", "`id`", ";", "x", "|", "y", ">", "z", "&"}},
        {"\"a\u00A0b\" c\u2003d\u3000\"e\u200Af\"", {"a\u00A0b", "c", "d", "e\u200Af"}},
        {"\u00E9t\u00E9 a\u200Bb", {"\u00E9t\u00E9", "a\u200Bb"}},
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.parameters);
        EXPECT_EQ(run(recorder.toStdString(), c.parameters), c.arguments);
    }
}

// The reference side of the comparison. Both helpers convert with the same fromBytes, so a
// difference in the lists comes from the splitting.
QStringList qtSplit(const std::string& parameters) {
    return QProcess::splitCommand(fromBytes(parameters));
}

QStringList ownSplit(const std::string& parameters) {
    QStringList arguments;
    for (const std::string& argument : model::SplitParameters(parameters))
        arguments.append(fromBytes(argument));
    return arguments;
}

// The launch splits the parameter string by the same rule as Qt's splitCommand, for every
// character between words and inside quotes, and for strings of spaces, quotes and others.
TEST(ParameterSplit, AgreesWithQtForEveryCharacter) {
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        // Surrogates are halves of UTF-16 pairs, not characters, and have no valid UTF-8 form.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string one = QString::fromUcs4(&c, 1).toStdString();
        // Each character stands once between words and once inside quotes. A space gives a b "c
        // d", hence three arguments, while x gives axb and cxd.
        const std::string parameters = "a" + one + "b \"c" + one + "d\"";
        if (ownSplit(parameters) != qtSplit(parameters)) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
            // The first difference ends the loop, as a wrong rule could otherwise report a very
            // large number of characters.
            break;
        }
    }
    // Valid UTF-8 only: Qt's split works on text, while bytes of no UTF-8 character are
    // kept as they are (a file name in another encoding), which the launch test checks.
    const char* const pieces[] = {" ",      "\"",     "a",      "\t",     "\u00A0",
                                  "\u0085", "\u2003", "\u3000", "\u200B", "\u00E9"};
    // The fixed seed repeats the same strings on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20261216);
    for (int i = 0; i < 20000; ++i) {
        std::string parameters;
        // Both bounds are included, so the empty string is tried as well. The few pieces make runs
        // of quotes and unclosed quotes frequent.
        const int length = std::uniform_int_distribution(0, 10)(random);
        for (int n = 0; n < length; ++n)
            parameters += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) -
                                                                                   1)(random)];
        if (ownSplit(parameters) != qtSplit(parameters)) {
            // Printed as hex because many of the pieces are blanks that could not be told apart in
            // the output.
            ADD_FAILURE() << QByteArray::fromStdString(parameters).toHex().toStdString();
            break;
        }
    }
}

TEST_F(ShellOpen, ProgramNameIsFoundOnTheSearchPath) {
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(test::writeProgram(bin + QStringLiteral("/tarvik-test-recorder"),
                                   recorderScript(argsFile)));
    ScopedEnv env;
    // The old search path stays behind the test folder because the script needs mv from it.
    env.set("PATH", bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    EXPECT_EQ(run("tarvik-test-recorder", "x \"y z\""), (QStringList{"x", "y z"}));
}

TEST_F(ShellOpen, MissingTargetFailsWithAReasonAndOpensNothing) {
    const OpenerRecorder opener;
    ScopedEnv env;
    // The bin folder is empty here, so no bare name can be found by chance on the machine.
    env.set("PATH", dir.filePath(QStringLiteral("bin")));
    const std::string cases[] = {
        dir.filePath(QStringLiteral("no such program")).toStdString(),
        dir.filePath(QStringLiteral("missing/report.txt")).toStdString(),
        "tarvik-no-such-program",
        "relative/missing.txt",
        "",
    };
    for (const std::string& target : cases) {
        SCOPED_TRACE(target);
        const OpenResult result = platform().shellOpen(target, "-x");
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
    }
    // One recorder lives through the whole loop, so this covers all targets: a missing one must
    // fail and not be handed on to the desktop.
    EXPECT_TRUE(opener.urls.isEmpty());
}

TEST_F(ShellOpen, ProgramThatCannotBeStartedIsAFailure) {
    const QString notAProgram = dir.filePath(QStringLiteral("garbage"));
    // The file is executable and begins like an ELF program, so the failure shows up when the
    // system tries to run it. The literal is split because \x7fE would be read as one longer hex
    // number.
    ASSERT_TRUE(test::writeProgram(notAProgram, QByteArray("\x7f"
                                                           "ELF\x01\x02 not really",
                                                           17)));
    const OpenResult result = platform().shellOpen(notAProgram.toStdString(), "");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

// A started program is detached: it leads a session of its own, outlives nothing of ours,
// and leaves no zombie behind once it has ended.
TEST_F(ShellOpen, StartedProgramRunsInItsOwnSessionAndIsReaped) {
    const QString program = dir.filePath(QStringLiteral("folder with space/session"));
    // The text of stat up to the ")" after the program name is cut off, leaving state, parent,
    // process group and session. So $3 is the group and $4 the session, and $$ is the script's own
    // process id.
    ASSERT_TRUE(test::writeProgram(program, "#!/bin/sh\n"
                                            "set -- $(cut -d')' -f2 /proc/$$/stat)\n"
                                            "echo $$ $3 $4 > '" +
                                                argsFile.toLocal8Bit() +
                                                ".part'\n"
                                                "mv '" +
                                                argsFile.toLocal8Bit() + ".part' '" +
                                                argsFile.toLocal8Bit() + "'\n"));
    // Repeated so that each start is seen to be cleaned up by itself, not just the first.
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        QFile::remove(argsFile);
        const OpenResult result = platform().shellOpen(program.toStdString(), "");
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const auto content = test::waitForFile(argsFile);
        ASSERT_TRUE(content);
        const QStringList ids = QString::fromLatin1(content->trimmed()).split(QLatin1Char(' '));
        ASSERT_EQ(ids.size(), 3);
        // A process that begins a new session leads it and its process group, so all three numbers
        // are the same.
        EXPECT_EQ(ids[1], ids[0]) << "process group";
        EXPECT_EQ(ids[2], ids[0]) << "session";
        // Gone once it has ended: neither running nor waiting to be reaped.
        const QString process = QStringLiteral("/proc/") + ids[0];
        // Waits at most 500 times 10 ms, about five seconds. An ended process keeps its /proc
        // folder until its parent has collected it.
        for (int wait = 0; wait < 500 && QFile::exists(process); ++wait)
            QThread::msleep(10);
        EXPECT_FALSE(QFile::exists(process));
    }
}

// Writes a file at a path given as bytes, which QFile cannot name when they are not UTF-8.
bool writeAtBytes(const std::string& path, const QByteArray& content, mode_t mode) {
    // The stream is a temporary and closes at the end of this statement, so the content is written
    // out before the mode is set. If the file could not be created, chmod fails and the result is
    // false.
    std::ofstream(path, std::ios::binary).write(content.data(), content.size());
    return ::chmod(path.c_str(), mode) == 0;
}

// A Linux file name is any bytes; one that is not UTF-8 (here Windows-1252 "caf\xE9") is
// opened at those very bytes, its parameters passed on as they are stored.
TEST_F(ShellOpen, TargetWhoseBytesAreNotUtf8OpensAtThoseBytes) {
    const std::string folder = QFile::encodeName(dir.path()).toStdString() + "/caf\xE9";
    const std::string program = folder + "/r\xE9sum\xE9";
    const std::string document = folder + "/notes \xE9t\xE9.txt";
    // QTemporaryDir cannot name these to remove them.
    struct RemovedAtEnd {
        std::function<void()> remove;
        // Runs on each way out, also when an ASSERT returns early. The files go first because
        // rmdir removes empty folders only, and the strings it refers to are declared earlier and
        // so still exist.
        ~RemovedAtEnd() { remove(); }
    } const removed{[&] {
        ::unlink(program.c_str());
        ::unlink(document.c_str());
        ::rmdir(folder.c_str());
    }};
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_TRUE(writeAtBytes(program, recorderScript(argsFile), 0755));
    QFile::remove(argsFile);
    // The bytes EF and FF stand here outside any valid UTF-8 sequence, while E2 82 AC is a valid
    // character. All must arrive unchanged in the same string.
    const OpenResult started =
        platform().shellOpen(program, "na\xEFve.txt \"two \xFF words\" \xE2\x82\xAC");
    ASSERT_TRUE(started.ok) << started.error.toStdString();
    // Compared as raw bytes, since decoding to text could replace the invalid ones and hide a
    // loss.
    EXPECT_EQ(test::waitForFile(argsFile),
              QByteArray("na\xEFve.txt\ntwo \xFF words\n\xE2\x82\xAC\n"));

    // Without execute permission the document is not started but goes to the opener, as the folder
    // does.
    ASSERT_TRUE(writeAtBytes(document, "text", 0644));
    const std::string others[] = {document, folder};
    for (const std::string& target : others) {
        SCOPED_TRACE(target);
        OpenerRecorder opener;
        const OpenResult opened = platform().shellOpen(target, "");
        EXPECT_TRUE(opened.ok) << opened.error.toStdString();
        ASSERT_EQ(opener.urls.size(), 1);
        const QByteArray bytes = QByteArray::fromStdString(target);
        // Each byte outside the plain set is written as a percent code, so E9 becomes %E9, while
        // slashes stay as they are.
        EXPECT_EQ(opener.urls[0].toEncoded(), "file://" + bytes.toPercentEncoding("/"));
        EXPECT_EQ(QByteArray::fromPercentEncoding(opener.urls[0].toEncoded().mid(7)), bytes);
    }
}

struct OpenerCase {
    QString target; // relative to the test folder when it does not start with a scheme
    bool local;
    QUrl expected;
};

TEST_F(ShellOpen, EverythingElseGoesToTheDesktopOpener) {
    // In an address "#" would begin a fragment, so the name shows that the path is turned into a
    // file address and not parsed as one.
    const QString document = dir.filePath(QStringLiteral("folder with space/notes #1.txt"));
    ASSERT_TRUE(test::writeFile(document, "text"));
    const QString folder = dir.filePath(QStringLiteral("folder with space"));
    const OpenerCase cases[] = {
        {document, true, QUrl::fromLocalFile(document)},
        {folder, true, QUrl::fromLocalFile(folder)},
        {"https://example.org/a b?x=1", false, QUrl("https://example.org/a b?x=1")},
        {"mailto:someone@example.org", false, QUrl("mailto:someone@example.org")},
    };
    for (const OpenerCase& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        OpenerRecorder opener;
        // Parameters given for something that is no program neither cause a failure nor end up in
        // the address.
        const OpenResult result = platform().shellOpen(c.target.toStdString(), "ignored");
        EXPECT_TRUE(result.ok);
        // Stops here if nothing was recorded, since the next lines read the first element.
        ASSERT_EQ(opener.urls.size(), 1);
        EXPECT_EQ(opener.urls[0], c.expected);
        EXPECT_EQ(opener.urls[0].isLocalFile(), c.local);
    }
}

} // namespace
} // namespace tarvik::platform

#include "shell_open_test.moc"

#endif
