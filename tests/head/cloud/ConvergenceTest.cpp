// Two installations of the application, each with its own database, meet in
// one cloud database as two devices of one owner would: what one device
// writes reaches the other through the fetch, the merge and the upload of
// what the merge finds newer here.
#include "CloudSyncTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/DependencyService.h"
#include "shared/data/UnitOfWork.h"
#include "shared/data/access/VehicleRepository.h"
#include "shared/data/models/RowModels.h"
#include "shared/data/ChangeStamps.h"
#include "support/DatabaseFixture.h"
#include "support/PostgresTestDatabase.h"

#include <map>

namespace cloudsync {
namespace {

using platform::core::Clock;
using platform::core::DependencyService;
using platform::core::FixedClock;
using platform::core::TimeSpan;

class ConvergenceTest : public CloudSyncTest {
protected:
    struct Device {
        fs::path database;
        std::shared_ptr<RecordT03CloudService> cloud;
    };

    void SetUp() override {
        CloudSyncTest::SetUp();
        first_ = {Root() / "first.db3", Make<RecordT03CloudService>()};
        second_ = {Root() / "second.db3", MakeOnOtherDevice<RecordT03CloudService>()};
    }
    void TearDown() override {
        DependencyService::Unregister<IFileService>();
        CloudSyncTest::TearDown();
    }

    UnitOfWork Open(const Device& device) {
        DependencyService::Register<IFileService>(std::make_shared<testsupport::TemporaryFileService>(device.database));
        return UnitOfWork(std::make_unique<AppDbContext>());
    }

    // A local write as the data layer makes it: stamped, saved, then uploaded
    // unless the device is offline.
    void Write(const Device& device, const Guid& id, const std::string& name, bool online = true) {
        clock_->Advance(TimeSpan::FromSeconds(1.0));
        auto work = Open(device);
        auto& rows = work.Context().RecordT03();
        auto row = rows.Find(id);
        const bool added = !row;
        if (added) {
            row = std::make_shared<RecordT03>();
            row->Id = id;
        }
        row->Name = name;
        row->ChangeStamp = kelo::CurrentChangeStamp();
        if (added) rows.Add(row);
        else rows.Update(row);
        ASSERT_EQ(work.Context().SaveChanges(), 1);
        if (online) Await(device.cloud->UploadAsync(ToModel(*row, added ? 0 : 1)));
    }

    void Delete(const Device& device, const Guid& id) {
        auto work = Open(device);
        ASSERT_EQ(Await(work.Repository<RecordT03>().DeleteByIdAsync(id)), 1);
        Await(device.cloud->DeleteRecordAsync(id));
    }

    // Fetch, merge and save, then upload what the merge found newer here.
    void Sync(const Device& device) {
        auto work = Open(device);
        auto incoming = Await(device.cloud->GetAllAsync());
        auto newerHere = Await(work.Repository<RecordT03>().MergeIncomingAsync(std::move(incoming)));
        Await(work.SaveAsync());
        if (newerHere && !newerHere->empty()) Await(device.cloud->UploadAllAsync(*newerHere));
    }

    // The device's row as the synchroniser uploads an edit of it.
    auto EditOf(const Device& device, const Guid& id) {
        auto work = Open(device);
        return ToModel(*work.Context().RecordT03().Find(id), 1);
    }

    std::map<Guid, std::string> Names(const Device& device) {
        auto work = Open(device);
        std::map<Guid, std::string> names;
        for (const auto& row : work.Context().RecordT03().Query().ToList()) names[row->Id] = row->Name.value_or("");
        return names;
    }

