/*
 * Builds the database predicate for an expense search from a flag, an optional vehicle and a
 * search text. The text matches the description or the name of a kind; names are resolved to kind
 * numbers in memory first.
 */
#include "shared/data/filters/ExpenseSearchFilter.h"

#include "shared/data/filters/PredicateBuilder.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace kelo {

using platform::orm::Col;
using platform::orm::Predicate;

namespace {

// Folds case by Unicode rules, so both sides of a comparison must go through it.
icu::UnicodeString Folded(const std::string& text) {
    auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.foldCase(U_FOLD_CASE_DEFAULT);
    return unicode;
}

} // namespace

ExpenseSearchFilter::ExpenseSearchFilter(std::optional<Guid> vehicleKey, std::string searchText, bool flag,
                                         std::vector<KindName> kindNames)
    : vehicleKey_(vehicleKey), searchText_(std::move(searchText)), flag_(flag), kindNames_(std::move(kindNames)) {}

std::vector<int> ExpenseSearchFilter::KindsNamedLike(const std::string& text, const std::vector<KindName>& kindNames) {
    const auto needle = Folded(text);
    std::vector<int> kinds;
    for (const auto& entry : kindNames)
        if (Folded(entry.Name).indexOf(needle) >= 0) kinds.push_back(entry.Kind);
    return kinds;
}

Predicate<Expense> ExpenseSearchFilter::GetPredicate() const {
    auto predicate = PredicateBuilder::True<Expense>();
    predicate = PredicateBuilder::And(predicate, Col<&Expense::RecordFlag>() == flag_);
    if (vehicleKey_) predicate = PredicateBuilder::And(predicate, Col<&Expense::VehicleId>() == *vehicleKey_);
    // Without a text, only the flag and the vehicle restrict the result.
    if (searchText_.empty()) return predicate;
    auto matches = Col<&Expense::Description>().ContainsIgnoreCase(searchText_);
    const auto kinds = KindsNamedLike(searchText_, kindNames_);
    // With "oil" and kind 3 named "Oil change", this gives description contains "oil" or kind in
    // (3). When no name matches, the description decides alone.
    if (!kinds.empty()) matches = PredicateBuilder::Or(matches, Col<&Expense::Kind>().In(kinds));
    return PredicateBuilder::And(predicate, matches);
}

} // namespace kelo
