// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/pictures/resample_bitmap.h"

#include <algorithm>
#include <cmath>

namespace tarvik::model {
namespace {

// One source coordinate: the pixel index, its right or lower neighbour and the weight of
// the neighbour.
struct Sample {
    int low = 0;
    int high = 0;
    float fraction = 0.0f;
};

Sample SampleAt(int destination, float scale, int sourceSize) {
    const float position = static_cast<float>(destination) / scale;
    Sample sample;
    sample.low = std::min(static_cast<int>(position), sourceSize - 1);
    sample.high = std::min(sample.low + 1, sourceSize - 1);
    sample.fraction = position - static_cast<float>(static_cast<int>(position));
    return sample;
}

std::uint8_t Blend(const Bitmap& source, const Sample& sx, const Sample& sy, int channel) {
    const auto at = [&](int x, int y) { return static_cast<float>(source.Pixel(x, y)[channel]); };
    const float dx = sx.fraction;
    const float dy = sy.fraction;
    float sum = at(sx.low, sy.low) * ((1.0f - dx) * (1.0f - dy));
    sum = sum + at(sx.low, sy.high) * ((1.0f - dx) * dy);
    sum = sum + at(sx.high, sy.low) * (dx * (1.0f - dy));
    sum = sum + at(sx.high, sy.high) * (dx * dy);
    return static_cast<std::uint8_t>(std::clamp(std::nearbyint(sum), 0.0f, 255.0f));
}

} // namespace

void ResampleBitmap(Bitmap& bitmap, int width, int height) {
    if (width < 1 || height < 1) {
        bitmap = Bitmap();
        return;
    }
    Bitmap destination(width, height);
    if (bitmap.width < 1 || bitmap.height < 1) {
        bitmap = std::move(destination);
        return;
    }
    // A single column or row divides by zero: the scale becomes infinite and every
    // destination pixel samples position 0, which is what a one-pixel source should give.
    const float scaleX = static_cast<float>(width) / static_cast<float>(bitmap.width - 1);
    const float scaleY = static_cast<float>(height) / static_cast<float>(bitmap.height - 1);
    for (int y = 0; y < height; ++y) {
        const Sample sy = SampleAt(y, scaleY, bitmap.height);
        for (int x = 0; x < width; ++x) {
            const Sample sx = SampleAt(x, scaleX, bitmap.width);
            std::uint8_t* pixel = destination.Pixel(x, y);
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = Blend(bitmap, sx, sy, channel);
        }
    }
    bitmap = std::move(destination);
}

} // namespace tarvik::model
