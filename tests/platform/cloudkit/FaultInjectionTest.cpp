/*
 * Checks how injected faults reach the callers of a cloud database. The fixture stores one record
 * to fetch and a stock of records to delete, then a single helper performs one call of a chosen
 * kind and reduces its outcome to an error code. The tests arm a fault, drive that helper or the
 * database directly, and compare the codes, and some then look at the stored data. The two
 * counters in the fixture keep calls independent of each other, so a call expected to succeed
 * fails only because of a fault.
 */
#include "CloudTestSupport.h"

#include "platform/core/Errors.h"

namespace cloudtest {
namespace {

class FaultInjection : public CloudTest {
protected:
    // Prepares data for the two kinds that need an existing record: "present" is there to be
    // fetched, the twenty others to be used up by deletes.
    void SetUp() override {
        CloudTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        std::vector<RecordPtr> records{NewRecord("Vehicle", "present")};
        // Twenty is ample: the longest user, the first test, deletes successfully seven times,
        // once for each of the five other kinds and twice for Delete itself.
        for (int i = 0; i < 20; ++i) records.push_back(NewRecord("Vehicle", "deletable" + std::to_string(i)));
        ASSERT_EQ(SaveAll(Db(), records), 0);
    }

    // One call of the kind on a database that can carry it out; the error
    // code, 0 on success.
    int Call(OperationKind kind) {
        // A new name for each call, so Save and Modify write a record that is not there yet and
        // cannot fail over an earlier one.
        std::string name = "r" + std::to_string(++calls_);
        switch (kind) {
        case OperationKind::Save: return Save(Db(), NewRecord("Vehicle", name)).Code();
        case OperationKind::Fetch: return Fetch(Db(), Id("present")).Code();
        case OperationKind::Delete: {
            int code = Delete(Db(), Id("deletable" + std::to_string(deletes_)));
            // Moves on only after a success. A delete that failed has left its record in place, so
            // the next call takes the same one again.
            if (code == 0) ++deletes_;
            return code;
        }
        case OperationKind::Query: {
            PageResult page = FirstPage(Db(), "Vehicle", Zone());
            return page.error ? page.error->Code() : 0;
        }
        case OperationKind::Modify: return SaveAll(Db(), {NewRecord("Vehicle", name)});
        case OperationKind::Zone: return CodeOf(Db().FetchRecordZoneAsync(Zone()));
        }
        // Reached only for a value outside the cases above; -1 matches none of the codes the tests
        // expect.
        return -1;
    }

    static constexpr OperationKind AllKinds[] = {OperationKind::Save,  OperationKind::Fetch,  OperationKind::Delete,
                                                 OperationKind::Query, OperationKind::Modify, OperationKind::Zone};

