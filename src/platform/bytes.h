#pragma once
// Paths and targets travel as bytes in the locale's encoding, as the data files hold them.

#include <QString>
#include <string>

namespace tarvik::platform {

inline QString fromBytes(const std::string& bytes) {
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string toBytes(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

} // namespace tarvik::platform
