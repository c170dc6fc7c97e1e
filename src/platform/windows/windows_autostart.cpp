// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/windows_autostart.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/windows/win32.h"

#include <optional>
#include <vector>

namespace tarvik::platform {
namespace {

constexpr const wchar_t* RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// The shell's switch for each program that starts at log-in (Task Manager's "Disable").
constexpr const wchar_t* ApprovedKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
constexpr const wchar_t* ValueName = L"Tarvik";

struct Value {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

std::optional<Value> readValue(const wchar_t* key) {
    for (int attempt = 0; attempt < 3; ++attempt) { // it may grow between the two calls
        Value value;
        DWORD size = 0;
        LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, key, ValueName, RRF_RT_ANY | RRF_NOEXPAND,
                                      &value.type, nullptr, &size);
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        value.data.resize(size);
        status = RegGetValueW(HKEY_CURRENT_USER, key, ValueName, RRF_RT_ANY | RRF_NOEXPAND,
                              &value.type, size ? value.data.data() : nullptr, &size);
        if (status == ERROR_SUCCESS) {
            value.data.resize(size);
            return value;
        }
        if (status != ERROR_MORE_DATA)
            return std::nullopt;
    }
    return std::nullopt;
}

LSTATUS writeValue(const wchar_t* key, const Value& value) {
    HKEY handle = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                     &handle, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    status = RegSetValueExW(handle, ValueName, 0, value.type, value.data.data(),
                            static_cast<DWORD>(value.data.size()));
    RegCloseKey(handle);
    return status;
}

// Gone already counts as done.
LSTATUS deleteValue(const wchar_t* key) {
    HKEY handle = nullptr;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_SET_VALUE, &handle);
    if (status == ERROR_SUCCESS) {
        status = RegDeleteValueW(handle, ValueName);
        RegCloseKey(handle);
    }
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

LSTATUS restoreValue(const wchar_t* key, const std::optional<Value>& value) {
    return value ? writeValue(key, *value) : deleteValue(key);
}

std::optional<QString> textOf(const Value& value) {
    if (value.type != REG_SZ && value.type != REG_EXPAND_SZ)
        return std::nullopt;
    const auto* text = reinterpret_cast<const wchar_t*>(value.data.data());
    qsizetype length = static_cast<qsizetype>(value.data.size() / sizeof(wchar_t));
    while (length > 0 && text[length - 1] == 0)
        --length;
    return QString::fromWCharArray(text, length);
}

// The shell marks a switched-off program with an odd first byte (3), a switched-on one
// with an even one (2).
bool switchedOff(const std::optional<Value>& approval) {
    return approval && approval->type == REG_BINARY && !approval->data.empty() &&
           (approval->data[0] & 1) != 0;
}

QString reason(LSTATUS status) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(status), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString message =
        length ? QString::fromWCharArray(text, static_cast<qsizetype>(length)) : QString();
    LocalFree(text);
    message = message.trimmed();
    // The sentence around it ends with its own full stop.
    while (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    return message.isEmpty() ? QCoreApplication::translate("Platform", "error %1").arg(status)
                             : message;
}

QString switchOn(const QString& program) {
    const QString command = runCommand(program);
    Value value{REG_SZ, {}};
    const auto* bytes = reinterpret_cast<const BYTE*>(command.utf16());
    value.data.assign(bytes, bytes + (command.size() + 1) * sizeof(char16_t));
    const std::optional<Value> before = readValue(RunKey);
    if (const LSTATUS status = writeValue(RunKey, value); status != ERROR_SUCCESS)
        return reason(status);
    // Switched off in the shell, the value would start nothing.
    if (switchedOff(readValue(ApprovedKey)))
        if (const LSTATUS status = deleteValue(ApprovedKey); status != ERROR_SUCCESS) {
            restoreValue(RunKey, before);
            return reason(status);
        }
    return {};
}

} // namespace

QString runValuePath() {
    return QStringLiteral("HKEY_CURRENT_USER\\") + QString::fromWCharArray(RunKey) +
           QLatin1Char('\\') + QString::fromWCharArray(ValueName);
}

bool runValueStartsAtLogIn() {
    const std::optional<Value> value = readValue(RunKey);
    const std::optional<QString> command = value ? textOf(*value) : std::nullopt;
    return command && !command->trimmed().isEmpty() && !switchedOff(readValue(ApprovedKey));
}

QString setRunValue(bool on, const QString& program) {
    if (on)
        return switchOn(program);
    const LSTATUS status = deleteValue(RunKey);
    return status == ERROR_SUCCESS ? QString() : reason(status);
}

QString runCommand(const QString& program) {
    return QLatin1Char('"') + QDir::toNativeSeparators(program) + QLatin1Char('"');
}

} // namespace tarvik::platform
