#pragma once

#include "shared/data/access/RecordMerge.h"
#include "shared/data/access/RecordRepository.h"
#include "shared/data/models/RecordT01Model.h"

#include <memory>
#include <vector>

namespace kelo {

// The RecordT01 rows: the entries of the two RecordT01 lists, and their merge
// with the cloud copy.
class RecordT01Repository : public RecordRepository<RecordT01> {
public:
    explicit RecordT01Repository(AppDbContext& context);

    using RecordRepository::GetByIdAsync;
    // The rows whose list flag equals flag, newest Date1 first.
    platform::async::Task<std::vector<std::shared_ptr<RecordT01>>> GetByFlagAsync(bool flag);
    using RecordRepository::AddAsync;
    using RecordRepository::DeleteByIdAsync;
    using RecordRepository::ExecuteTableCommandAsync;
    using RecordRepository::Update;
    using RecordRepository::UpdateStampAsync;
    // See RecordMerge.h.
    platform::async::Task<MergeResult<RecordT01Model>>
    MergeIncomingAsync(std::vector<std::shared_ptr<RecordT01>> incoming, std::vector<Guid> unreadable = {});
};

} // namespace kelo
