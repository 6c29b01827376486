#include "shared/data/facades/KindRecordFacade.h"

#include "shared/data/stores/KindRecordStore.h"

namespace kelo {

using platform::async::Task;

namespace {
using Store = KindRecordStore;
} // namespace

Task<int> KindRecordFacade::AddAsync(std::shared_ptr<KindRecord> row) {
    return Run<Store>([row](Store& store) { return store.AddAsync(row); });
}

Task<std::shared_ptr<KindRecord>> KindRecordFacade::GetByKindAsync(int kindCode) {
    return Run<Store>([kindCode](Store& store) { return store.GetByKindAsync(kindCode); });
}

Task<KindRecordFacade::RecordList> KindRecordFacade::GetAllAsync() {
    return Run<Store>([](Store& store) { return store.GetAllAsync(); });
}

Task<int> KindRecordFacade::UpdateAsync(std::shared_ptr<KindRecord> row) {
    return Run<Store>([row](Store& store) { return store.UpdateAsync(row); });
}

} // namespace kelo
