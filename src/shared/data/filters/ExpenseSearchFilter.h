#pragma once

#include "shared/data/Entities.h"
#include "shared/data/access/QueryFilter.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelo {

// The expenses that the owner's search text finds as it is typed: those whose
// description contains the text, or whose kind's name does, of one vehicle
// when a key is given, with the given trailing flag (RecordFlag), of every
// year. Texts compare case-insensitively by Unicode case folding, and the
// search text is a bound value: neither SQL nor a pattern.
class ExpenseSearchFilter final : public QueryFilter<Expense> {
public:
    // One kind as the lists name it.
    struct KindName {
        std::string Name;
        int Kind = 0;
    };

    ExpenseSearchFilter(std::optional<Guid> vehicleKey, std::string searchText, bool flag,
                        std::vector<KindName> kindNames);

    platform::orm::Predicate<Expense> GetPredicate() const override;

    // The kinds whose names contain the text, ignoring case, in the given order.
    static std::vector<int> KindsNamedLike(const std::string& text, const std::vector<KindName>& kindNames);

private:
    std::optional<Guid> vehicleKey_;
    std::string searchText_;
    bool flag_;
    std::vector<KindName> kindNames_;
};

} // namespace kelo
