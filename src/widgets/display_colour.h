// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stored colour values as the screen shows them: one rule for the launcher's panels and
// buttons and for the swatches of the colour boxes that choose their colours, so that a
// swatch shows what the launcher will.

#include "model/launcher/colour.h"

#include <QColor>

namespace tarvik::widgets {

// An ordinary colour as it is; a system colour as the desktop's matching palette
// colour; "no colour" and the default colour as white.
QColor DisplayColour(model::Colour colour);

// The least contrast at which a text reads on what is behind it.
inline constexpr double ReadableContrast = 4.5;

// The ratio of the lighter colour's relative luminance to the darker's (each plus 0.05), as
// WCAG measures it: 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// Black or white, whichever stands out more on the fill; either is at least 4.5:1.
QColor TextOn(const QColor& fill);

// The chosen colour where it reads on the fill; otherwise the same hue, lighter or darker
// towards the text colour that reads there, just far enough to read.
QColor ReadableOn(const QColor& chosen, const QColor& fill);

} // namespace tarvik::widgets
