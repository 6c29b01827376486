#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelo {

// The rows of a list reload, one for each record in the records' order:
// the shown row of the record's key (each shown row serves one record) or a
// new one from make(record); copy(record, row) then sets its values. Handed
// to the collection's Reconcile, a reload keeps the rows on show, so a bound
// list redraws only the rows whose values differ and gets new, gone and moved
// rows as single changes, never as a reset. Rows and records are matched by
// row->Id() and record->Id.
template <class Shown, class Records, class Make, class Copy>
auto RowsByKey(const Shown& shown, const Records& records, Make make, Copy copy) {
    using RowPtr = std::remove_cvref_t<decltype(*std::begin(shown))>;
    using Key = std::remove_cvref_t<decltype((*std::begin(shown))->Id())>;
    std::unordered_multimap<Key, RowPtr> byKey;
    byKey.reserve(shown.Count());
    for (const RowPtr& row : shown) byKey.emplace(row->Id(), row);
    std::vector<RowPtr> rows;
    rows.reserve(records.size());
    for (const auto& record : records) {
        RowPtr row;
        if (const auto found = byKey.find(record->Id); found != byKey.end()) {
            row = std::move(found->second);
            byKey.erase(found);
        } else {
            row = make(*record);
        }
        copy(*record, *row);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace kelo