    int calls_ = 0;
    // Index of the next "deletable" record that still exists.
    int deletes_ = 0;
};

CLOUD_STORES(FaultInjection);

TEST_P(FaultInjection, InjectedErrorFailsTheChosenCallsOfItsKindOnly) {
    for (OperationKind kind : AllKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        // One call passes, the next two fail with 4, and the fourth passes again.
        Db().InjectError(kind, 4, /*times=*/2, /*after=*/1);
        // The other kinds run while the fault is armed. If one of them counted against it, the
        // sequence checked below would be shifted.
        for (OperationKind other : AllKinds) {
            if (other != kind) {
                EXPECT_EQ(Call(other), 0) << "kind " << static_cast<int>(other);
            }
        }
        EXPECT_EQ(Call(kind), 0) << "the first call passes";
        EXPECT_EQ(Call(kind), 4);
        EXPECT_EQ(Call(kind), 4);
        EXPECT_EQ(Call(kind), 0) << "then the injection is used up";
    }
}

TEST_P(FaultInjection, FailedSaveOrDeleteChangesNothing) {
    Db().InjectError(OperationKind::Save, 7);
    EXPECT_EQ(Save(Db(), NewRecord("Vehicle", "new")).Code(), 7);
    EXPECT_FALSE(Exists("new"));

    Db().InjectError(OperationKind::Delete, 7);
    EXPECT_EQ(CodeOf(Db().DeleteRecordAsync(Id("present"))), 7);
    EXPECT_TRUE(Exists("present"));
}

TEST_P(FaultInjection, UnavailableAccountFailsEveryCallUntilRestored) {
    Db().SetAccountAvailable(false);
    for (OperationKind kind : AllKinds) {
        EXPECT_EQ(Call(kind), ErrorCode::AccountTemporarilyUnavailable) << "kind " << static_cast<int>(kind);
    }
    // Zone operations are not among the kinds Call can make, so they are checked separately.
    EXPECT_EQ(CodeOf(Db().SaveRecordZoneAsync(RecordZone("Other"))), ErrorCode::AccountTemporarilyUnavailable);
    EXPECT_EQ(CodeOf(Db().FetchAllRecordZonesAsync()), ErrorCode::AccountTemporarilyUnavailable);
    // Had this delete gone through despite its error, the calls and the look for "present" below
    // would fail.
    EXPECT_EQ(CodeOf(Db().DeleteRecordZoneAsync(Zone())), ErrorCode::AccountTemporarilyUnavailable);

    Db().SetAccountAvailable(true);
    for (OperationKind kind : AllKinds) EXPECT_EQ(Call(kind), 0) << "kind " << static_cast<int>(kind);
    EXPECT_TRUE(Exists("present"));
}

TEST_P(FaultInjection, RecordErrorFailsEverySaveOfThatRecordUntilCleared) {
    Db().InjectRecordError("cursed", 15);
    // Four failing saves, single and batched in turn, show that this fault is not used up the way
    // a counted one is.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(Save(Db(), NewRecord("Vehicle", "cursed")).Code(), 15);
        EXPECT_EQ(SaveAll(Db(), {NewRecord("Vehicle", "cursed")}), 15);
    }
    EXPECT_EQ(Save(Db(), NewRecord("Vehicle", "blessed")).Code(), 0);

    Db().ClearFaults();
    EXPECT_EQ(Save(Db(), NewRecord("Vehicle", "cursed")).Code(), 0);
}

TEST_P(FaultInjection, ClearFaultsRemovesEveryInjection) {
    // Armed for five failing calls, so the single fetch in the loop would still hit it if it were
    // left over.
    Db().InjectError(OperationKind::Fetch, 4, 5);
    Db().SetAccountAvailable(false);
    Db().ClearFaults();
    for (OperationKind kind : AllKinds) EXPECT_EQ(Call(kind), 0) << "kind " << static_cast<int>(kind);
}

TEST_P(FaultInjection, InjectionNeedsAtLeastOneFailingCall) {
    EXPECT_THROW(Db().InjectError(OperationKind::Save, 4, 0), platform::core::ArgumentOutOfRangeException);
    // Here the number of failures is valid and the number of calls to let pass is negative.
    EXPECT_THROW(Db().InjectError(OperationKind::Save, 4, 1, -1), platform::core::ArgumentOutOfRangeException);
    // The refused injections must not have armed anything.
    EXPECT_EQ(Call(OperationKind::Save), 0);
}

TEST_P(FaultInjection, LostAssetLeavesTheRecordNamingAMissingFile) {
    auto photo = NewRecord("Photo", "p1");
    photo->Set("file", Asset(WriteFile("p1.jpg", "jpeg")));
    photo->Set("caption", "front");
    ASSERT_EQ(Save(Db(), photo).Code(), 0);

    EXPECT_FALSE(Db().LoseAsset(Id("p1"), "caption")) << "not an asset";
    EXPECT_FALSE(Db().LoseAsset(Id("p1"), "missing-key"));
    EXPECT_FALSE(Db().LoseAsset(Id("nobody"), "file"));
    EXPECT_TRUE(Db().LoseAsset(Id("p1"), "file"));
    EXPECT_FALSE(Db().LoseAsset(Id("p1"), "file")) << "already gone";

    RecordPtr fetched = Fetch(Db(), Id("p1")).record;
    // The record keeps its asset value although the file behind it is gone, so a reader has to
    // check the file and not just the value.
    ASSERT_TRUE(fetched->GetIf<Asset>("file"));
    EXPECT_FALSE(std::filesystem::exists(fetched->GetIf<Asset>("file")->FileURL()));
    EXPECT_EQ(*fetched->GetIf<std::string>("caption"), "front");

    // Saving it back fails as a save of a record with a missing file does.
    EXPECT_EQ(Save(Db(), fetched).Code(), ErrorCode::AssetFileNotFound);
}

} // namespace
} // namespace cloudtest
