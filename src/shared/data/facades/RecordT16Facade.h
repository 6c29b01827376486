/*
 * Declares the media facade, which speaks in models on both sides: callers pass models in and get
 * models back, while the rows stay behind the store.
 */
#pragma once

#include "shared/data/facades/DataFacadeBase.h"
#include "shared/data/facades/IRecordT16Facade.h"

namespace kelo {

// The data facade of the vehicles' media rows, over RecordT16Store.
class RecordT16Facade : public DataFacadeBase, public IRecordT16Facade {
public:
    platform::async::Task<int> AddAsync(ModelPtr model, std::shared_ptr<VehicleModel> vehicle) override;
    platform::async::Task<int> AddRangeAsync(ModelList models, std::shared_ptr<VehicleModel> vehicle) override;
    platform::async::Task<int> UpdateAsync(ModelPtr model, bool useAlternateUpload) override;
    platform::async::Task<int> UpdatePositionsAsync(ModelList models) override;
    platform::async::Task<int> DeleteByIdAsync(Guid id) override;
    platform::async::Task<int> RunKeyedCommandAsync(Guid key) override;
    platform::async::Task<std::vector<int>> GetMediaYearsAsync(int kind) override;
    // Takes the ids by value, so the caller may change or drop its own list afterwards.
    platform::async::Task<ModelList> GetByVehiclesAsync(std::vector<Guid> vehicleIds) override;
    // The filter is not copied by the facade; keep it alive until the task has finished.
    platform::async::Task<ModelList> GetMediaFilteredAsync(const QueryFilter<RecordT16>& filter) override;
    platform::async::Task<ModelList> GetMediaByKindAsync(int kind) override;
    platform::async::Task<ModelList> GetFlaggedByVehicleAsync(Guid vehicleId) override;
    platform::async::Task<ModelPtr> GetFirstByTextAsync(std::string text) override;
    // Yields a single model pointer, not a list, through the same conversion as
    // GetFirstByTextAsync.
    platform::async::Task<ModelPtr> GetFirstFlaggedAsync() override;
};

} // namespace kelo
