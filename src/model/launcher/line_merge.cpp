// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/line_merge.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace tarvik::model {
namespace {

using Index = std::ptrdiff_t;
using Ids = std::vector<std::uint32_t>;

// Past this many edits in one stretch the diff settles for a good split instead of the best
// one: a file turned upside down then costs a fraction of a second, not minutes. Files as
// edited by hand never come near it, and their diffs stay the shortest.
constexpr Index CostLimit = 1024;

struct Numbered {
    Ids base;
    Ids mine;
    Ids theirs;
};

// Every distinct line as a number, so the diff compares numbers.
Numbered numberLines(const Lines& base, const Lines& mine, const Lines& theirs) {
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    numbers.reserve(base.size() + mine.size() + theirs.size());
    const auto numbered = [&numbers](const Lines& lines) {
        Ids ids;
        ids.reserve(lines.size());
        for (const std::string& line : lines) {
            const auto next = static_cast<std::uint32_t>(numbers.size());
            ids.push_back(numbers.try_emplace(line, next).first->second);
        }
        return ids;
    };
    return {numbered(base), numbered(mine), numbered(theirs)};
}

struct Point {
    Index x;
    Index y;
};

// Lines [xoff, xlim) of a against lines [yoff, ylim) of b.
struct Box {
    Index xoff;
    Index xlim;
    Index yoff;
    Index ylim;
};

// Which lines of a and of b lie outside a longest common subsequence: Myers' O(ND) diff with
// the middle snake, so memory stays linear.
class LineDiff {
public:
    LineDiff(const Ids& a, const Ids& b)
        : a_(a), b_(b), changedA_(a.size()), changedB_(b.size()), forward_(a.size() + b.size() + 3),
          backward_(forward_.size()), offset_(static_cast<Index>(b.size()) + 1) {
        compare(0, static_cast<Index>(a.size()), 0, static_cast<Index>(b.size()));
    }

    const std::vector<bool>& changedA() const { return changedA_; }
    const std::vector<bool>& changedB() const { return changedB_; }

private:
    // The rest after the split is done in this frame, the smaller part below it: the depth
    // stays logarithmic even when the split is a cheap one near an end.
    void compare(Index xoff, Index xlim, Index yoff, Index ylim) {
        for (;;) {
            while (xoff < xlim && yoff < ylim && a_[xoff] == b_[yoff]) {
                ++xoff;
                ++yoff;
            }
            while (xoff < xlim && yoff < ylim && a_[xlim - 1] == b_[ylim - 1]) {
                --xlim;
                --ylim;
            }
            if (xoff == xlim || yoff == ylim) {
                std::fill(changedA_.begin() + xoff, changedA_.begin() + xlim, true);
                std::fill(changedB_.begin() + yoff, changedB_.begin() + ylim, true);
                return;
            }
            const Point mid = split(xoff, xlim, yoff, ylim);
            if (mid.x - xoff + mid.y - yoff < xlim - mid.x + ylim - mid.y) {
                compare(xoff, mid.x, yoff, mid.y);
                xoff = mid.x;
                yoff = mid.y;
            } else {
                compare(mid.x, xlim, mid.y, ylim);
                xlim = mid.x;
                ylim = mid.y;
            }
        }
    }

