// SPDX-License-Identifier: GPL-3.0-or-later
// Windows' apps mode: the personalisation setting that asks programs for dark windows.
#include "platform/platform.h"

#include "platform/windows/win32.h"

namespace tarvik::platform {

// Light where the value is missing: systems before the setting, and users who never chose.
bool desktopPrefersDarkColours() {
    DWORD light = 1;
    DWORD size = sizeof(light);
    const LSTATUS read = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    return read == ERROR_SUCCESS && light == 0;
}

} // namespace tarvik::platform
