/*
 * Forwards the four calls on KindRecord rows to KindRecordStore: each hands the store method's
 * address and its arguments to Run and returns the resulting task without awaiting it. No rule is
 * applied here; the results are the store's.
 */
#include "shared/data/facades/KindRecordFacade.h"

#include "shared/data/stores/KindRecordStore.h"

namespace kelo {

using platform::async::Task;

namespace {
} // namespace

Task<int> KindRecordFacade::AddAsync(std::shared_ptr<KindRecord> row) {
    return Run<KindRecordStore>(&KindRecordStore::AddAsync, row);
}

Task<std::shared_ptr<KindRecord>> KindRecordFacade::GetByKindAsync(int kindCode) {
    return Run<KindRecordStore>(&KindRecordStore::GetByKindAsync, kindCode);
}

Task<KindRecordFacade::RecordList> KindRecordFacade::GetAllAsync() {
    return Run<KindRecordStore>(&KindRecordStore::GetAllAsync);
}

Task<int> KindRecordFacade::UpdateAsync(std::shared_ptr<KindRecord> row) {
    return Run<KindRecordStore>(&KindRecordStore::UpdateAsync, row);
}

} // namespace kelo
