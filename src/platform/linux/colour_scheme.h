// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dark or light choice a Linux desktop publishes: the desktop portal's colour scheme,
// and the GTK theme the session names.

#include <QDBusConnection>
#include <QString>
#include <optional>

namespace tarvik::platform {

// The portal's org.freedesktop.appearance color-scheme on the bus: 0 no preference,
// 1 dark, 2 light; nothing where no portal answers in time.
std::optional<unsigned> portalColourScheme(const QDBusConnection& bus);

// Whether a GTK_THEME value names a theme's dark variant ("Adwaita:dark", "Yaru-dark").
bool isDarkGtkTheme(const QString& theme);

} // namespace tarvik::platform
