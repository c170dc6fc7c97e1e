// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/window/covered.h"

#include <algorithm>

namespace tarvik::model {
namespace {

// Finds out whether a window is fully hidden by cutting the rectangles above it out of its area
// one by one. FormIsCovered keeps the uncovered pieces and passes them through SubtractRect, which
// returns what remains. Right and bottom edges lie just outside a rectangle.
bool IsEmpty(const Rect& r) {
    return r.width <= 0 || r.height <= 0;
}

int Right(const Rect& r) {
    return r.left + r.width;
}
int Bottom(const Rect& r) {
    return r.top + r.height;
}

Rect FromEdges(int left, int top, int right, int bottom) {
    return Rect{left, top, right - left, bottom - top};
}

} // namespace

std::vector<Rect> SubtractRect(const Rect& from, const Rect& cut) {
    if (IsEmpty(from))
        return {};
    const int left = std::max(from.left, cut.left), right = std::min(Right(from), Right(cut));
    const int top = std::max(from.top, cut.top), bottom = std::min(Bottom(from), Bottom(cut));
    // Rectangles that only touch share no pixel, hence >=. Past this point the overlap is real and
    // lies inside `from`, which the four bands rely on.
    if (IsEmpty(cut) || left >= right || top >= bottom)
        return {from};
    std::vector<Rect> pieces;
    // Bands above and below the overlap take the full width; the sides only its height.
    const Rect candidates[] = {FromEdges(from.left, from.top, Right(from), top),
                               FromEdges(from.left, bottom, Right(from), Bottom(from)),
                               FromEdges(from.left, top, left, bottom),
                               FromEdges(right, top, Right(from), bottom)};
    // A cut at 50,50 from a 100x100 rectangle at 0,0, both of the same size, leaves a top band of
    // 100x50 and a left piece of 50x50; the other two are empty.
    for (const Rect& piece : candidates) {
        if (!IsEmpty(piece))
            pieces.push_back(piece);
    }
    return pieces;
}

bool FormIsCovered(const Rect& window, const std::vector<Rect>& windowsAbove) {
    std::vector<Rect> region;
    if (!IsEmpty(window))
        region.push_back(window);
    for (const Rect& above : windowsAbove) {
        std::vector<Rect> rest;
        for (const Rect& piece : region) {
            const std::vector<Rect> left = SubtractRect(piece, above);
            rest.insert(rest.end(), left.begin(), left.end());
        }
        region = std::move(rest);
        if (region.empty())
            return true;
    }
    // Also the answer when there is no window above.
    return false;
}

} // namespace tarvik::model
