#pragma once

#include "shared/data/facades/DataFacadeBase.h"

#include <memory>

namespace kelo {

// The calls of IStampedFacade, each one store operation of the same name on
// a Store of its own; a facade adds the calls of its kind's interface.
template <class Store, class Interface>
class StampedFacade : public DataFacadeBase, public Interface {
public:
    using typename Interface::RecordList;
    using RecordPtr = typename RecordList::value_type;

    platform::async::Task<RecordList> GetAllAsync(bool flag) override {
        return Run<Store>(&Store::GetAllAsync, flag);
    }
    platform::async::Task<int> AddAsync(RecordPtr record) override {
        return Run<Store>(&Store::AddAsync, record);
    }
    platform::async::Task<int> UpdateAsync(RecordPtr record) override {
        return Run<Store>(&Store::UpdateAsync, record);
    }
    platform::async::Task<int> UpdateAndSaveAsync(RecordPtr record) override {
        return Run<Store>(&Store::UpdateAndSaveAsync, record);
    }
    platform::async::Task<int> DeleteByIdAsync(Guid id) override {
        return Run<Store>(&Store::DeleteByIdAsync, id);
    }
};

} // namespace kelo
