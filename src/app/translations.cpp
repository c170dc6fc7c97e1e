// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

// The translations built into the program: a static library's resources are kept only when
// something calls for them.
static void useBuiltInTranslations() {
    Q_INIT_RESOURCE(tarvik_translations);
}

namespace tarvik {
namespace {

const QString Folder = QStringLiteral(":/translations/");

#ifndef _WIN32
// As the C library picks the messages' locale: a C or POSIX one shows the texts as they
// are written, whatever LANGUAGE lists.
bool messagesInCLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (value.isEmpty())
            continue;
        return value == "C" || value.startsWith("C.") || value == "POSIX";
    }
    return true;
}
#endif

bool install(QCoreApplication& application, const QString& file) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file))
        return false;
    translator->setParent(&application);
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace

QString TranslationLanguage() {
    useBuiltInTranslations();
#ifndef _WIN32
    if (messagesInCLocale())
        return {};
#endif
    // The user's display languages in their order (on Windows the display language, not
    // the formats' locale).
    for (QString language : QLocale::system().uiLanguages()) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QString code = language.section(QLatin1Char('_'), 0, 0).toLower();
        if (code == QLatin1String("en") || code == QLatin1String("c"))
            return {};
        if (QFile::exists(Folder + QStringLiteral("tarvik_%1.qm").arg(code)))
            return code;
    }
    return {};
}

QString InstallTranslations(QCoreApplication& application) {
    const QString language = TranslationLanguage();
    if (language.isEmpty() ||
        !install(application, Folder + QStringLiteral("tarvik_%1.qm").arg(language)))
        return {};
    // Qt's own texts: built in where Qt brings none (the static Windows build), otherwise
    // those installed with Qt.
    const QString qtBase = QStringLiteral("qtbase_%1.qm").arg(language);
    if (!install(application, Folder + qtBase))
        install(application,
                QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1Char('/') + qtBase);
    return language;
}

} // namespace tarvik
