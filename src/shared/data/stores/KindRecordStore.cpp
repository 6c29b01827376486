#include "shared/data/stores/KindRecordStore.h"

#include <utility>

namespace kelo {

using platform::async::Task;

Task<int> KindRecordStore::AddAsync(std::shared_ptr<KindRecord> record) {
    co_return co_await Work().Repository<KindRecord>().AddAndSaveAsync(std::move(record));
}

Task<std::shared_ptr<KindRecord>> KindRecordStore::GetByKindAsync(int kindCode) {
    co_return co_await Work().Repository<KindRecord>().GetByKindAsync(kindCode);
}

Task<KindRecordStore::RecordList> KindRecordStore::GetAllAsync() {
    co_return co_await Work().Repository<KindRecord>().GetAllAsync();
}

Task<int> KindRecordStore::UpdateAsync(std::shared_ptr<KindRecord> record) {
    co_return co_await Work().Repository<KindRecord>().UpdateAndSaveAsync(std::move(record));
}

Task<int> KindRecordStore::SeedDefaultKindsAsync() {
    co_return co_await Work().KindSeedRepository().SeedDefaultKindsAsync();
}

} // namespace kelo
