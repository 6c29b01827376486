#pragma once

#include "platform/core/Event.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/SegmentedControl.h"
#include "shared/viewmodels/ExpenseKindItem.h"

#include <functional>
#include <memory>
#include <string>

namespace kelo {

// The summary header of the expense lists (and of the other lists of one
// vehicle's records by year), whose binding context is the list's view
// model: the chosen vehicle as one row (VehicleRows), the year choice as
// segments (YearOptions, SelectedYearIndex), the total's caption (Title) and
// the total (TotalText). A list whose view model names the vehicle row and
// the caption otherwise passes its own paths.
//
// The segments show the options' texts: the header keeps them in step with
// the view model's YearOptions for as long as it lives.
// The binding paths of the vehicle row and the caption.
struct ExpenseListHeaderPaths {
    std::string VehicleRows = "VehicleRows";
    std::string Caption = "Title";
};

class ExpenseListHeader {
public:
    using Paths = ExpenseListHeaderPaths;

    // onVehicleRow: the vehicle row was tapped; onYearChosen: the owner chose
    // another year.
    ExpenseListHeader(OptionCollection& yearOptions, std::function<void()> onVehicleRow,
                      std::function<void()> onYearChosen, Paths paths = {});
    ~ExpenseListHeader();
    ExpenseListHeader(const ExpenseListHeader&) = delete;
    ExpenseListHeader& operator=(const ExpenseListHeader&) = delete;

    // The list's header template; every header it makes follows the options.
    std::shared_ptr<platform::forms::DataTemplate> MakeTemplate();

private:
    void ShowOptions();

    OptionCollection& yearOptions_;
    OptionCollection::CollectionChangedEvent::Token optionsWatch_;
    std::function<void()> onVehicleRow_;
    std::function<void()> onYearChosen_;
    Paths paths_;
    std::weak_ptr<platform::forms::SegmentedControl> segments_;
};

} // namespace kelo
