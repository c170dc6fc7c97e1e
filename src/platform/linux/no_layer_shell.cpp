// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/layer_shell.h"

namespace tarvik::platform {

// Stands in where LayerShellQt is absent: docking is refused and the window stays untouched.
bool layerShellOffered() {
    return false;
}

bool dockOnLayerShell(QWidget&, int) {
    return false;
}

void setLayerShellAboveAll(QWidget&, bool) {}

} // namespace tarvik::platform
