#pragma once

#include "shared/data/access/RecordCountItem.h"
#include "shared/data/access/RecordMerge.h"
#include "shared/data/access/RecordRepository.h"
#include "shared/data/models/RecordT04Model.h"

#include <memory>
#include <vector>

namespace kelo {

// The RecordT04 rows, which RecordT13 rows refer to, and their merge with the
// cloud copy. Detail2 never travels to the cloud, so the merge keeps the
// local value.
class RecordT04Repository : public RecordRepository<RecordT04> {
public:
    explicit RecordT04Repository(AppDbContext& context);

    using RecordRepository::GetByIdAsync;
    // The rows whose list flag equals flag, in the order the table gives them.
    platform::async::Task<std::vector<std::shared_ptr<RecordT04>>> GetByFlagAsync(bool flag);
    // One item: the number of RecordT13 rows that refer to id, with its label.
    platform::async::Task<std::vector<RecordCountItem>> GetDependentCountsAsync(Guid id);
    // Adds the record unless a stored row has the same Name and Detail8 (the
    // pair that identifies an entry); the caller's save then writes no row.
    platform::async::Task<> AddAsync(std::shared_ptr<RecordT04> record);
    using RecordRepository::DeleteByIdAsync;
    using RecordRepository::ExecuteTableCommandAsync;
    using RecordRepository::Update;
    using RecordRepository::UpdateStampAsync;
    // See RecordMerge.h.
    platform::async::Task<MergeResult<RecordT04Model>>
    MergeIncomingAsync(std::vector<std::shared_ptr<RecordT04>> incoming, std::vector<Guid> unreadable = {});
};

} // namespace kelo
