/*
 * Checks that a batch of saves and deletes takes effect as a whole or not at all. The fixture
 * stores two records, builds a standard batch that touches both of them, and runs it while
 * collecting what the completion callback reports. The tests add parts to that batch, some of them
 * failing, and compare the report, the records and the stored asset files with the state before.
 * The failing cases share one database, so each also depends on the case before it having been
 * undone completely.
 */
#include "CloudTestSupport.h"

#include <functional>

#include "platform/core/Errors.h"

namespace cloudtest {
namespace {

class ModifyRecords : public CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // What the database holds before each batch.
        auto kept = NewRecord("Photo", "kept");
        kept->Set("caption", "before");
        kept->Set("file", Asset(WriteFile("kept.jpg", "kept-before")));
        auto doomed = NewRecord("Photo", "doomed");
        ASSERT_EQ(SaveAll(Db(), {kept, doomed}), 0);
        // Path of the database's own copy, not of the local kept.jpg. The tests use it to see
        // whether that copy survived a batch.
        keptCopy_ = Fetch(Db(), Id("kept")).record->GetIf<Asset>("file")->FileURL();
    }

    // A batch that writes a new record with an asset, overwrites "kept" with a
    // new asset, and deletes "doomed", plus whatever the case adds.
    ModifyRecordsOperation Batch(std::vector<RecordPtr> more, std::vector<RecordID> moreDeletes) {
        auto fresh = NewRecord("Photo", "fresh");
        fresh->Set("file", Asset(WriteFile("fresh.jpg", "fresh")));
        // A new object under a stored name, not the fetched record, so the save has to overwrite
        // what is there.
        auto kept = NewRecord("Photo", "kept");
        kept->Set("caption", "after");
        kept->Set("file", Asset(WriteFile("kept2.jpg", "kept-after")));
        ModifyRecordsOperation operation;
        operation.RecordsToSave = {fresh, kept};
        // The additions go after "fresh" and "kept", so a failure among them comes when there are
        // already earlier writes in the list to undo.
        operation.RecordsToSave.insert(operation.RecordsToSave.end(), more.begin(), more.end());
        operation.RecordIDsToDelete = {Id("doomed")};
        operation.RecordIDsToDelete.insert(operation.RecordIDsToDelete.end(), moreDeletes.begin(),
                                           moreDeletes.end());
        operation.SavePolicy = RecordSavePolicy::AllKeys;
        return operation;
    }

    // What the completion callback handed over, plus how often it was called, so that a missing or
    // repeated report shows up.
    struct Completion {
        int calls = 0;
        std::vector<RecordPtr> saved;
        std::vector<RecordID> deleted;
        std::optional<CloudError> error;
    };

    // The callback writes to a local variable by reference and the result is read right after Add,
    // so this relies on the operation completing before Add returns.
    Completion Run(ModifyRecordsOperation operation) {
        Completion completion;
        operation.ModifyRecordsCompleted = [&](std::vector<RecordPtr> saved, std::vector<RecordID> deleted,
                                               std::optional<CloudError> error) {
            ++completion.calls;
            completion.saved = std::move(saved);
            completion.deleted = std::move(deleted);
            completion.error = std::move(error);
        };
        Db().Add(std::move(operation));
        return completion;
    }

    std::filesystem::path keptCopy_;
};

CLOUD_STORES(ModifyRecords);

TEST_P(ModifyRecords, SavesAndDeletesEverythingOfTheBatch) {
    Completion done = Run(Batch({}, {}));

    ASSERT_EQ(done.calls, 1);
    EXPECT_FALSE(done.error);
    ASSERT_EQ(done.saved.size(), 2u);
    // Saved records are reported in the order they were put into the batch.
    EXPECT_EQ(done.saved[0]->Id(), Id("fresh"));
    EXPECT_EQ(done.saved[1]->Id(), Id("kept"));
    EXPECT_EQ(ReadFile(done.saved[1]->GetIf<Asset>("file")->FileURL()), "kept-after");
    EXPECT_EQ(done.deleted, (std::vector<RecordID>{Id("doomed")}));

    EXPECT_TRUE(Exists("fresh"));
    EXPECT_FALSE(Exists("doomed"));
    RecordPtr kept = Fetch(Db(), Id("kept")).record;
    EXPECT_EQ(*kept->GetIf<std::string>("caption"), "after");
    // Overwriting the asset drops the earlier stored copy, which leaves two files: one for "fresh"
    // and one for the new "kept".
    EXPECT_FALSE(std::filesystem::exists(keptCopy_));
    EXPECT_EQ(StoredAssetCount(), 2u);
}

