// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/desktop_entry.h"

#include "model/files/file_read.h"
#include "model/files/line_file.h"
#include "model/launcher/dropped_item.h"
#include "platform/bytes.h"

#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <filesystem>

namespace tarvik::platform {
namespace {

// Undoes the escapes of desktop entry values: \s \n \t \r and \\.
QString unescapeValue(const QString& value) {
    // An escape not listed here gives the character after the backslash. That is how a doubled
    // backslash becomes one, and why the pair needs no row of its own.
    static const QHash<QChar, QChar> escapes{{QLatin1Char('s'), QLatin1Char(' ')},
                                             {QLatin1Char('n'), QLatin1Char('\n')},
                                             {QLatin1Char('t'), QLatin1Char('\t')},
                                             {QLatin1Char('r'), QLatin1Char('\r')}};
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Escapes are read from left to right in one pass, so a backslash made by an escape never
        // starts another: the four characters \\sn become \sn, not a backslash and a space. A lone
        // backslash at the very end has nothing to pair with and is kept.
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            out += escapes.value(next, next);
        } else {
            out += value[i];
        }
    }
    return out;
}

// The [locale] suffixes of keys that suit the user's messages language, best first, as
// desktop entries name them: lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang. The
// locale's encoding does not count.
QStringList localeSuffixes() {
    QString locale;
    // The first variable that is not empty wins, so LC_ALL overrides the other two, and one set to
    // an empty string counts as not set.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale.isEmpty())
            locale = qEnvironmentVariable(variable);
    // The captured parts keep their leading "_" and "@", so the candidates below are made by plain
    // joining. For de_AT.UTF-8@euro they are "de", "_AT", ".UTF-8" and "@euro".
    static const QRegularExpression form(QStringLiteral("^([^_.@]+)(_[^.@]+)?(\\.[^@]*)?(@.+)?$"));
    const QRegularExpressionMatch parts = form.match(locale);
    const QString language = parts.captured(1);
    // The encoding is split off before this test, so C.UTF-8 counts as C too. With no suffixes,
    // the plain values are used throughout.
    if (!parts.hasMatch() || language == QLatin1String("C") || language == QLatin1String("POSIX"))
        return {};
    const QString country = parts.captured(2);
    const QString modifier = parts.captured(4);
    QStringList suffixes;
    // A missing part is an empty string and makes candidates repeat: de_AT without a modifier
    // gives [de_AT] twice, then [de] twice. The duplicates are dropped, and the order left is the
    // rank that LocalisedValue::take compares.
    for (const QString& candidate :
         {language + country + modifier, language + country, language + modifier, language})
        if (const QString suffix = QStringLiteral("[%1]").arg(candidate);
            !suffixes.contains(suffix))
            suffixes.append(suffix);
    return suffixes;
}

// One localisable key's value: the best translation seen so far, else the plain value.
struct LocalisedValue {
    QString plain;
    QString translated;
    qsizetype rank = -1; // of the translation taken; -1 for none

    // Takes the key when it is this one's; `base` is the key without a locale.
    bool take(const QString& key, const QString& base, const QString& value,
              const QStringList& suffixes) {
        if (key == base) {
            plain = value;
            return true;
        }
        if (!key.startsWith(base + QLatin1Char('[')))
            return false;
        // The rest of the key, brackets included, is looked up among the suffixes, where a lower
        // index is a better match. With [de_AT] and [de] wanted, Name[de] is taken at rank 1 and a
        // later Name[de_AT] replaces it at rank 0; in the other order Name[de] changes nothing.
        const qsizetype found = suffixes.indexOf(key.mid(base.size()));
        if (found >= 0 && (rank < 0 || found < rank)) {
            rank = found;
            translated = value;
        }
        // A translation into some other language is dropped, yet still reported as taken, so the
        // caller stops looking for a use for the key.
        return true;
    }
    // An empty translation does not hide the plain value.
    QString value() const { return rank >= 0 && !translated.isEmpty() ? translated : plain; }
};

QStringList listOf(const QString& value) {
    QStringList items = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

} // namespace

DesktopEntry readDesktopEntry(const QString& path) {
    const auto bytes = model::ReadFileBytes(std::filesystem::path(path.toStdU16String()));
    if (!bytes)
        return {};
    DesktopEntry entry;
    bool inMainGroup = false;
    const QStringList suffixes = localeSuffixes();
    LocalisedValue name, genericName, keywords;
    for (const std::string& text : model::SplitLines(*bytes)) {
        const QString line = QString::fromUtf8(text).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Other groups, such as those of desktop actions, can have Name and Exec keys of their
            // own, which must not overwrite those of the entry itself.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        // Only the first "=" separates, so a value may contain more of them: Exec=env A=b prog has
        // the value "env A=b prog".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = unescapeValue(line.mid(equals + 1).trimmed());
        // At most one of the three takes a key, since each compares the whole base name:
        // "GenericName" neither equals "Name" nor starts with "Name[".
        if (name.take(key, QStringLiteral("Name"), value, suffixes) ||
            genericName.take(key, QStringLiteral("GenericName"), value, suffixes) ||
            keywords.take(key, QStringLiteral("Keywords"), value, suffixes))
            continue;
        if (key == QLatin1String("Type"))
            entry.type = value;
        else if (key == QLatin1String("URL"))
            entry.url = value;
        else if (key == QLatin1String("Icon"))
            entry.icon = value;
        else if (key == QLatin1String("Exec")) {
            // Both fields come from the same unescaped value. Here, as with the other plain keys,
            // a repeated key overwrites the earlier one.
            entry.exec = fromBytes(model::ExecProgram(toBytes(value)));
            entry.commandLine = value;
        } else if (key == QLatin1String("TryExec"))
            entry.tryExec = value;
        else if (key == QLatin1String("Categories"))
            entry.categories = listOf(value);
        else if (key == QLatin1String("Hidden"))
            entry.hidden = value == QLatin1String("true");
        else if (key == QLatin1String("NoDisplay"))
            entry.noDisplay = value == QLatin1String("true");
        else if (key == QLatin1String("Terminal"))
            entry.terminal = value == QLatin1String("true");
    }
    // Settled only after the last line, because translations and the plain value may come in any
    // order.
    entry.name = name.value();
    entry.genericName = genericName.value();
    entry.keywords = listOf(keywords.value());
    return entry;
}

std::optional<std::vector<std::string>> installedCommand(const DesktopEntry& entry) {
    // Only the first word is checked for being installed. The words are returned as the entry has
    // them, not with the path that was found.
    auto command = model::ExecArguments(toBytes(entry.commandLine));
    if (!command || command->empty() ||
        QStandardPaths::findExecutable(fromBytes(command->front())).isEmpty())
        return std::nullopt;
    return command;
}

} // namespace tarvik::platform