    Device first_, second_;
    std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>(platform::core::DateTime(2026, 1, 1, 8, 0, 0));
    Clock::Override clockOverride_{clock_};
};

TEST_F(ConvergenceTest, AddsAndEditsOnBothDevicesMeet) {
    const Guid one = Guid::NewGuid(), two = Guid::NewGuid(), three = Guid::NewGuid();
    Write(first_, one, "one");
    Write(second_, two, "two");
    Write(second_, three, "three, written offline", false);
    Sync(first_);
    Sync(second_);
    Sync(first_);
    const std::map<Guid, std::string> afterAdds = {{one, "one"}, {two, "two"}, {three, "three, written offline"}};
    EXPECT_EQ(Names(first_), afterAdds);
    EXPECT_EQ(Names(second_), afterAdds);

    // Each device edits one record; one of the edits is made offline and is
    // newer than what the cloud holds, the other reaches the cloud at once.
    Write(second_, one, "one, edited on the second device");
    Write(first_, two, "two, edited offline on the first", false);
    Sync(first_);
    Sync(second_);
    const std::map<Guid, std::string> afterEdits = {
        {one, "one, edited on the second device"},
        {two, "two, edited offline on the first"},
        {three, "three, written offline"}};
    EXPECT_EQ(Names(first_), afterEdits);
    EXPECT_EQ(Names(second_), afterEdits);

    // A second round changes nothing: overwritten rows keep the stamp of
    // their cloud copy, so neither side finds itself newer.
    const auto cloudBefore = Await(first_.cloud->GetAllAsync()).size();
    Sync(first_);
    Sync(second_);
    EXPECT_EQ(Names(first_), afterEdits);
    EXPECT_EQ(Names(second_), afterEdits);
    EXPECT_EQ(Await(first_.cloud->GetAllAsync()).size(), cloudBefore);
}

// The cloud keeps no record of deletions: a record deleted on one device
// while the other still holds it comes back with the other's next sync, and
// both devices end up holding it again.
TEST_F(ConvergenceTest, ADeletionMeetsTheCopyOfTheOtherDevice) {
    const Guid one = Guid::NewGuid();
    Write(first_, one, "one");
    Sync(second_);
    Delete(first_, one);
    EXPECT_TRUE(Names(first_).empty());
    Sync(second_);
    Sync(first_);
    EXPECT_EQ(Names(first_), Names(second_));
    EXPECT_EQ(Names(first_).count(one), 1u);
}

// Installations on three machines, each with its own data folder and its
// own connection, share one database on a PostgreSQL server.
class ServerConvergenceTest : public ConvergenceTest {
protected:
    void SetUp() override {
        KELO_REQUIRE_POSTGRES();
        server_ = std::make_unique<testsupport::PostgresTestDatabase>();
        ConvergenceTest::SetUp();
        third_ = {Root() / "third.db3", MakeOnOtherDevice<RecordT03CloudService>()};
    }
    void TearDown() override {
        if (!server_) return;
        ConvergenceTest::TearDown();
        server_.reset();
    }
    std::shared_ptr<Container> OpenContainer(const std::string& device) override {
        return std::make_shared<Container>(platform::cloudkit::ServerLocation{server_->Uri(), Root() / device});
    }

    std::unique_ptr<testsupport::PostgresTestDatabase> server_;
    Device third_;
};

TEST_F(ServerConvergenceTest, ThreeInstallationsMeet) {
    const Guid one = Guid::NewGuid(), two = Guid::NewGuid(), three = Guid::NewGuid();
    Write(first_, one, "one");
    Write(second_, two, "two");
    Write(third_, three, "three, written offline", false);
    for (const Device* device : {&first_, &second_, &third_, &first_, &second_}) Sync(*device);
    const std::map<Guid, std::string> afterAdds = {{one, "one"}, {two, "two"}, {three, "three, written offline"}};
    for (const Device* device : {&first_, &second_, &third_}) EXPECT_EQ(Names(*device), afterAdds);

    Write(third_, one, "one, edited on the third");
    Write(first_, two, "two, edited offline on the first", false);
    Write(second_, three, "three, edited on the second");
    for (const Device* device : {&first_, &second_, &third_, &first_, &second_}) Sync(*device);
    const std::map<Guid, std::string> afterEdits = {{one, "one, edited on the third"},
                                                    {two, "two, edited offline on the first"},
                                                    {three, "three, edited on the second"}};
    for (const Device* device : {&first_, &second_, &third_}) EXPECT_EQ(Names(*device), afterEdits);
}

// Two installations upload an edit of one record at once: both read the
// same version, the change tag lets the first save through and fails the
// second, whose newer edit then reaches everyone through the next syncs.
TEST_F(ServerConvergenceTest, ConcurrentUploadsOfOneRecordLoseNothing) {
    const Guid one = Guid::NewGuid();
    Write(first_, one, "one");
    Sync(second_);
    Write(first_, one, "the first's edit", false);
    Write(second_, one, "the second's edit, made later", false);

    auto fromFirst = first_.cloud->UploadAsync(EditOf(first_, one));
    auto fromSecond = second_.cloud->UploadAsync(EditOf(second_, one));
    int failed = 0;
    for (auto* upload : {&fromFirst, &fromSecond}) {
        try {
            Await(std::move(*upload));
        } catch (const CloudSyncException&) {
            ++failed;
        }
    }
    EXPECT_EQ(failed, 1) << "exactly one upload meets the other's version";

    for (const Device* device : {&first_, &second_, &third_, &first_}) Sync(*device);
    const std::map<Guid, std::string> settled = {{one, "the second's edit, made later"}};
    for (const Device* device : {&first_, &second_, &third_}) EXPECT_EQ(Names(*device), settled);
}

// The server goes away in the middle of a synchronisation: the owner sees
// the cloud as away, nothing half-done stays, and the next sync completes.
TEST_F(ServerConvergenceTest, AServerAwayMidSyncIsRecoveredByTheNextSync) {
    const Guid one = Guid::NewGuid(), two = Guid::NewGuid();
    Write(first_, one, "one");
    Sync(second_);
    Write(second_, two, "two, written offline", false);
    server_->AllowConnections(false);
    server_->EndConnections();
    EXPECT_THROW(Sync(second_), CloudAccountException);
    EXPECT_THROW(Write(second_, one, "one, edited while away"), CloudAccountException);
    server_->AllowConnections(true);

    Sync(second_);
    Sync(first_);
    const std::map<Guid, std::string> settled = {{one, "one, edited while away"}, {two, "two, written offline"}};
    EXPECT_EQ(Names(first_), settled);
    EXPECT_EQ(Names(second_), settled);
}

// The two kinds whose rows carry a default flag that one row at most holds.
struct ShopKind {
    using Record = Shop;
    using Service = ShopCloudService;
};
struct VehicleKind {
    using Record = Vehicle;
    using Service = VehicleCloudService;
};

// Device A edits its default row offline while device B, with a default of
// its own, takes the flag from A's row: A's edit must survive, and both
// devices must settle on one default.
template <class Kind>
class DefaultFlagConvergenceTest : public ConvergenceTest {
protected:
    using R = typename Kind::Record;
    struct FlagDevice {
        fs::path database;
        std::shared_ptr<typename Kind::Service> cloud;
    };

