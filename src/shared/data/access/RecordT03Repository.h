#pragma once

#include "shared/data/access/RecordMerge.h"
#include "shared/data/access/RecordRepository.h"
#include "shared/data/models/RecordT03Model.h"

#include <memory>
#include <vector>

namespace kelo {

// The RecordT03 rows: the entries of the RecordT03 list, and their merge with
// the cloud copy.
class RecordT03Repository : public RecordRepository<RecordT03> {
public:
    explicit RecordT03Repository(AppDbContext& context);

    // The rows whose list flag equals flag, in the order the table gives them.
    platform::async::Task<std::vector<std::shared_ptr<RecordT03>>> GetByFlagAsync(bool flag);
    using RecordRepository::AddAsync;
    using RecordRepository::DeleteByIdAsync;
    using RecordRepository::Update;
    using RecordRepository::UpdateStampAsync;
    // See RecordMerge.h.
    platform::async::Task<MergeResult<RecordT03Model>>
    MergeIncomingAsync(std::vector<std::shared_ptr<RecordT03>> incoming, std::vector<Guid> unreadable = {});
};

} // namespace kelo
