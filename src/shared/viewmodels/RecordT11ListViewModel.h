#pragma once

#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/RecordT11Model.h"
#include "shared/viewmodels/YearListViewModel.h"

#include <memory>
#include <vector>

namespace kelo {

class IRecordT11Facade;
class IVehicleFacade;
struct RecordT11;

// The log entries (RecordT11) of one vehicle for the chosen year, under the
// vehicle's header row and the year choice, with the sum of the results of
// the entries that count. A delete asks the owner first.
//
// The rows are RecordT11Models with ExtraText1 (the result in the currency
// format), ExtraText2 (the date and the two amounts, one a line) and
// ExtraText3 (the date).
//
// Made with make_shared: the vehicle chooser holds it.
#define KELO_RECORD_T11_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COLLECTION(RecordCollection, Records)                                                         \
    READONLY(bool, VehiclesReady)                                                                 \
    COMMAND(DeleteCommand)

class RecordT11ListViewModel final : public YearListViewModel {
public:
    using ModelPtr = std::shared_ptr<RecordT11Model>;
    using RecordCollection = platform::core::RangeObservableCollection<ModelPtr>;

    RecordT11ListViewModel(std::shared_ptr<IVehicleFacade> vehicleFacade, std::shared_ptr<IRecordT11Facade> facade,
                           platform::forms::INavigation& navigation, ChooserMaker vehicleChooser = {});

    KELO_VIEW_MODEL(RecordT11ListViewModel, YearListViewModel, KELO_RECORD_T11_LIST_MEMBERS)

    platform::async::Task<> LoadVehiclesAsync() override;
    // A failed load keeps what was shown and is logged.
    platform::async::Task<> LoadRecordsAsync() override;
    void ComputeTotal();
    // Asks the owner, then deletes; a failure leaves the row and is shown.
    platform::async::Task<> DeleteRecordAsync(ModelPtr row);

private:
    platform::async::Task<std::vector<platform::core::DateTime>> YearDatesAsync(
        const platform::core::Guid& vehicle) override;

    std::shared_ptr<IRecordT11Facade> facade_;
};

} // namespace kelo
