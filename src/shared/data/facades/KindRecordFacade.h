/*
 * Joins two bases: IKindRecordFacade names the calls to answer, and DataFacadeBase supplies the
 * way to the store. The class adds no fields, so it keeps nothing of its own between calls.
 */
#pragma once

#include "shared/data/facades/DataFacadeBase.h"
#include "shared/data/facades/IKindRecordFacade.h"

namespace kelo {

// The data facade of the settings rows, over KindRecordStore.
class KindRecordFacade : public DataFacadeBase, public IKindRecordFacade {
public:
    platform::async::Task<int> AddAsync(std::shared_ptr<KindRecord> row) override;
    platform::async::Task<std::shared_ptr<KindRecord>> GetByKindAsync(int kindCode) override;
    platform::async::Task<RecordList> GetAllAsync() override;
    platform::async::Task<int> UpdateAsync(std::shared_ptr<KindRecord> row) override;
};

} // namespace kelo
