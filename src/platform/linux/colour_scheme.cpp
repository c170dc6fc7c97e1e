// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/colour_scheme.h"

#include "platform/platform.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

namespace tarvik::platform {
namespace {

// Asked once as the program starts; a portal that is still starting up gets this long.
constexpr int AskTimeoutMilliseconds = 1000;

} // namespace

std::optional<unsigned> portalColourScheme(const QDBusConnection& bus) {
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    ask << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    const QDBusMessage reply = bus.call(ask, QDBus::Block, AskTimeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    // Read wraps the value in a variant of its own; portals differ in how deep.
    QVariant value = reply.arguments().constFirst();
    for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>(); ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    if (value.userType() != QMetaType::UInt)
        return std::nullopt;
    return value.toUInt();
}

bool isDarkGtkTheme(const QString& theme) {
    return theme.endsWith(QLatin1String(":dark"), Qt::CaseInsensitive) ||
           theme.endsWith(QLatin1String("-dark"), Qt::CaseInsensitive);
}

bool desktopPrefersDarkColours() {
    if (isDarkGtkTheme(qEnvironmentVariable("GTK_THEME")))
        return true;
    return portalColourScheme(QDBusConnection::sessionBus()) == 1u;
}

} // namespace tarvik::platform
