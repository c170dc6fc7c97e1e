// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting the program when the user logs in: an entry in the user's autostart folder of
// the freedesktop rules ($XDG_CONFIG_HOME/autostart).

#include <QString>

namespace tarvik::platform {

// Where the entry lies, whether or not it is there.
QString autostartEntryPath();
// True when the entry is there and not switched off inside (Hidden=true).
bool startsAtLogIn();
// Writes the entry, which starts program, or removes it. Returns why it failed, for the
// user; empty when done. A failure leaves everything as it was.
QString setStartAtLogIn(bool on, const QString& program);
// A program path as one word of an Exec= value, quoted and escaped where it needs it.
QString execWord(const QString& program);

} // namespace tarvik::platform