    void SetUp() override {
        ConvergenceTest::SetUp();
        a_ = {Root() / "a.db3", this->template Make<typename Kind::Service>()};
        b_ = {Root() / "b.db3", this->template MakeOnOtherDevice<typename Kind::Service>()};
    }

    UnitOfWork OpenDevice(const FlagDevice& device) { return Open({device.database, nullptr}); }

    void WriteRow(const FlagDevice& device, const Guid& id, const std::string& name, bool online) {
        clock_->Advance(TimeSpan::FromSeconds(1.0));
        auto work = OpenDevice(device);
        auto& rows = work.Context().template Set<R>();
        auto row = rows.Find(id);
        const bool added = !row;
        if (added) {
            row = std::make_shared<R>();
            row->Id = id;
        }
        row->Name = name;
        row->Flag1 = true;
        row->ChangeStamp = CurrentChangeStamp();
        if (added) rows.Add(row);
        else rows.Update(row);
        ASSERT_EQ(work.Context().SaveChanges(), 1);
        if (online) Await(device.cloud->UploadAsync(ToModel(*row, added ? 0 : 1)));
    }

    void SyncDevice(const FlagDevice& device) {
        clock_->Advance(TimeSpan::FromSeconds(1.0));
        auto work = OpenDevice(device);
        auto incoming = Await(device.cloud->GetAllAsync());
        auto offered = Await(work.template Repository<R>().MergeIncomingAsync(std::move(incoming),
                                                                          device.cloud->UnreadKeys()));
        Await(work.SaveAsync());
        if (offered && !offered->empty()) Await(device.cloud->UploadAllAsync(*offered));
    }

    // Name and default flag of every row, by key.
    std::map<Guid, std::pair<std::string, bool>> Rows(const FlagDevice& device) {
        auto work = OpenDevice(device);
        std::map<Guid, std::pair<std::string, bool>> rows;
        for (const auto& row : work.Context().template Set<R>().Query().ToList())
            rows[row->Id] = {row->Name.value_or(""), row->Flag1};
        return rows;
    }

    FlagDevice a_, b_;
};

using FlagKinds = ::testing::Types<ShopKind, VehicleKind>;
TYPED_TEST_SUITE(DefaultFlagConvergenceTest, FlagKinds);

TYPED_TEST(DefaultFlagConvergenceTest, AnOfflineEditOfADefaultSurvivesTheFlagTakenElsewhere) {
    const Guid mine = Guid::NewGuid(), theirs = Guid::NewGuid();
    this->WriteRow(this->a_, mine, "a", true);
    this->WriteRow(this->b_, theirs, "b, newer default", false);
    this->WriteRow(this->a_, mine, "a, edited offline", false);
    // B takes the flag from A's row, which goes up without it.
    this->SyncDevice(this->b_);
    EXPECT_FALSE(this->Rows(this->b_).at(mine).second);
    // A's edit is newer than that copy: it wins and goes up.
    this->SyncDevice(this->a_);
    this->SyncDevice(this->b_);
    this->SyncDevice(this->a_);

    const std::map<Guid, std::pair<std::string, bool>> settled = {{mine, {"a, edited offline", true}},
                                                                  {theirs, {"b, newer default", false}}};
    EXPECT_EQ(this->Rows(this->a_), settled);
    EXPECT_EQ(this->Rows(this->b_), settled);
}

} // namespace
} // namespace cloudsync
