// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures for the tests, encoded by the model's own JPEG writer.

#include "model/pictures/bitmap.h"

#include "temp_folder.h"

#include <functional>

namespace tarvik::model::test {

// Calls fill once per pixel, row by row, with a pointer into the bitmap, so the callback writes
// the three channel bytes in place.
inline Bitmap Filled(int width, int height, std::function<void(int x, int y, std::uint8_t*)> fill) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            fill(x, y, bitmap.Pixel(x, y));
    return bitmap;
}

inline Bitmap Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Capturing by reference is enough, since Filled makes its last call before r, g and b go out
    // of scope.
    return Filled(width, height, [&](int, int, std::uint8_t* p) {
        p[0] = r;
        p[1] = g;
        p[2] = b;
    });
}

inline std::string SolidJpeg(int width, int height, std::uint8_t r, std::uint8_t g,
                             std::uint8_t b) {
    return EncodeJpeg(Solid(width, height, r, g, b)).value();
}

// True when every pixel is within `tolerance` of the colour.
inline bool AllNear(const Bitmap& bitmap, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    int tolerance = 6) {
    // The bytes are promoted to int before subtracting, so 3 against 5 gives -2 and a distance of
    // 2, not a wrapped 254.
    for (std::size_t i = 0; i < bitmap.rgb.size(); i += 3)
        if (std::abs(bitmap.rgb[i] - r) > tolerance ||
            std::abs(bitmap.rgb[i + 1] - g) > tolerance ||
            std::abs(bitmap.rgb[i + 2] - b) > tolerance)
            return false;
    // An empty bitmap passes the loop without one comparison, so it must not count as a match.
    return !bitmap.rgb.empty();
}

} // namespace tarvik::model::test
