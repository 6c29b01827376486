#include "shared/data/facades/KindRecordFacade.h"

#include "shared/data/stores/KindRecordStore.h"

namespace kelo {

using platform::async::Task;

namespace {
using Store = KindRecordStore;
} // namespace

Task<int> KindRecordFacade::AddAsync(std::shared_ptr<KindRecord> row) {
    return Run<Store>(&Store::AddAsync, row);
}

Task<std::shared_ptr<KindRecord>> KindRecordFacade::GetByKindAsync(int kindCode) {
    return Run<Store>(&Store::GetByKindAsync, kindCode);
}

Task<KindRecordFacade::RecordList> KindRecordFacade::GetAllAsync() {
    return Run<Store>(&Store::GetAllAsync);
}

Task<int> KindRecordFacade::UpdateAsync(std::shared_ptr<KindRecord> row) {
    return Run<Store>(&Store::UpdateAsync, row);
}

} // namespace kelo
