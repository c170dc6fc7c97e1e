// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/record.h"

#include <gtest/gtest.h>

namespace tarvik::model {
namespace {

// The cases fix how commas are counted. With three commas, the text after the third is the index;
// with four or more, the fourth field is dropped and the index is everything after the fourth
// comma, so "3,9,7" at the end gives "9,7". In shorter lines the last field is the target and the
// index becomes "0", while a trailing comma leaves the index empty.
TEST(Record, LinesSplitIntoFourFields) {
    struct Case {
        std::string line;
        ButtonRecord record;
    };
    const Case cases[] = {
        {"Tools,Calc,calc.exe,3", {"Tools", "Calc", "calc.exe", "3"}},
        {" Tools , Calc ,\tcalc.exe\t, 3 ", {"Tools", "Calc", "calc.exe", "3"}},
        {"Tools,Calc,calc.exe", {"Tools", "Calc", "calc.exe", "0"}},
        {"Tools,Calc,calc.exe,", {"Tools", "Calc", "calc.exe", ""}},
        {"Tools,Calc", {"Tools", "", "Calc", "0"}},
        {"Tools", {"", "", "Tools", "0"}},
        {"", {"", "", "", "0"}},
        {"Tools,Calc,calc.exe,3,9", {"Tools", "Calc", "calc.exe", "9"}},
        {"Tools,Calc,calc.exe,3,9,7", {"Tools", "Calc", "calc.exe", "9,7"}},
        {"Tools,My,Calc,calc.exe,3", {"Tools", "My", "Calc", "3"}},
        {"Web,Mail,https://mail.example/?a=1&b=2 [x],-1",
         {"Web", "Mail", "https://mail.example/?a=1&b=2 [x]", "-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitRecord(c.line), c.record);
    }
}

// The index stands behind a target of 719 characters, so a line cut at some fixed length would
// lose it even if the target's start survived.
TEST(Record, LongLinesAreReadWhole) {
    const std::string target =
        "C:/Programs/" + std::string(400, 'x') + ".exe [" + std::string(300, 'p') + "]";
    const ButtonRecord record = SplitRecord("Tools,Long," + target + ",5");
    EXPECT_EQ(record.target, target);
    EXPECT_EQ(record.index, "5");
}

// Split and join are not exact inverses: join turns an empty index into "0", and split trims the
// spaces that join keeps. The round trip therefore uses trimmed fields, no comma inside them and
// an index that is set.
TEST(Record, JoinWritesFieldsUnchangedAndReadsBack) {
    EXPECT_EQ(JoinRecord({"Tools", "Calc", "calc.exe", ""}), "Tools,Calc,calc.exe,0");
    EXPECT_EQ(JoinRecord({" Tools", "Calc ", "calc.exe", "3"}), " Tools,Calc ,calc.exe,3");
    const ButtonRecord record{"Software", "Notepad", "notepad.exe [a.txt]", "2"};
    EXPECT_EQ(SplitRecord(JoinRecord(record)), record);
}

} // namespace
} // namespace tarvik::model
