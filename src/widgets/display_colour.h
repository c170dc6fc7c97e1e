#pragma once
// Stored colour values as the screen shows them.

#include "model/colour.h"

#include <QColor>

namespace tarvik::widgets {

// An ordinary colour as it is; a system colour as the desktop's matching palette
// colour; "no colour" and the default colour as white.
QColor DisplayColour(model::Colour colour);

} // namespace tarvik::widgets
