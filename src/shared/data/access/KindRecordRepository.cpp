#include "shared/data/access/KindRecordRepository.h"

#include "shared/data/RecordKind.h"

namespace kelo {

using platform::async::Task;
using platform::orm::Col;

Task<KindRecordReader::RecordList> KindRecordReader::GetAllAsync() {
    co_return co_await Records().Query().ToListAsync();
}

Task<std::shared_ptr<KindRecord>> KindRecordReader::GetByKindAsync(int kindCode) {
    co_return co_await Records().Where(Col<&KindRecord::KindCode>() == kindCode).FirstOrDefaultAsync();
}

KindRecordRepository::KindRecordRepository(AppDbContext& context) : KindRecordReader(context) {}

Task<int> KindRecordRepository::AddAndSaveAsync(std::shared_ptr<KindRecord> record) {
    co_await AddAsync(std::move(record));
    co_return co_await Context().SaveChangesAsync();
}

Task<int> KindRecordRepository::UpdateAndSaveAsync(std::shared_ptr<KindRecord> record) {
    if (!record) throw platform::core::ArgumentNullException("record");
    Context().Update(record);
    co_return co_await Context().SaveChangesAsync();
}

Task<MergeResult<KindRecordModel>>
KindRecordRepository::MergeIncomingAsync(std::vector<std::shared_ptr<KindRecord>> incoming) {
    co_return co_await merge::MergeTextStamped<RecordKind<KindRecord>>(Context(), std::move(incoming));
}

} // namespace kelo
