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

} // namespace tarvik::widgets
