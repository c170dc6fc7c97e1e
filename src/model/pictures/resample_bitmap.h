// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The button editor's bilinear shrink of an extracted icon to the picture size.

#include "model/pictures/bitmap.h"

namespace tarvik::model {

// Resizes the bitmap in place to width x height by bilinear resampling in single precision.
// Destination position p samples source position p * (source size - 1) / destination size,
// so corners are not aligned and the last source column and row never contribute when
// shrinking; weights are added in the order (ix, iy), (ix, iy + 1), (ix + 1, iy),
// (ix + 1, iy + 1) and rounded half to even. A source of one column or row repeats it; an
// empty source gives black; a size below 1 gives an empty bitmap.
void ResampleBitmap(Bitmap& bitmap, int width, int height);

} // namespace tarvik::model
