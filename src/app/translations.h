// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's texts, and Qt's own (Yes, No, OK, Cancel), in the user's language.

#include <QString>

class QCoreApplication;

namespace tarvik {

// The language the texts are shown in: the first of the user's display languages that
// the program has a translation for, unless an English one comes before it; empty for
// English, which the texts are written in, and under the C locale.
QString TranslationLanguage();

// Installs the translations of TranslationLanguage() in the application; nothing for
// English. Returns the language installed, or an empty text.
QString InstallTranslations(QCoreApplication& application);

} // namespace tarvik
