// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Our edit boxes hold one line, as the data files store one value per line: a pasted
// line break (or NUL, which ends a file's text when it is read) ends the text there,
// so a name can never split or cut short a data file.

class QLineEdit;

namespace tarvik::widgets {

void keepToOneLine(QLineEdit& edit);

} // namespace tarvik::widgets
