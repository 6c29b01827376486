#pragma once

#include "platform/async/Task.h"
#include "shared/data/Entities.h"
#include "shared/data/access/QueryFilter.h"
#include "shared/data/models/RecordT16Model.h"
#include "shared/data/models/VehicleModel.h"

#include <memory>
#include <vector>

namespace kelo {

// The vehicles' media rows as the view models reach them. The writes take the
// bindable model and store a record made from it, with a fresh change date.
// New rows reach the cloud only after their vehicle's record is there, and
// their upload runs on in the background: the call completes before it.
// Every call runs on a database context of its own and faults with whatever
// failed; a failing cloud step is logged instead.
//
// The reads give models that carry every column of their row (so that one
// written back through UpdateAsync changes only what the page edited) and
// Extra1, the vehicle key as text. Some add what their pages show:
// ExtraFlag1 is set for a row of two files (media kind 3), ExtraText1 holds
// the full path of the row's first file and SummaryText the date display
// service's text of its media date (Date1). The reads that attach the file
// leave out the rows whose first file is not on the device.
class IRecordT16Facade {
public:
    using ModelPtr = std::shared_ptr<RecordT16Model>;
    using ModelList = std::vector<ModelPtr>;

    virtual ~IRecordT16Facade() = default;

    // Stores a new row (with a new key) made from the model, which is left as
    // it is. While the cloud switch is on the vehicle's record is made sure
    // of and the row uploaded in the background. Yields the rows saved.
    virtual platform::async::Task<int> AddAsync(ModelPtr model, std::shared_ptr<VehicleModel> vehicle) = 0;
    // As AddAsync for every model, all with one change date, in one save.
    virtual platform::async::Task<int> AddRangeAsync(ModelList models, std::shared_ptr<VehicleModel> vehicle) = 0;
    // The write of an edited row: every column of the model, its place
    // (Number2) and third flag included, over the row with its key, with a
    // fresh change date; uploaded while the cloud switch is on when a row was
    // written (useAlternateUpload: the synchroniser's partial update; the
    // pages pass false). Yields the rows saved.
    virtual platform::async::Task<int> UpdateAsync(ModelPtr model, bool useAlternateUpload) = 0;
    // Writes each model's place (Number2) into its row, at once; nothing else
    // is written or uploaded. Always yields 1.
    virtual platform::async::Task<int> UpdatePositionsAsync(ModelList models) = 0;
    // Deletes the row with the key and, when one went and the cloud switch is
    // on, the cloud's copy; the row's files stay for the caller to remove.
    // Yields the rows deleted.
    virtual platform::async::Task<int> DeleteByIdAsync(Guid id) = 0;
    // The table's second one-key command; no cloud step. Yields the rows changed.
    virtual platform::async::Task<int> RunKeyedCommandAsync(Guid key) = 0;
    // The calendar years of the media dates of the rows of the kind.
    virtual platform::async::Task<std::vector<int>> GetMediaYearsAsync(int kind) = 0;

    // The rows of the listed vehicles, with ExtraFlag1; no file test.
    virtual platform::async::Task<ModelList> GetByVehiclesAsync(std::vector<Guid> vehicleIds) = 0;
    // The rows the filter selects whose first file is on the device, oldest
    // media date first, with ExtraFlag1, the file path and the date text. The
    // filter must live until the call has completed.
    virtual platform::async::Task<ModelList> GetMediaFilteredAsync(const QueryFilter<RecordT16>& filter) = 0;
    // The rows of the kind whose first file is on the device, with the file
    // path and the date text.
    virtual platform::async::Task<ModelList> GetMediaByKindAsync(int kind) = 0;
    // The vehicle's flagged rows (Flag1); no file test.
    virtual platform::async::Task<ModelList> GetFlaggedByVehicleAsync(Guid vehicleId) = 0;
    // The first row named text, with the file path and the date text; null
    // when there is none or its first file is not on the device.
    virtual platform::async::Task<ModelPtr> GetFirstByTextAsync(std::string text) = 0;
    // The first flagged row, with the file path and the date text; null when
    // there is none or its first file is not on the device.
    virtual platform::async::Task<ModelPtr> GetFirstFlaggedAsync() = 0;
};

} // namespace kelo
