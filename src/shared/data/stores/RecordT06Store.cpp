#include "shared/data/stores/RecordT06Store.h"

#include <utility>

namespace kelo {

using platform::async::Task;

Task<int> RecordT06Store::AddAsync(std::shared_ptr<RecordT06> record) {
    co_await Work().Repository<RecordT06>().AddIfMissingAsync(std::move(record));
    co_return co_await Work().SaveAsync();
}

Task<std::shared_ptr<RecordT06>> RecordT06Store::GetByNumberAsync(int number) {
    co_return co_await Work().Repository<RecordT06>().GetByNumberAsync(number);
}

Task<RecordT06Store::RecordList> RecordT06Store::GetAllAsync() {
    co_return co_await Work().Repository<RecordT06>().GetAllAsync();
}

} // namespace kelo