    // A point that a shortest edit path from (xoff, yoff) to (xlim, ylim) goes through, found
    // by searching from both ends until the paths meet. Diagonal k holds the points x - y = k;
    // fd and bd hold the furthest x each search reached on it.
    Point split(Index xoff, Index xlim, Index yoff, Index ylim) {
        Index* const fd = forward_.data() + offset_;
        Index* const bd = backward_.data() + offset_;
        const Index dmin = xoff - ylim;
        const Index dmax = xlim - yoff;
        const Index fmid = xoff - yoff;
        const Index bmid = xlim - ylim;
        const bool odd = (fmid - bmid) % 2 != 0;
        Index fmin = fmid, fmax = fmid, bmin = bmid, bmax = bmid;
        fd[fmid] = xoff;
        bd[bmid] = xlim;
        constexpr Index Before = -1;
        constexpr Index Beyond = std::numeric_limits<Index>::max();
        for (Index cost = 1;; ++cost) {
            if (fmin > dmin)
                fd[--fmin - 1] = Before;
            else
                ++fmin;
            if (fmax < dmax)
                fd[++fmax + 1] = Before;
            else
                --fmax;
            for (Index d = fmax; d >= fmin; d -= 2) {
                Index x = fd[d - 1] >= fd[d + 1] ? fd[d - 1] + 1 : fd[d + 1];
                Index y = x - d;
                while (x < xlim && y < ylim && a_[x] == b_[y]) {
                    ++x;
                    ++y;
                }
                fd[d] = x;
                if (odd && bmin <= d && d <= bmax && bd[d] <= x)
                    return {x, y};
            }
            if (bmin > dmin)
                bd[--bmin - 1] = Beyond;
            else
                ++bmin;
            if (bmax < dmax)
                bd[++bmax + 1] = Beyond;
            else
                --bmax;
            for (Index d = bmax; d >= bmin; d -= 2) {
                Index x = bd[d - 1] < bd[d + 1] ? bd[d - 1] : bd[d + 1] - 1;
                Index y = x - d;
                while (x > xoff && y > yoff && a_[x - 1] == b_[y - 1]) {
                    --x;
                    --y;
                }
                bd[d] = x;
                if (!odd && fmin <= d && d <= fmax && x <= fd[d])
                    return {x, y};
            }
            if (cost >= CostLimit)
                if (const auto point =
                        furthest({xoff, xlim, yoff, ylim}, fd, fmin, fmax, bd, bmin, bmax))
                    return *point;
        }
    }

    // Of the points both searches reached, kept inside the box along their diagonals, the one
    // furthest from where its search began short of the other end: splitting there leaves
    // two smaller parts.
    static std::optional<Point> furthest(const Box& box, const Index* fd, Index fmin, Index fmax,
                                         const Index* bd, Index bmin, Index bmax) {
        const Index start = box.xoff + box.yoff, end = box.xlim + box.ylim;
        std::optional<Point> best;
        Index bestGain = 0;
        const auto consider = [&](Point point, Index gain) {
            if (gain > bestGain && gain < end - start) {
                bestGain = gain;
                best = point;
            }
        };
        for (Index d = fmin; d <= fmax; d += 2) {
            const Index x = std::min({fd[d], box.xlim, box.ylim + d});
            consider({x, x - d}, 2 * x - d - start);
        }
        for (Index d = bmin; d <= bmax; d += 2) {
            const Index x = std::max({bd[d], box.xoff, box.yoff + d});
            consider({x, x - d}, end - (2 * x - d));
        }
        return best;
    }

    const Ids& a_;
    const Ids& b_;
    std::vector<bool> changedA_;
    std::vector<bool> changedB_;
    std::vector<Index> forward_;
    std::vector<Index> backward_;
    Index offset_;
};

// Base lines [baseBegin, baseEnd) that a side has as its lines [sideBegin, sideEnd).
struct Hunk {
    std::size_t baseBegin;
    std::size_t baseEnd;
    std::size_t sideBegin;
    std::size_t sideEnd;
};

// A side's changes in base order. A removal of several lines is a removal of each: removing
// a line is then the same change whichever neighbours the other side removed with it.
std::vector<Hunk> hunksOf(const Ids& base, const Ids& side) {
    const LineDiff diff(base, side);
    const std::vector<bool>& removed = diff.changedA();
    const std::vector<bool>& added = diff.changedB();
    std::vector<Hunk> hunks;
    std::size_t i = 0, j = 0;
    while (i < base.size() || j < side.size()) {
        if (i < base.size() && j < side.size() && !removed[i] && !added[j]) {
            ++i;
            ++j;
            continue;
        }
        const Hunk hunk{i, i, j, j};
        while (i < base.size() && removed[i])
            ++i;
        while (j < side.size() && added[j])
            ++j;
        if (j == hunk.sideBegin)
            for (std::size_t line = hunk.baseBegin; line < i; ++line)
                hunks.push_back({line, line + 1, j, j});
        else
            hunks.push_back({hunk.baseBegin, i, hunk.sideBegin, j});
    }
    return hunks;
}

bool before(const Hunk& a, const Hunk& b) {
    return a.baseBegin != b.baseBegin ? a.baseBegin < b.baseBegin : a.baseEnd < b.baseEnd;
}

// Whether a later hunk touches the same base lines as a stretch [begin, end): lines in common,
// or an addition inside it. Additions at the same place go together; next to each other, or
// an addition at either edge of a change, are apart.
bool overlaps(const Hunk& hunk, std::size_t begin, std::size_t end) {
    if (begin == end)
        return hunk.baseBegin == begin && hunk.baseEnd == begin;
    return hunk.baseBegin < end;
}

struct Side {
    const Lines& lines;
    std::vector<Hunk> hunks;
    std::size_t next = 0;

