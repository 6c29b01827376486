// Scheduled services: the count of overdue open services against the
// clock, the two-key order of the lists, and the calendar-event rows.
#include "shared/data/access/RepositoryTestSupport.h"

#include "platform/core/Clock.h"

namespace repotest {
namespace {

using platform::core::Clock;
using platform::core::DateTimeKind;
using platform::core::FixedClock;
using platform::core::TimeSpan;
using platform::orm::Col;
using platform::orm::Predicate;

// Selects the services of one shop and counts how often its predicate is requested, so a test can
// tell that a repository asks for it once per query.
class ShopFilter final : public QueryFilter<ScheduledService> {
public:
    explicit ShopFilter(Guid shop) : shop_(shop) {}
    Predicate<ScheduledService> GetPredicate() const override {
        ++asked;
        return Col<&ScheduledService::ShopId>() == shop_;
    }
    // Mutable because GetPredicate is const and still has to count.
    mutable int asked = 0;

private:
    Guid shop_;
};

class ScheduledServiceRepositoryTest : public RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        // Vehicle and shop are stored before any service is made, since each service built by Make
        // refers to both. The unit of work is opened last.
        vehicle_ = NewVehicle()->Id;
        shop_ = NewShop()->Id;
        work_ = NewUnitOfWork();
    }

    // Builds a service without storing it, so a test can still change it. The neutral member names
    // carry these roles here: Detail5 is the name and Number1 the number of the sort order, Date1
    // the due date, Flag1 the done mark and RecordFlag the list it belongs to.
    std::shared_ptr<ScheduledService> Make(DateTime due, bool done = false, bool flag = false, Text name = "Service",
                                           int number = 0) const {
        auto service = std::make_shared<ScheduledService>();
        service->Id = Guid::NewGuid();
        service->Detail5 = std::move(name);
        service->Number1 = number;
        service->Date1 = due;
        service->Flag1 = done;
        service->RecordFlag = flag;
        service->VehicleId = vehicle_;
        service->ShopId = shop_;
        return service;
    }

    // Comes from work_ each time, so calls within a test share one unit of work and its pending
    // changes.
    ScheduledServiceRepository& Repository() { return work_->Repository<ScheduledService>(); }

    Guid vehicle_, shop_;
    std::unique_ptr<UnitOfWork> work_;
};

TEST_F(ScheduledServiceRepositoryTest, CountsOpenServicesDueBeforeTheLocalNow) {
    // 12:00 UTC is 14:00 here; due dates are local.
    const Clock::Override clock(
        std::make_shared<FixedClock>(DateTime(2025, 6, 10, 12, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(2)));
    const DateTime now(2025, 6, 10, 14, 0, 0);
    // An empty table must give zero, not a failure. The same repository counts again after the
    // rows are stored, so the count has to come from the database each time.
    EXPECT_EQ(Await(Repository().CountByFlagAsync(false)), 0);

    Store<ScheduledService>({
        Make(now - TimeSpan::FromDays(30)),                          // overdue
        Make(now - TimeSpan::FromSeconds(1)),                        // overdue
        Make(now - TimeSpan::FromHours(1)),                          // overdue in local time only
        Make(now),                                                   // due this moment
        Make(now + TimeSpan::FromMinutes(1)),                        // due later
        Make(now - TimeSpan::FromDays(3), true),                     // done
        Make(now - TimeSpan::FromDays(3), false, true),              // overdue, other list flag
        Make(now - TimeSpan::FromDays(3), true, true),               // done, other list flag
    });
    // Three rows count: those due 30 days, one hour and one second before 14:00. The one due at
    // 13:00 would be missed if the clock's 12:00 UTC were used, and the one due at exactly 14:00
    // shows that the comparison is strict.
    EXPECT_EQ(Await(Repository().CountByFlagAsync(false)), 3);
    // Of the two rows with the other list flag, the done one is left out.
    EXPECT_EQ(Await(Repository().CountByFlagAsync(true)), 1);
}

TEST_F(ScheduledServiceRepositoryTest, ListsOrderByNameThenNumber) {
    const Guid otherShop = NewShop()->Id;
    const DateTime due(2025, 1, 1);
    // The rows are stored out of order, so neither insertion order nor a sort on one key could
    // give the expected lists.
    auto b2 = Make(due, false, false, "B", 2);
    auto a9 = Make(due, false, false, "A", 9);
    auto b1 = Make(due, true, false, "B", 1);
    auto a1Elsewhere = Make(due, false, false, "A", 1);
    a1Elsewhere->ShopId = otherShop;
    auto hidden = Make(due, false, true, "A", 0);
    Store<ScheduledService>({b2, a9, b1, a1Elsewhere, hidden});

    auto keys = [](const ScheduledServiceRepository::ServiceList& rows) {
        std::vector<Guid> keys;
        for (const auto& row : rows) keys.push_back(row->Id);
        return keys;
    };
    // A1, A9, B1, B2: name first, then number. The done service b1 is listed too, and so is the
    // one at the other shop; the list flag alone decides, which leaves out hidden.
    EXPECT_EQ(keys(Await(Repository().GetByFlagAsync(false))),
              (std::vector<Guid>{a1Elsewhere->Id, a9->Id, b1->Id, b2->Id}));
    ShopFilter filter(shop_);
    // The filter looks at the shop and not at the list flag, so a1Elsewhere drops out and hidden
    // comes in, first because its key is A0.
    EXPECT_EQ(keys(Await(Repository().GetFilteredAsync(filter))),
              (std::vector<Guid>{hidden->Id, a9->Id, b1->Id, b2->Id}));
    EXPECT_EQ(filter.asked, 1);
    auto other = NewUnitOfWork();
    EXPECT_EQ(keys(Await(other->Repository<ScheduledService>().GetByFlagAsync(true))), (std::vector<Guid>{hidden->Id}));
}

TEST_F(ScheduledServiceRepositoryTest, CalendarRowsAreFoundByTheirService) {
    auto service = Make(DateTime(2025, 1, 1));
    Store<ScheduledService>({service});
    // Storing a service creates no calendar row by itself; the lookup gives an empty result.
    EXPECT_FALSE(Await(Repository().GetRecordT08ByServiceIdAsync(service->Id)));

    auto row = std::make_shared<RecordT08>();
    // Guid1 is the link to the service and the key of the lookup; Text2 is the value checked after
    // the round trip.
    row->Guid1 = service->Id;
    row->Text2 = "event-1";
    Await(Repository().AddRecordT08Async(row));
    EXPECT_EQ(CountRows<RecordT08>(), 0) << "written at the save";
    // One row is written, the calendar row; the service was stored earlier through another
    // context.
    EXPECT_EQ(Await(work_->SaveAsync()), 1);

    // A second unit of work has nothing tracked, so the row it finds must have come from the
    // database.
    auto other = NewUnitOfWork();
    const auto found = Await(other->Repository<ScheduledService>().GetRecordT08ByServiceIdAsync(service->Id));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Text2, std::optional<std::string>("event-1"));
    EXPECT_FALSE(Await(other->Repository<ScheduledService>().GetRecordT08ByServiceIdAsync(Guid::NewGuid())));
    EXPECT_THROW(Await(other->Repository<ScheduledService>().AddRecordT08Async(nullptr)),
                 platform::core::ArgumentNullException);
}

} // namespace
} // namespace repotest
