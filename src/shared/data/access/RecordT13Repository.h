#pragma once

#include "shared/data/access/RecordMerge.h"
#include "shared/data/access/RecordRepository.h"
#include "shared/data/models/RecordT13Model.h"

#include <memory>
#include <vector>

namespace kelo {

// The RecordT13 rows, each linking one RecordT04 row to one vehicle, and
// their merge with the cloud copy. A vehicle is linked to a RecordT04 row by
// one row at most.
class RecordT13Repository : public RecordRepository<RecordT13> {
public:
    explicit RecordT13Repository(AppDbContext& context);

    using RecordRepository::GetByIdAsync;
    // The rows whose list flag equals flag, each with its RecordT04 and its
    // Vehicle, in the order the table gives them.
    platform::async::Task<std::vector<std::shared_ptr<RecordT13>>> GetByFlagAsync(bool flag);
    // Adds the record unless a stored row links the same vehicle and
    // RecordT04 row; the caller's save then writes no row.
    platform::async::Task<> AddAsync(std::shared_ptr<RecordT13> record);
    using RecordRepository::Update;
    using RecordRepository::UpdateStampAsync;
    using RecordRepository::DeleteByIdAsync;
    using RecordRepository::ExecuteTableCommandAsync;
    // See RecordMerge.h; a row is taken only when its RecordT04 row and its
    // vehicle are stored here and no other row links the two.
    platform::async::Task<MergeResult<RecordT13Model>>
    MergeIncomingAsync(std::vector<std::shared_ptr<RecordT13>> incoming, std::vector<Guid> unreadable = {});
};

} // namespace kelo
