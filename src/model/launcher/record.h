// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A button record: one comma-separated line of UserData.txt.

#include <string>
#include <string_view>

namespace tarvik::model {

struct ButtonRecord {
    std::string category;
    std::string name;
    std::string target;
    std::string index; // default-icon index text; "0" when the line has no fourth field

    bool operator==(const ButtonRecord&) const = default;
};

// Splits a line into its four trimmed fields; every line, empty ones included,
// gives a record. The whole line is read, however long.
ButtonRecord SplitRecord(std::string_view line);

// category,name,target,index with each field unchanged; "0" for an empty index.
std::string JoinRecord(const ButtonRecord& record);

} // namespace tarvik::model
