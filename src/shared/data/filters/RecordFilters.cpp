#include "shared/data/filters/RecordFilters.h"

#include "platform/core/Clock.h"
#include "shared/data/filters/PredicateBuilder.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace kelo {

using platform::orm::Col;
using platform::orm::Predicate;

namespace {

// Full case folding, as the database's text search compares.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    const auto left = icu::UnicodeString::fromUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())));
    const auto right = icu::UnicodeString::fromUTF8(icu::StringPiece(b.data(), static_cast<int32_t>(b.size())));
    return left.caseCompare(right, U_FOLD_CASE_DEFAULT) == 0;
}

} // namespace

ExpenseRecordFilter::ExpenseRecordFilter(std::optional<Guid> vehicleKey, std::string categoryName, bool flag,
                                         std::vector<KindName> kindNames)
    : vehicleKey_(vehicleKey), categoryName_(std::move(categoryName)), flag_(flag), kindNames_(std::move(kindNames)) {}

int ExpenseRecordFilter::KindCodeForName(std::string_view name, std::span<const KindName> kindNames) {
    for (const auto& entry : kindNames)
        if (EqualsIgnoreCase(entry.Name, name)) return entry.Kind;
    return -1;
}

Predicate<Expense> ExpenseRecordFilter::GetPredicate() const {
    auto predicate = PredicateBuilder::True<Expense>();
    predicate = PredicateBuilder::And(predicate, Col<&Expense::RecordFlag>() == flag_);
    if (vehicleKey_) predicate = PredicateBuilder::And(predicate, Col<&Expense::VehicleId>() == *vehicleKey_);
    // Always added: a name of no kind gives -1, which no row has.
    return PredicateBuilder::And(predicate, Col<&Expense::Kind>() == KindCodeForName(categoryName_, kindNames_));
}

MaintenanceRecordFilter::MaintenanceRecordFilter(std::optional<Guid> vehicleKey, Text searchText, bool flag)
    : vehicleKey_(vehicleKey), searchText_(std::move(searchText)), flag_(flag) {}

Predicate<Maintenance> MaintenanceRecordFilter::GetPredicate() const {
    auto predicate = PredicateBuilder::True<Maintenance>();
    predicate = PredicateBuilder::And(predicate, Col<&Maintenance::RecordFlag>() == flag_);
    if (vehicleKey_) predicate = PredicateBuilder::And(predicate, Col<&Maintenance::VehicleId>() == *vehicleKey_);
    if (HasText(searchText_)) {
        const auto& text = *searchText_;
        predicate = PredicateBuilder::And(predicate, Col<&Maintenance::Name>().StartsWithIgnoreCase(text) ||
                                                         Col<&Maintenance::Description>().ContainsIgnoreCase(text));
    }
    return predicate;
}

ScheduledServiceRecordFilter::ScheduledServiceRecordFilter(std::optional<Guid> vehicleKey, int period, bool flag)
    : vehicleKey_(vehicleKey), period_(period), flag_(flag) {}

Predicate<ScheduledService> ScheduledServiceRecordFilter::GetPredicate() const {
    auto predicate = PredicateBuilder::True<ScheduledService>();
    predicate = PredicateBuilder::And(predicate, Col<&ScheduledService::RecordFlag>() == flag_);
    if (vehicleKey_)
        predicate = PredicateBuilder::And(predicate, Col<&ScheduledService::VehicleId>() == *vehicleKey_);
    if (period_ < 1 || period_ > 4) return predicate;

    // Due dates are entered as local date-times; a service is overdue from
    // the day after its date on, so one due today is upcoming all day.
    const DateTime today = platform::core::Clock::Now().Date();
    const auto done = Col<&ScheduledService::Flag1>();
    const auto due = Col<&ScheduledService::Date1>();
    const auto overdue = done == false && due < today;
    switch (period_) {
    case 1: return PredicateBuilder::And(predicate, overdue);
    case 2: return PredicateBuilder::And(predicate, done == false && due >= today);
    case 3: return PredicateBuilder::And(predicate, done == true);
    default: return PredicateBuilder::And(predicate, overdue || due >= today);
    }
}

RecordT16Filter::RecordT16Filter(int year, int mediaKind, Guid vehicleKey)
    : year_(year), mediaKind_(mediaKind), vehicleKey_(vehicleKey) {}

Predicate<RecordT16> RecordT16Filter::GetPredicate() const {
    auto predicate = PredicateBuilder::True<RecordT16>();
    predicate = PredicateBuilder::And(predicate, Col<&RecordT16::VehicleId>() == vehicleKey_);
    if (year_ != EveryYear) predicate = PredicateBuilder::And(predicate, Col<&RecordT16::Date1>().Year() == year_);
    return PredicateBuilder::And(predicate, Col<&RecordT16::Number1>() == mediaKind_);
}

VehicleRecordFilter::VehicleRecordFilter(Text searchText, bool flag)
    : searchText_(std::move(searchText)), flag_(flag) {}

Predicate<Vehicle> VehicleRecordFilter::GetPredicate() const {
    auto predicate = PredicateBuilder::True<Vehicle>();
    predicate = PredicateBuilder::And(predicate, Col<&Vehicle::RecordFlag>() == flag_);
    if (HasText(searchText_))
        predicate = PredicateBuilder::And(predicate, Col<&Vehicle::Name>().ContainsIgnoreCase(*searchText_));
    return predicate;
}

} // namespace kelo
