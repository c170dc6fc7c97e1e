// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting the program when the user logs in: the value "Tarvik" of the user's Run key,
// which the installer writes as well.

#include <QString>

namespace tarvik::platform {

// The value's full name, as the registry editor shows it.
QString runValuePath();
// True when the value names a command and has not been switched off among the programs
// that start at log-in (the shell keeps that under Explorer\StartupApproved\Run).
bool runValueStartsAtLogIn();
// Writes the value, which starts program (quoted), switched on; or removes it. Returns why
// it failed, for the user; empty when done. A failure leaves everything as it was.
QString setRunValue(bool on, const QString& program);
// The value's text for a program: its native path in double quotes.
QString runCommand(const QString& program);

} // namespace tarvik::platform
