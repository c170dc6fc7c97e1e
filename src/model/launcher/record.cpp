// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/record.h"

#include "model/files/text.h"

namespace tarvik::model {
namespace {

// The trimmed text before the first comma; empty when there is none.
std::string Head(std::string_view text) {
    const auto comma = text.find(',');
    return comma == std::string_view::npos ? std::string() : Trim(text.substr(0, comma));
}

// The trimmed text after the first comma; the whole trimmed text when there is none.
std::string Rest(std::string_view text) {
    const auto comma = text.find(',');
    return comma == std::string_view::npos ? Trim(text) : Trim(text.substr(comma + 1));
}

} // namespace

ButtonRecord SplitRecord(std::string_view line) {
    ButtonRecord record;
    record.category = Head(line);
    const std::string r1 = Rest(line);
    record.name = Head(r1);
    const std::string r2 = Rest(r1);
    if (r2.find(',') != std::string::npos) {
        record.target = Head(r2);
        record.index = Rest(Rest(r2));
    } else {
        record.target = r2;
        record.index.assign(1, '0');
    }
    return record;
}

std::string JoinRecord(const ButtonRecord& record) {
    return record.category + "," + record.name + "," + record.target + "," +
           (record.index.empty() ? std::string("0") : record.index);
}

} // namespace tarvik::model
