// SPDX-License-Identifier: GPL-3.0-or-later
// The smooth fit and the button editor's bilinear shrink of any bitmap to any size:
// exactly that size, and every output value a blend of the source, never outside its
// range.
//
// Input: source width and height, target width and height (a byte each), then the
// pixels (missing bytes are 0).

#include "fuzz_support.h"
#include "model/pictures/bitmap.h"
#include "model/pictures/resample_bitmap.h"

#include <algorithm>
#include <fuzzer/FuzzedDataProvider.h>

using namespace tarvik;
using model::Bitmap;

namespace {

void CheckFit(const Bitmap& source, const Bitmap& fitted, int width, int height,
              std::uint8_t emptyValue) {
    fuzz::Check(fitted.width == width && fitted.height == height &&
                    fitted.rgb.size() == static_cast<std::size_t>(width) * height * 3,
                "the fit has the size asked for");
    if (source.rgb.empty()) {
        fuzz::Check(std::all_of(fitted.rgb.begin(), fitted.rgb.end(),
                                [&](std::uint8_t v) { return v == emptyValue; }),
                    "an empty source fits to one plain colour");
        return;
    }
    for (int c = 0; c < 3; ++c) {
        std::uint8_t low = 255, high = 0;
        for (std::size_t i = c; i < source.rgb.size(); i += 3) {
            low = std::min(low, source.rgb[i]);
            high = std::max(high, source.rgb[i]);
        }
        for (std::size_t i = c; i < fitted.rgb.size(); i += 3)
            fuzz::Check(fitted.rgb[i] >= low && fitted.rgb[i] <= high,
                        "a fitted value lies within the source's range");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    Bitmap source(provider.ConsumeIntegralInRange(0, 80), provider.ConsumeIntegralInRange(0, 80));
    const int width = provider.ConsumeIntegralInRange(1, 80);
    const int height = provider.ConsumeIntegralInRange(1, 80);
    const auto pixels = provider.ConsumeBytes<std::uint8_t>(source.rgb.size());
    std::copy(pixels.begin(), pixels.end(), source.rgb.begin());

    CheckFit(source, model::ScaleBitmap(source, width, height), width, height, 255);
    Bitmap shrunk = source;
    model::ResampleBitmap(shrunk, width, height);
    CheckFit(source, shrunk, width, height, 0);
    return 0;
}
