#pragma once
// The rows of a shop's list, one per item id, kept in step with the server's latest list: a row
// whose item is listed again is updated in place, a new item gets a new row, a row whose item is
// no longer listed goes, and the rows stand in the list's order. An id listed twice is shown once.

#include "Engine/UI/Element.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Menu::Shop {

// Row: has `root` (its element) and Id(); Record: has Id. `make(parent)` makes a row's elements
// under the parent; `fill(row, record)` shows the record in the row.
template <class Row, class Record, class Make, class Fill>
void UpdateRows(std::vector<std::unique_ptr<Row>>& rows, const std::vector<const Record*>& records, Engine::UI::Element* parent,
                Make&& make, Fill&& fill)
{
    std::vector<std::unique_ptr<Row>> next;
    for (const Record* record : records) {
        const auto sameId = [&](const std::unique_ptr<Row>& row) { return row->Id() == record->Id; };
        if (std::any_of(next.begin(), next.end(), sameId))
            continue;
        std::unique_ptr<Row> row;
        if (const auto found = std::find_if(rows.begin(), rows.end(), sameId); found != rows.end()) {
            row = std::move(*found);
            rows.erase(found);
        } else if (parent != nullptr) {
            row = make(*parent);
        } else {
            continue;
        }
        fill(*row, *record);
        next.push_back(std::move(row));
    }
    for (const auto& gone : rows)
        if (gone->root != nullptr)
            gone->root->RemoveFromHierarchy();
    rows = std::move(next);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->root != nullptr)
            rows[i]->root->SetSiblingIndex(i);
}

} // namespace Menu::Shop
