/*
 * Forwards adding a RecordT06 row, finding one by number and listing them to RecordT06Store
 * through Run. Each method returns the task unawaited, so the results reach the caller unchanged.
 */
#include "shared/data/facades/RecordT06Facade.h"

#include "shared/data/stores/RecordT06Store.h"

namespace kelo {

using platform::async::Task;

namespace {
} // namespace

Task<int> RecordT06Facade::AddAsync(std::shared_ptr<RecordT06> row) {
    return Run<RecordT06Store>(&RecordT06Store::AddAsync, row);
}

Task<std::shared_ptr<RecordT06>> RecordT06Facade::GetByNumberAsync(int number) {
    return Run<RecordT06Store>(&RecordT06Store::GetByNumberAsync, number);
}

Task<RecordT06Facade::RecordList> RecordT06Facade::GetAllAsync() {
    return Run<RecordT06Store>(&RecordT06Store::GetAllAsync);
}

} // namespace kelo
