// SPDX-License-Identifier: GPL-3.0-or-later
// Button records: any line splits into clean fields, and the records a save writes
// come back unchanged from UserData.txt.
//
// Input: a line, then the fields of up to three records (strings ended by a backslash
// and another byte, as FuzzedDataProvider reads them).

#include "fuzz_support.h"
#include "model/files/line_file.h"
#include "model/files/text.h"
#include "model/launcher/record.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

using namespace tarvik;
using model::ButtonRecord;

namespace {

bool IsTrimmed(std::string_view field) {
    return model::TrimView(field) == field;
}

bool HasComma(std::string_view field) {
    return field.find(',') != std::string_view::npos;
}

// A field as the editors let one through: one line, no comma, no surrounding blanks.
std::string FieldFrom(std::string_view raw) {
    std::string field = fuzz::OneLine(raw);
    std::erase(field, ',');
    return model::Trim(field);
}

void CheckSplit(const ButtonRecord& record) {
    for (const auto* field : {&record.category, &record.name, &record.target, &record.index})
        fuzz::Check(IsTrimmed(*field), "every field is trimmed");
    fuzz::Check(!HasComma(record.category) && !HasComma(record.name) && !HasComma(record.target),
                "category, name and target hold no comma");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::string line = provider.ConsumeRandomLengthString(4096);
    const ButtonRecord split = model::SplitRecord(line);
    CheckSplit(split);
    // A record of four fields survives a save and a load.
    if (!split.index.empty() && !HasComma(split.index))
        fuzz::Check(model::SplitRecord(model::JoinRecord(split)) == split,
                    "a split record joins and splits to itself");

    std::vector<ButtonRecord> records;
    model::Lines lines;
    while (records.size() < 3 && provider.remaining_bytes() > 0) {
        ButtonRecord record;
        record.category = FieldFrom(provider.ConsumeRandomLengthString(300));
        record.name = FieldFrom(provider.ConsumeRandomLengthString(300));
        record.target = FieldFrom(provider.ConsumeRandomLengthString(1000));
        record.index = FieldFrom(provider.ConsumeRandomLengthString(20));
        if (record.index.empty())
            record.index = "0"; // what the writer stores for an empty index
        lines.push_back(model::JoinRecord(record));
        records.push_back(std::move(record));
    }
    const model::Lines read = model::SplitLines(model::JoinLines(lines));
    fuzz::Check(read.size() == records.size(), "one line per record");
    for (std::size_t i = 0; i < read.size(); ++i)
        fuzz::Check(model::SplitRecord(read[i]) == records[i], "a saved record loads unchanged");
    return 0;
}
