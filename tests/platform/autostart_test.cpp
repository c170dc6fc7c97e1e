// SPDX-License-Identifier: GPL-3.0-or-later
// How the autostart entry names the program.

#include "platform/linux/autostart.h"
#include "platform/linux/desktop_entry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvik::platform {
namespace {

TEST(ExecWord, QuotesAndEscapesWhatTheDesktopEntryRulesReserve) {
    struct Case {
        QString program, word;
    };
    const Case cases[] = {
        {"/usr/bin/tarvik", "/usr/bin/tarvik"},
        {"/opt/my apps/tarvik", "\"/opt/my apps/tarvik\""},
        {"/opt/a$b/tarvik", "\"/opt/a\\\\$b/tarvik\""},
        {"/opt/say \"hi\"/tarvik", "\"/opt/say \\\\\"hi\\\\\"/tarvik\""},
        {"/opt/back\\slash/tarvik", "\"/opt/back\\\\\\\\slash/tarvik\""},
        {"/opt/100%/tarvik", "/opt/100%%/tarvik"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("entry.desktop"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        EXPECT_EQ(execWord(c.program), c.word);
        if (c.program.contains(QLatin1Char('%')))
            continue; // a field code, which the desktop expands and the entry reader keeps
        // The entry reader gives back the program's own path.
        QFile entry(file);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        entry.write("[Desktop Entry]\nExec=" + execWord(c.program).toUtf8() + " --flag\n");
        entry.close();
        EXPECT_EQ(readDesktopEntry(file).exec, c.program);
    }
}

} // namespace
} // namespace tarvik::platform
