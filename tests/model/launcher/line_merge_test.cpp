// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/line_merge.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

namespace tarvik::model {

// GoogleTest finds this function through the namespace of LineConflict, so it has to stay outside
// the unnamed namespace below. Without it a failed comparison would print the raw bytes of the
// conflict.
void PrintTo(const LineConflict& conflict, std::ostream* out) {
    *out << "base " << testing::PrintToString(conflict.base) << ", mine "
         << testing::PrintToString(conflict.mine) << ", theirs "
         << testing::PrintToString(conflict.theirs);
}

namespace {

// Both sides' picks the same: a merge without conflict.
struct Expected {
    // The whole merged file with each conflict settled in favour of mine; keepingTheirs is the
    // same with the other choice. Changes that do not collide appear in both.
    Lines keepingMine;
    Lines keepingTheirs;
    std::vector<LineConflict> conflicts;
};

Expected Clean(Lines lines) {
    return {lines, lines, {}};
}

// The checks do not stop at the first difference, so one run shows all three parts. A failure is
// reported at these lines, which is why callers name their case with SCOPED_TRACE.
void ExpectMerge(const LineMerge& merge, const Expected& expected) {
    EXPECT_EQ(merge.keepingMine, expected.keepingMine);
    EXPECT_EQ(merge.keepingTheirs, expected.keepingTheirs);
    EXPECT_EQ(merge.conflicts, expected.conflicts);
}

TEST(LineMerge, AppliesBothSidesChangesAndAsksOnlyWhereTheyCollide) {
    const std::string alpha = "Tools,Alpha,alpha.exe,0", beta = "Tools,Beta,beta.exe,1",
                      gamma = "Tools,Gamma,gamma.exe,2", delta = "Games,Delta,delta.exe,0",
                      epsilon = "Games,Epsilon,epsilon.exe,1";
    struct Case {
        const char* name;
        Lines base;
        Lines mine;
        Lines theirs;
        Expected merged;
    };
    // Additions by both sides at one place are no conflict: theirs go first, then mine. A conflict
    // lists base, mine and theirs in that order and covers the whole block that either side
    // touched. Where mine turns B, C into X and theirs puts New between them, it is {B, C}, {X},
    // {B, New, C}. Removals beside a conflict still apply: if theirs empties A, B, C and mine
    // edits B, keeping mine leaves just Bm.
    const Case cases[] = {
        {"each side removes a neighbouring button",
         {alpha, beta, gamma, delta, epsilon},
         {alpha, beta, gamma, epsilon},
         {alpha, beta, gamma, delta},
         Clean({alpha, beta, gamma})},
        {"each side edits a neighbouring line",
         {"A", "B", "C", "D"},
         {"A", "B", "Cm", "D"},
         {"A", "Bt", "C", "D"},
         Clean({"A", "Bt", "Cm", "D"})},
        {"both add a button at the end",
         {"A", "B"},
         {"A", "B", "Mine"},
         {"A", "B", "Theirs"},
         Clean({"A", "B", "Theirs", "Mine"})},
        {"both add the same button",
         {"A", "B"},
         {"A", "New", "B"},
         {"A", "New", "B"},
         Clean({"A", "New", "B"})},
        {"mine edits a line theirs removed",
         {"A", "B", "C"},
         {"A", "Bm", "C"},
         {"A", "C"},
         {{"A", "Bm", "C"}, {"A", "C"}, {{{"B"}, {"Bm"}, {}}}}},
        {"mine removes a line theirs edited",
         {"A", "B", "C"},
         {"A", "C"},
         {"A", "Bt", "C"},
         {{"A", "C"}, {"A", "Bt", "C"}, {{{"B"}, {}, {"Bt"}}}}},
        {"both edit a line differently, the changes around it still merge",
         {"A", "B", "C", "D", "E"},
         {"A", "Bm", "C", "D", "E", "F"},
         {"A", "Bt", "C", "E"},
         {{"A", "Bm", "C", "E", "F"}, {"A", "Bt", "C", "E", "F"}, {{{"B"}, {"Bm"}, {"Bt"}}}}},
        {"both edit a line the same",
         {"A", "B", "C"},
         {"A", "B2", "C"},
         {"A", "B2", "C"},
         Clean({"A", "B2", "C"})},
        {"both remove a line, theirs its neighbour too",
         {"A", "B", "C", "D"},
         {"A", "C", "D"},
         {"A", "D"},
         Clean({"A", "D"})},
        {"theirs adds among lines mine replaced",
         {"A", "B", "C", "D"},
         {"A", "X", "D"},
         {"A", "B", "New", "C", "D"},
         {{"A", "X", "D"}, {"A", "B", "New", "C", "D"}, {{{"B", "C"}, {"X"}, {"B", "New", "C"}}}}},
        {"mine adds right before a line theirs edited",
         {"A", "B"},
         {"A", "New", "B"},
         {"A", "Bt"},
         Clean({"A", "New", "Bt"})},
        {"theirs swaps two buttons, mine adds one",
         {"A", "B", "C", "D"},
         {"A", "B", "C", "D", "E"},
         {"A", "C", "B", "D"},
         Clean({"A", "C", "B", "D", "E"})},
        {"both start from nothing", {}, {"Mine"}, {"Theirs"}, Clean({"Theirs", "Mine"})},
        {"theirs removed everything, mine added a button",
         {"A", "B", "C"},
         {"A", "B", "C", "D"},
         {},
         Clean({"D"})},
        {"theirs removed everything mine edited",
         {"A", "B", "C"},
         {"A", "Bm", "C"},
         {},
         {{"Bm"}, {}, {{{"B"}, {"Bm"}, {}}}}},
        {"two identical buttons, theirs removes one, mine adds one",
         {"A", "X", "X", "B"},
         {"A", "X", "X", "B", "C"},
         {"A", "X", "B"},
         Clean({"A", "X", "B", "C"})},
        {"categories: theirs renames one, mine adds one",
         {"Software", "Games", "Tools"},
         {"Software", "Games", "Tools", "Office"},
         {"Software", "Play", "Tools"},
         Clean({"Software", "Play", "Tools", "Office"})},
        {"lines differ in a byte only",
         {"a"},
         {"a "},
         {"A"},
         {{"a "}, {"A"}, {{{"a"}, {"a "}, {"A"}}}}},
        {"no change at all", {"A", "B"}, {"A", "B"}, {"A", "B"}, Clean({"A", "B"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineMerge merge = MergeLines(c.base, c.mine, c.theirs);
        ExpectMerge(merge, c.merged);
        // The flag compares each side with the base, not the sides with each other, so it is also
        // true when both made the same change and nothing collides.
        EXPECT_EQ(merge.bothChanged, c.mine != c.base && c.theirs != c.base);
    }
}

// One of a few lines, so that repeated lines are common.
std::string RandomLine(std::mt19937& random) {
    return std::string(1, static_cast<char>('a' + random() % 4));
}

// The length runs from 0 up to and including most, so empty files come up as well.
Lines RandomLines(std::mt19937& random, std::size_t most) {
    Lines lines(random() % (most + 1));
    for (std::string& line : lines)
        line = RandomLine(random);
    return lines;
}

// The base with some lines removed, replaced or added after.
Lines Edited(std::mt19937& random, const Lines& base) {
    Lines edited;
    for (const std::string& line : base) {
        // Of the six values 0 drops the line, 1 replaces it, 2 keeps it and adds another after it,
        // and 3 to 5 keep it alone. A replacement may happen to draw the same letter again.
        const auto what = random() % 6;
        if (what != 0)
            edited.push_back(what == 1 ? RandomLine(random) : line);
        if (what == 2)
            edited.push_back(RandomLine(random));
    }
    // The loop adds lines only after existing ones. This covers an addition at the very top, and
    // it is the one way an empty base can change.
    if (random() % 4 == 0)
        edited.insert(edited.begin(), RandomLine(random));
    return edited;
}

TEST(LineMerge, WhenOnlyOneSideChangedOrBothAlikeTheResultIsThatChange) {
    // The seed is fixed and the generator's sequence is set by the standard, so a failing round
    // fails again in the next run.
    std::mt19937 random(20240611);
    for (int round = 0; round < 2000; ++round) {
        const Lines base = RandomLines(random, 8);
        // Odd rounds make small edits to the base. Even rounds take an unrelated file, so that
        // nearly everything may differ.
        const Lines changed = round % 2 ? Edited(random, base) : RandomLines(random, 8);
        SCOPED_TRACE(testing::PrintToString(base) + " -> " + testing::PrintToString(changed));
        {
            SCOPED_TRACE("mine changed");
            ExpectMerge(MergeLines(base, changed, base), Clean(changed));
        }
        {
            SCOPED_TRACE("theirs changed");
            ExpectMerge(MergeLines(base, base, changed), Clean(changed));
        }
        {
            SCOPED_TRACE("both alike");
            ExpectMerge(MergeLines(base, changed, changed), Clean(changed));
        }
    }
}

// Each side changes its own half of the file, on either side of a line neither touches.
TEST(LineMerge, ChangesOnEitherSideOfAnUntouchedLineBothApply) {
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        // Random lines are single letters from a to d, so the "kept" put between the halves occurs
        // once in each version and can be matched with no other line.
        const Lines front = RandomLines(random, 6), back = RandomLines(random, 6);
        const Lines theirsFront = Edited(random, front), mineBack = Edited(random, back);
        // Takes the first half by value, because it appends to it while the callers still need
        // theirs unchanged.
        const auto joined = [](Lines first, const Lines& second) {
            first.push_back("kept");
            first.insert(first.end(), second.begin(), second.end());
            return first;
        };
        SCOPED_TRACE(testing::PrintToString(joined(front, back)));
        // The edits never meet, as theirs stay above the kept line and mine below it. The result
        // must be both edited halves, with no conflict.
        ExpectMerge(
            MergeLines(joined(front, back), joined(front, mineBack), joined(theirsFront, back)),
            Clean(joined(theirsFront, mineBack)));
    }
}

// Far more changes than edits by hand make: the diff takes its quick way through and must
// still be exact.
TEST(LineMerge, AFileTurnedUpsideDownOnOneSideStillMerges) {
    Lines base;
    // The number makes each line unique, so the file and its reverse have no more than one line in
    // common in the same order. That is the worst case for a diff that looks for few changes.
    for (int i = 0; i < 5000; ++i)
        base.push_back("Tools,Button " + std::to_string(i) + ",run.exe," + std::to_string(i));
    Lines theirs(base.rbegin(), base.rend());
    Lines mine = base;
    mine.push_back("Tools,New,new.exe,5000");
    Lines merged = theirs;
    // The new line goes after the last line of the base. It must end up at the bottom of the
    // reversed file, with no conflict although the lines before it have all moved.
    merged.push_back(mine.back());
    ExpectMerge(MergeLines(base, mine, theirs), Clean(merged));
}

} // namespace
} // namespace tarvik::model