    bool hasNext() const { return next < hunks.size(); }

    // The side's lines for base lines [begin, end), given its hunks there.
    Lines text(const Lines& base, std::span<const Hunk> within, std::size_t begin,
               std::size_t end) const {
        Lines out;
        for (const Hunk& hunk : within) {
            out.insert(out.end(), base.begin() + begin, base.begin() + hunk.baseBegin);
            out.insert(out.end(), lines.begin() + hunk.sideBegin, lines.begin() + hunk.sideEnd);
            begin = hunk.baseEnd;
        }
        out.insert(out.end(), base.begin() + begin, base.begin() + end);
        return out;
    }
};

class Merger {
public:
    Merger(const Lines& base, Side mine, Side theirs)
        : base_(base), mine_(std::move(mine)), theirs_(std::move(theirs)) {}

    LineMerge run() && {
        while (mine_.hasNext() || theirs_.hasNext())
            mergeNextStretch();
        append(base_.begin() + static_cast<Index>(done_), base_.end());
        return std::move(result_);
    }

private:
    // The next hunk and every hunk of either side that overlaps it, directly or through
    // another, taken together.
    void mergeNextStretch() {
        const bool mineFirst =
            !theirs_.hasNext() ||
            (mine_.hasNext() && !before(theirs_.hunks[theirs_.next], mine_.hunks[mine_.next]));
        const std::size_t mineFrom = mine_.next, theirsFrom = theirs_.next;
        const Hunk& first = mineFirst ? mine_.hunks[mine_.next++] : theirs_.hunks[theirs_.next++];
        const std::size_t begin = first.baseBegin;
        std::size_t end = first.baseEnd;
        for (bool grew = true; grew;) {
            grew = false;
            for (Side* side : {&mine_, &theirs_})
                while (side->hasNext() && overlaps(side->hunks[side->next], begin, end)) {
                    end = std::max(end, side->hunks[side->next++].baseEnd);
                    grew = true;
                }
        }
        append(base_.begin() + static_cast<Index>(done_),
               base_.begin() + static_cast<Index>(begin));
        done_ = end;
        const std::span<const Hunk> mineHunks(mine_.hunks.begin() + mineFrom,
                                              mine_.next - mineFrom);
        const std::span<const Hunk> theirsHunks(theirs_.hunks.begin() + theirsFrom,
                                                theirs_.next - theirsFrom);
        resolve(mine_.text(base_, mineHunks, begin, end),
                theirs_.text(base_, theirsHunks, begin, end), mineHunks.empty(),
                theirsHunks.empty(), begin, end);
    }

    void resolve(const Lines& mine, const Lines& theirs, bool mineKept, bool theirsKept,
                 std::size_t begin, std::size_t end) {
        if (mineKept || mine == theirs) {
            append(theirs.begin(), theirs.end());
        } else if (theirsKept) {
            append(mine.begin(), mine.end());
        } else if (begin == end) {
            append(theirs.begin(), theirs.end());
            append(mine.begin(), mine.end());
        } else {
            result_.keepingMine.insert(result_.keepingMine.end(), mine.begin(), mine.end());
            result_.keepingTheirs.insert(result_.keepingTheirs.end(), theirs.begin(), theirs.end());
            result_.conflicts.push_back({Lines(base_.begin() + static_cast<Index>(begin),
                                               base_.begin() + static_cast<Index>(end)),
                                         mine, theirs});
        }
    }

    void append(Lines::const_iterator from, Lines::const_iterator to) {
        result_.keepingMine.insert(result_.keepingMine.end(), from, to);
        result_.keepingTheirs.insert(result_.keepingTheirs.end(), from, to);
    }

    const Lines& base_;
    Side mine_;
    Side theirs_;
    std::size_t done_ = 0; // base lines before this are in the result
    LineMerge result_;
};

} // namespace

LineMerge MergeLines(const Lines& base, const Lines& mine, const Lines& theirs) {
    const Numbered ids = numberLines(base, mine, theirs);
    LineMerge merge = Merger(base, Side{mine, hunksOf(ids.base, ids.mine)},
                             Side{theirs, hunksOf(ids.base, ids.theirs)})
                          .run();
    merge.bothChanged = mine != base && theirs != base;
    return merge;
}

} // namespace tarvik::model
