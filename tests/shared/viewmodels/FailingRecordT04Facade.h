/*
 * Puts a switchable failure in front of three calls of the real facade. While the flag is set,
 * each of them throws at the call itself, before a task exists; otherwise its arguments go on to
 * the base class.
 */
#pragma once

#include "platform/core/Errors.h"
#include "shared/data/facades/RecordT04Facade.h"

#include <memory>
#include <utility>

namespace kelo {

// The real facade, with a switch that makes its reads and writes fail.
class FailingRecordT04Facade final : public RecordT04Facade {
public:
    platform::async::Task<RecordList> GetAllAsync(bool flag) override {
        Check();
        return RecordT04Facade::GetAllAsync(flag);
    }
    platform::async::Task<int> AddAsync(std::shared_ptr<RecordT04> record) override {
        Check();
        return RecordT04Facade::AddAsync(std::move(record));
    }
    platform::async::Task<int> DeleteByIdAsync(Guid id) override {
        Check();
        return RecordT04Facade::DeleteByIdAsync(id);
    }

    bool fail = false;

private:
    // Runs before the base call, so a refused write leaves the stored records untouched.
    void Check() const {
        if (fail) throw platform::core::InvalidOperationException("database is locked");
    }
};

} // namespace kelo
