// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts, paths and targets travel as the bytes the data files hold. A data root is shared
// by both builds, so a stored text is shown by one rule (model::TextAsUtf8): as UTF-8 where
// its bytes are valid UTF-8, else in the ANSI code page. New text is written so that the
// rule gives it back (model::TextToWrite): UTF-8 on Linux; on Windows the ANSI code page
// where the text fits it, else UTF-8, so that no character is ever lost.

#include "model/files/native_path.h"
#include "model/files/text.h"

#include <QFileInfo>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace tarvik::platform {

inline QString fromBytes(std::string_view bytes) {
    const std::string text = model::TextAsUtf8(bytes);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toBytes(const QString& text) {
    const QByteArray text8 = text.toUtf8();
    return model::TextToWrite(std::string_view(text8.constData(), std::size_t(text8.size())));
}

// True for a path that names an existing file (not a folder). Windows names files by their
// text; Linux by the very bytes, which need not be UTF-8. A shell link is a file of its own
// here, whatever it points at: it has its own icon and its own button.
inline bool isExistingFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(model::NativePath(path), error);
}

} // namespace tarvik::platform
