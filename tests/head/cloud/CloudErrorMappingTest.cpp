// How cloud errors become sync statuses and the application's exceptions.

#include "CloudSyncTestSupport.h"

#include "head/cloud/CloudErrorHelper.h"

#include <set>
#include <stdexcept>

namespace cloudsync {
namespace {

using platform::cloudkit::CloudError;
using platform::cloudkit::CloudErrorException;

// Checks how a numeric cloud error travels to the caller: first to a SyncStatus, then to an
// account or a sync exception. The CloudStatusTest cases call CloudErrorHelper directly, while the
// CloudZoneLookupTest cases put faults into the database and run a real synchroniser against it.
// RaisedBy reduces an outcome to one of these three values, so a table can pair a code or status
// with the exception expected for it. The look-up tests also watch the zone the service remembers,
// which may be filled by a successful look-up but not by a failed one.
enum class Raised { Account, Sync, Nothing };

// Runs the work and reports which kind of exception left it. The text is copied for a sync failure
// alone, so after the other outcomes the string keeps its earlier content. An exception of a third
// type is not caught here and fails the calling test.
template <class Work>
Raised RaisedBy(Work&& work, std::string* message = nullptr) {
    try {
        work();
    } catch (const CloudAccountException&) {
        return Raised::Account;
    } catch (const CloudSyncException& error) {
        if (message) *message = error.what();
        return Raised::Sync;
    }
    return Raised::Nothing;
}

TEST(CloudStatusTest, StatusOfErrorCodes) {
    // No error at all is the success case; an error object with code 0 is not, as the first row
    // below shows.
    EXPECT_EQ(CloudErrorHelper::GetCloudStatus(std::nullopt), SyncStatus::Success);
    // The codes 0, -1 and 29 lie just outside the range 1 to 28 and fall back to Other, as does
    // the temporarily unavailable account.
    const struct {
        int code;
        SyncStatus status;
    } cases[] = {
        {0, SyncStatus::Other},
        {-1, SyncStatus::Other},
        {29, SyncStatus::Other},
        {ErrorCode::AccountTemporarilyUnavailable, SyncStatus::Other},
        {1, SyncStatus::RequestFailed},
        {3, SyncStatus::Unreachable},
        {9, SyncStatus::AccountFailure},
        {25, SyncStatus::AccountFailure},
        {ErrorCode::UnknownItem, SyncStatus::Missing},
        {ErrorCode::ZoneNotFound, SyncStatus::Missing},
        {ErrorCode::AssetFileNotFound, SyncStatus::RequestFailed},
        {28, SyncStatus::Missing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CloudErrorHelper::GetCloudStatus(CloudError(c.code)), c.status) << c.code;
        EXPECT_EQ(CloudErrorHelper::GetCloudStatus(c.code), c.status) << c.code;
    }
    // Every code of the table has one of the statuses, and each singled-out
    // status has codes of its own.
    std::set<SyncStatus> seen;
    // Success and Other must stay out of this set: a code between 1 and 28 that lost its mapping
    // would add Other and break the comparison.
    for (int code = 1; code <= 28; ++code) seen.insert(CloudErrorHelper::GetCloudStatus(code));
    EXPECT_EQ(seen, (std::set<SyncStatus>{SyncStatus::RequestFailed, SyncStatus::Unreachable, SyncStatus::AccountFailure,
                                   SyncStatus::Missing}));
}

TEST(CloudStatusTest, FailedStatusesRaiseTheirException) {
    // Other raises the account exception, so a code without a mapping ends as an account failure
    // when it comes this way.
    const struct {
        SyncStatus status;
        Raised raised;
    } cases[] = {
        {SyncStatus::Other, Raised::Account},      {SyncStatus::AccountFailure, Raised::Account},
        {SyncStatus::RequestFailed, Raised::Sync}, {SyncStatus::Unreachable, Raised::Sync},
        {SyncStatus::Missing, Raised::Sync},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedBy([&] { CloudErrorHelper::ThrowForStatus(c.status); }), c.raised)
            << static_cast<int>(c.status);
    }
    std::string message;
    EXPECT_EQ(RaisedBy([] { CloudErrorHelper::ThrowForStatus(SyncStatus::Missing, "gone"); }, &message), Raised::Sync);
    EXPECT_EQ(message, "gone");
}

TEST(CloudStatusTest, ZoneFailuresOfTheAccount) {
    // This is a narrower question than GetCloudStatus answers: code 25 has the status
    // AccountFailure there, yet is not a zone account error here.
    for (int code : {ErrorCode::AccountTemporarilyUnavailable, 5, 8, 9})
        EXPECT_TRUE(CloudErrorHelper::IsZoneAccountError(code)) << code;
    // Account states beyond the codes 1 to 9 are not the zone's.
    for (int code : {1, 3, 4, 6, 10, 25, ErrorCode::ZoneNotFound, 0, 99})
        EXPECT_FALSE(CloudErrorHelper::IsZoneAccountError(code)) << code;
}

TEST(CloudStatusTest, CaughtFailuresAreTranslated) {
    // The failure is taken by its own type and copied into the closure, so make_exception_ptr
    // keeps that type. Translation happens when the closure is called, inside RaisedBy or
    // EXPECT_THROW.
    auto translate = [](auto failure) {
        return [failure] { CloudErrorHelper::Translate(std::make_exception_ptr(failure)); };
    };
    std::string message;
    EXPECT_EQ(RaisedBy(translate(CloudErrorException(CloudError(ErrorCode::AccountTemporarilyUnavailable)))),
              Raised::Account);
    EXPECT_EQ(RaisedBy(translate(CloudErrorException(CloudError(9)))), Raised::Account);
    EXPECT_EQ(RaisedBy(translate(CloudErrorException(CloudError(3, "offline"))), &message), Raised::Sync);
    EXPECT_EQ(message, "offline");
    // A failure that did not come from the cloud becomes a sync failure too and keeps its text.
    EXPECT_EQ(RaisedBy(translate(std::runtime_error("disk full")), &message), Raised::Sync);
    EXPECT_EQ(message, "disk full");
    EXPECT_EQ(RaisedBy(translate(CloudAccountException())), Raised::Account);
    // Raised has no value for an unreadable record, so the exact type is checked directly.
    EXPECT_THROW(translate(CloudRecordReadException("unread"))(), CloudRecordReadException);
}

// The zone look-up: a missing zone is created, the account and the other
// failures raise, and the zone stays unknown.
class CloudZoneLookupTest : public CloudSyncTest {};

TEST_F(CloudZoneLookupTest, FailedLookUpsRaiseByCode) {
    // The outcomes agree with IsZoneAccountError: the first two codes are zone account errors, the
    // other four are not. Hence 99 raises a sync failure here.
    const struct {
        int code;
        Raised raised;
    } cases[] = {
        {ErrorCode::AccountTemporarilyUnavailable, Raised::Account},
        {9, Raised::Account},
        {1, Raised::Sync},
        {3, Raised::Sync},
        {10, Raised::Sync},
        {99, Raised::Sync},
    };
    for (const auto& c : cases) {
        // A fresh service per case starts with no zone remembered, so the look-up has to reach the
        // database and meet the injected fault.
        auto service = Make<ExpenseCloudService>();
        Db().InjectError(OperationKind::Zone, c.code);
        EXPECT_EQ(RaisedBy([&] { (void)Await(service->GetZoneAsync()); }), c.raised) << c.code;
        EXPECT_FALSE(service->Zone()) << c.code;
        Db().ClearFaults();
    }
}

TEST_F(CloudZoneLookupTest, MissingZoneIsCreatedOnceAndThenCached) {
    auto service = Make<ShopCloudService>();
    const auto zone = Await(service->GetZoneAsync());
    EXPECT_EQ(zone.Id(), ZoneId());
    // No further database call: a failing zone call would show.
    Db().InjectError(OperationKind::Zone, 3, 10);
    EXPECT_EQ(Await(service->GetZoneAsync()).Id(), zone.Id());
    // The next synchroniser has no zone of its own yet and must ask the database, so the remaining
    // faults have to go first.
    Db().ClearFaults();
    // Another synchroniser finds the zone that the first created.
    EXPECT_EQ(Await(Make<ExpenseCloudService>()->GetZoneAsync()).Id(), zone.Id());
}

TEST_F(CloudZoneLookupTest, UnavailableAccountRaisesAccountFailureEverywhere) {
    auto service = Make<ExpenseCloudService>();
    Db().SetAccountAvailable(false);
    // The zone is still unknown, so this fetch fails while looking it up and leaves it unknown.
    EXPECT_THROW(Await(service->GetAllAsync()), CloudAccountException);
    EXPECT_FALSE(service->Zone());
    EXPECT_THROW(Await(service->DeleteZoneAsync()), CloudAccountException);

    // With the zone known already, the fetch itself meets the account.
    Db().SetAccountAvailable(true);
    (void)Await(service->GetZoneAsync());
    Db().SetAccountAvailable(false);
    EXPECT_THROW(Await(service->GetAllAsync()), CloudAccountException);
    EXPECT_THROW(Await(service->UploadAllAsync({std::make_shared<ExpenseModel>()})), CloudAccountException);
}

TEST_F(CloudZoneLookupTest, NoDatabaseMeansSyncFailure) {
    // The personal folder is a file: the container cannot be made.
    WriteFile(Root() / "blocker", "");
    // CloudDatabaseAccess is built without a container below and so depends on this folder.
    // TearDown resets the path for the next test.
    platform::core::PlatformFolders::SetPersonal(Root() / "blocker");
    auto service = std::make_shared<ExpenseCloudService>(std::make_shared<CloudDatabaseAccess>());
    EXPECT_THROW(Await(service->GetAllAsync()), CloudSyncException);
    EXPECT_FALSE(Logged().empty());
}

} // namespace
} // namespace cloudsync
