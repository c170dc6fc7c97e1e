// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/window/covered.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tarvik::model {
namespace {

// One side is widened before the multiplication, so the product is not computed in int, where
// large sides could overflow.
long long Area(const Rect& r) {
    return static_cast<long long>(r.width) * r.height;
}

// Right and bottom edges are exclusive, so rectangles that merely touch have no overlap and give
// the empty rectangle, whose area counts as nothing in the sums below.
Rect Overlap(const Rect& a, const Rect& b) {
    const int left = std::max(a.left, b.left), top = std::max(a.top, b.top);
    const int right = std::min(a.left + a.width, b.left + b.width);
    const int bottom = std::min(a.top + a.height, b.top + b.height);
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

struct CoverCase {
    std::string name;
    std::vector<Rect> above;
    bool covered;
};

TEST(FormIsCovered, WindowsAboveMustLeaveNoPixelFree) {
    const Rect window{100, 100, 200, 100};
    // The window spans columns 100 to 299 and rows 100 to 199. In the gap case the left half ends
    // before column 199 and the right one starts at 200, so one column stays free. The hole is
    // columns 190 to 199 by rows 140 to 159; the later window at 180, 130 spans 30 by 40 and
    // closes it.
    const CoverCase cases[] = {
        {"nothing above", {}, false},
        {"the same rectangle", {{100, 100, 200, 100}}, true},
        {"a larger window", {{0, 0, 1920, 1080}}, true},
        {"one column left free", {{100, 100, 199, 100}}, false},
        {"one row left free at the top", {{100, 101, 200, 99}}, false},
        {"two halves side by side", {{0, 0, 200, 300}, {200, 50, 300, 200}}, true},
        {"two halves with a gap", {{0, 0, 199, 300}, {200, 50, 300, 200}}, false},
        {"overlapping quarters",
         {{90, 90, 120, 70}, {200, 90, 120, 70}, {90, 150, 120, 70}, {200, 150, 120, 70}},
         true},
        {"a hole in the middle",
         {{100, 100, 200, 40}, {100, 160, 200, 40}, {100, 140, 90, 20}, {200, 140, 100, 20}},
         false},
        {"the hole closed by a later window",
         {{100, 100, 200, 40},
          {100, 160, 200, 40},
          {100, 140, 90, 20},
          {200, 140, 100, 20},
          {180, 130, 30, 40}},
         true},
        {"windows beside it only", {{0, 0, 100, 1080}, {300, 0, 100, 1080}}, false},
        {"an empty window", {{100, 100, 0, 0}}, false},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormIsCovered(window, c.above), c.covered);
    }
}

// The pieces left over are disjoint, lie inside the original and add up to its
// area less the overlap, for any pair of rectangles.
TEST(SubtractRect, PiecesAreWhatIsLeftOfTheRectangle) {
    // The fixed seed repeats the same pairs on every run of a build, so the traced index finds a
    // failing pair again. Sizes start at 0 to bring in empty rectangles.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pos(-20, 60), size(0, 50);
    for (int i = 0; i < 2000; ++i) {
        const Rect from{pos(random), pos(random), size(random), size(random)};
        const Rect cut{pos(random), pos(random), size(random), size(random)};
        SCOPED_TRACE(i);
        const std::vector<Rect> pieces = SubtractRect(from, cut);
        long long total = 0;
        for (std::size_t a = 0; a < pieces.size(); ++a) {
            EXPECT_GT(Area(pieces[a]), 0);
            // Clipping to the original leaves a piece unchanged only if it lies wholly inside.
            EXPECT_EQ(Overlap(pieces[a], from), pieces[a]);
            EXPECT_EQ(Area(Overlap(pieces[a], cut)), 0);
            for (std::size_t b = a + 1; b < pieces.size(); ++b)
                EXPECT_EQ(Area(Overlap(pieces[a], pieces[b])), 0);
            total += Area(pieces[a]);
        }
        // Since the pieces are disjoint and keep clear of the cut, equal areas mean that nothing
        // of the remainder was lost.
        EXPECT_EQ(total, Area(from) - Area(Overlap(from, cut)));
    }
}

} // namespace
} // namespace tarvik::model
