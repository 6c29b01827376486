#pragma once

#include "shared/data/facades/DataFacadeBase.h"
#include "shared/data/facades/IRecordT06Facade.h"

namespace kelo {

// The data facade of the RecordT06 rows, over RecordT06Store.
class RecordT06Facade : public DataFacadeBase, public IRecordT06Facade {
public:
    platform::async::Task<int> AddAsync(std::shared_ptr<RecordT06> row) override;
    platform::async::Task<std::shared_ptr<RecordT06>> GetByNumberAsync(int number) override;
    platform::async::Task<RecordList> GetAllAsync() override;
};

} // namespace kelo
