#pragma once
// Paths and targets travel as bytes in the locale's encoding, as the data files hold them.

#include <QFileInfo>
#include <QString>
#include <string>
#include <string_view>

namespace tarvik::platform {

inline QString fromBytes(std::string_view bytes) {
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string toBytes(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

// True for a path that names an existing file (not a folder).
inline bool isExistingFile(const std::string& path) {
    return !path.empty() && QFileInfo(fromBytes(path)).isFile();
}

} // namespace tarvik::platform
