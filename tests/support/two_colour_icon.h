// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program icon for tests whose pictures are checked by colour.

#include <QColor>
#include <QImage>

namespace tarvik::test {

// Left half red, right half blue, as a program icon on white.
inline QImage twoColourIcon() {
    QImage icon(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            icon.setPixelColor(x, y, x < 16 ? QColor(220, 0, 0) : QColor(0, 0, 220));
    return icon;
}

} // namespace tarvik::test
