// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Manage Buttons grid as text, for comparing with what a test expects.

#include <QTableWidget>
#include <string>
#include <vector>

namespace tarvik::test {

// "category|button|launch|index", one per grid row; "<none>" for a missing cell.
using Rows = std::vector<std::string>;

inline Rows gridRows(const QTableWidget& grid) {
    Rows rows;
    for (int row = 0; row < grid.rowCount(); ++row) {
        std::string line;
        for (int column = 0; column < 4; ++column) {
            const QTableWidgetItem* cell = grid.item(row, column);
            line += (column ? "|" : "") + (cell ? cell->text().toStdString() : "<none>");
        }
        rows.push_back(line);
    }
    return rows;
}

} // namespace tarvik::test
