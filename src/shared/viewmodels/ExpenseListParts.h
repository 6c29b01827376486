#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "shared/data/models/ListRowItem.h"
#include "shared/viewmodels/ExpenseKindItem.h"

#include <memory>
#include <vector>

namespace kelo {

class ExpenseModel;
class VehicleModel;

// What the two expense lists build alike.
namespace expenselist {

// One option per given date's year, in the given order (the current year
// when there is none), then the all-years option (value -1).
std::vector<std::shared_ptr<OptionItem>> YearOptions(const std::vector<platform::core::DateTime>& dates);

// The position of the option with the value, or -1 when none has it.
int IndexOfYear(const OptionCollection& options, int year);

// The one header row of the chosen vehicle, or the no-vehicle row.
std::shared_ptr<ListRowItem> VehicleRow(const VehicleModel* vehicle);

// The decimal sum of the rows' amounts.
platform::core::Decimal Total(const std::vector<std::shared_ptr<ExpenseModel>>& rows);

} // namespace expenselist
} // namespace kelo
