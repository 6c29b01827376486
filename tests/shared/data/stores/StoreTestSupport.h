#pragma once

// The fixture of the store tests: the repository fixture (a fresh database,
// file storage, captured warnings), a fixed clock, the recording fake
// synchronisers and the cloud switch.
#include "shared/data/access/RepositoryTestSupport.h"
#include "shared/data/stores/FakeCloudServices.h"

#include "platform/core/Clock.h"
#include "shared/data/ChangeStamps.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace storetest {

using namespace kelo;
using platform::core::Clock;
using platform::core::DateTimeKind;
using platform::core::FixedClock;
using repotest::Await;

class StoreTest : public repotest::RepositoryTest {
protected:
    // The cloud switch: no settings row of kind 0, or that row with the value.
    void SetCloudSwitch(std::optional<int> value) const {
        auto context = NewContext();
        context->Database().ExecuteSqlRaw("DELETE FROM \"KindRecord\" WHERE \"KindCode\" = 0");
        if (!value) return;
        auto row = std::make_shared<KindRecord>();
        row->KindCode = 0;
        row->Value = *value;
        context->Set<KindRecord>().Add(row);
        context->SaveChanges();
    }
    void CloudOn() const { SetCloudSwitch(1); }

    // One operation on a store of its own over a unit of work of its own,
    // as a data facade runs it; yields the operation's result.
    template <class Store, class Operation>
    auto Run(Operation operation) const {
        auto work = NewUnitOfWork();
        Store store(*work);
        return Await(operation(store));
    }

    // The stamp the stores write now.
    static std::string Stamp() { return kelo::CurrentChangeStamp(); }
    void Advance() { clock_->Advance(platform::core::TimeSpan::FromSeconds(30)); }

    const Journal& CloudCalls() const { return *cloud.journal; }
    static std::string Call(const std::string& kind, const std::string& operation, const Guid& id) {
        return kind + " " + operation + " " + id.ToString();
    }

    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind::Utc));
    Clock::Override clockOverride_{clock_};
    FakeCloudServices cloud;
};

} // namespace storetest
