// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the instance lock and the show socket live: a folder that only the user can
// write, so that no other user can take their names first.

#include <QString>

namespace tarvik::platform {

// An existing folder, not a symbolic link, owned by the effective user, that neither
// the group nor others can write.
bool isPrivateFolder(const QString& folder);

// $XDG_RUNTIME_DIR when it is private; otherwise Tarvik-<uid> in the temporary folder,
// made with mode 0700 when missing; when someone else holds that name, Tarvik in the
// user's cache folder, made so too. Ends with "/"; empty when none of them is private.
QString privateRuntimeFolder();

} // namespace tarvik::platform