// One failing part of the batch, after other parts were written, leaves the
// database exactly as it was.
TEST_P(ModifyRecords, OneFailureUndoesTheWholeBatch) {
    struct Case {
        const char* name;
        // Adds the failing part to the saves or the deletes, and arms a fault where the case needs
        // one.
        std::function<void(std::vector<RecordPtr>&, std::vector<RecordID>&)> arrange;
        int code;
    };
    const Case cases[] = {
        {"injected failure of one record",
         [this](std::vector<RecordPtr>& saves, std::vector<RecordID>&) {
             Db().InjectRecordError("bad", 15);
             saves.push_back(NewRecord("Photo", "bad"));
         },
         15},
        {"asset file missing",
         [this](std::vector<RecordPtr>& saves, std::vector<RecordID>&) {
             auto record = NewRecord("Photo", "bad");
             // The path is never written, so the asset has no file to copy from.
             record->Set("file", Asset(CloudFolder() / "missing.jpg"));
             saves.push_back(record);
         },
         ErrorCode::AssetFileNotFound},
        {"record in a missing zone",
         [](std::vector<RecordPtr>& saves, std::vector<RecordID>&) {
             saves.push_back(std::make_shared<Record>("Photo", RecordID{"bad", RecordZoneID{"Nowhere"}}));
         },
         ErrorCode::ZoneNotFound},
        {"delete of a missing record",
         [this](std::vector<RecordPtr>&, std::vector<RecordID>& deletes) {
             // The saves of this case are all valid; the failure comes from the list of deletes,
             // where "doomed" stands before this one.
             deletes.push_back(Id("never-saved"));
         },
         ErrorCode::UnknownItem},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the cases with a bad save the order becomes fresh, kept, before-bad, bad, after-bad,
        // so there are good records on both sides of the failure.
        std::vector<RecordPtr> saves{NewRecord("Photo", "before-bad")};
        std::vector<RecordID> deletes;
        c.arrange(saves, deletes);
        saves.push_back(NewRecord("Photo", "after-bad"));

        Completion done = Run(Batch(saves, deletes));

        ASSERT_EQ(done.calls, 1);
        ASSERT_TRUE(done.error);
        EXPECT_EQ(done.error->Code(), c.code);
        // Nothing is reported as saved or deleted, not even the parts that were fine on their own.
        EXPECT_TRUE(done.saved.empty());
        EXPECT_TRUE(done.deleted.empty());
        for (const char* absent : {"fresh", "before-bad", "bad", "after-bad"}) EXPECT_FALSE(Exists(absent)) << absent;
        EXPECT_TRUE(Exists("doomed"));
        RecordPtr kept = Fetch(Db(), Id("kept")).record;
        EXPECT_EQ(*kept->GetIf<std::string>("caption"), "before");
        // The same path as before the batch, so the old copy was neither replaced nor moved.
        EXPECT_EQ(kept->GetIf<Asset>("file")->FileURL(), keptCopy_);
        EXPECT_EQ(ReadFile(keptCopy_), "kept-before");
        EXPECT_EQ(StoredAssetCount(), 1u) << "copies made for the failed batch are removed";
        // Otherwise the fault on "bad" would outlive the first case and could give the later ones
        // code 15 in place of their own.
        Db().ClearFaults();
    }
}

TEST_P(ModifyRecords, EmptyBatchSucceedsAndNullRecordIsRefused) {
    Completion done = Run(ModifyRecordsOperation{});
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(done.error);

    ModifyRecordsOperation withNull;
    // The valid record stands before the null one, so storing records while still checking the
    // list would leave "p1" behind.
    withNull.RecordsToSave = {NewRecord("Photo", "p1"), nullptr};
    // A null record is an error of the caller: it is thrown out of Add and not passed to the
    // completion callback.
    EXPECT_THROW(Db().Add(std::move(withNull)), platform::core::ArgumentNullException);
    EXPECT_FALSE(Exists("p1"));
}

} // namespace
} // namespace cloudtest
