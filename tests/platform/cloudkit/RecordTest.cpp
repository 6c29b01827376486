/*
 * Checks what happens to single records as they are saved, fetched, overwritten and deleted. Most
 * tests save through the shared helpers, fetch the record again and compare values, error codes
 * and the number of asset files the database holds. Asset files get special attention because the
 * database keeps copies of its own, which have to appear, be replaced and vanish together with
 * their record. The last test builds a small graph of references and checks which records a delete
 * takes along.
 */
#include "CloudTestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "platform/core/DateTime.h"
#include "platform/core/Errors.h"

namespace cloudtest {
namespace {

using platform::core::DateTime;
using platform::core::DateTimeKind;

class Records : public CloudTest {};

CLOUD_STORES(Records);

TEST_P(Records, EveryValueKindRoundTrips) {
    const DateTime stamp(2024, 2, 29, 23, 59, 58, DateTimeKind::Utc);
    const DateTime exactStamp = stamp.AddTicks(1234567); // below a millisecond
    // Neither target is ever saved here, so a reference to a record that does not exist has to be
    // accepted and kept.
    const Reference owner{Id("vehicle-1"), ReferenceAction::DeleteSelf};
    const Reference shop{Id("shop-1"), ReferenceAction::None};
    // The length is given because the content holds a zero byte, at which a string made from the
    // bare literal would end. The eleven bytes are four, the zero and six more.
    auto source = WriteFile("receipt.pdf", std::string("%PDF\0binary", 11));

    auto record = NewRecord("Expense", "e1");
    record->Set("note", "Oil change, 5W-30");
    record->Set("empty", "");
    record->Set("amount", std::int64_t{-9'007'199'254'740'993}); // not exact as a double
    // Set as an int and read back below as a 64-bit integer.
    record->Set("flag", 1);
    record->Set("date", exactStamp);
    record->Set("file", Asset(source));
    record->Set("vehicle", owner);
    record->Set("shop", shop);
    record->Set("dropped", "set, then removed");
    // Setting no value removes the key, so "dropped" must not come back as an empty entry.
    record->Set("dropped", std::nullopt);

    // The callback sets these locals by reference. The flag shows that it ran at all, and that it
    // ran before SaveRecord returned.
    bool completed = false;
    RecordPtr saved;
    Db().SaveRecord(record, [&](RecordPtr result, std::optional<CloudError> error) {
        completed = true;
        EXPECT_FALSE(error);
        saved = std::move(result);
    });
    ASSERT_TRUE(completed) << "the callback form completes before it returns";
    ASSERT_TRUE(saved);

    Reported fetched = Fetch(Db(), Id("e1"));
    ASSERT_TRUE(fetched.record) << fetched.error->LocalizedDescription();
    // The record handed to the callback and the one fetched afterwards must both show the stored
    // state, so they go through the same checks.
    for (const RecordPtr& read : {saved, fetched.record}) {
        EXPECT_EQ(read->RecordType(), "Expense");
        EXPECT_EQ(read->Id(), Id("e1"));
        EXPECT_EQ(*read->GetIf<std::string>("note"), "Oil change, 5W-30");
        ASSERT_TRUE(read->GetIf<std::string>("empty"));
        EXPECT_EQ(*read->GetIf<std::string>("empty"), "");
        EXPECT_EQ(*read->GetIf<std::int64_t>("amount"), -9'007'199'254'740'993);
        EXPECT_EQ(*read->GetIf<std::int64_t>("flag"), 1);
        EXPECT_EQ(read->GetIf<DateTime>("date")->Ticks(), exactStamp.Ticks());
        EXPECT_EQ(read->GetIf<DateTime>("date")->Kind(), DateTimeKind::Utc);
        EXPECT_EQ(*read->GetIf<Reference>("vehicle"), owner);
        EXPECT_EQ(*read->GetIf<Reference>("shop"), shop);
        EXPECT_EQ(read->Get("dropped"), nullptr);
        EXPECT_EQ(read->Get("never-set"), nullptr);
        EXPECT_EQ(read->GetIf<std::string>("amount"), nullptr) << "a value of another kind is not converted";
        // note, empty, amount, flag, date, file, vehicle and shop; the removed key does not count.
        EXPECT_EQ(read->AllValues().size(), 8u);

        // The asset reads as the database's own copy of the file.
        const auto& stored = read->GetIf<Asset>("file")->FileURL();
        EXPECT_NE(stored, source);
        EXPECT_EQ(stored.parent_path(), AssetFolder());
        EXPECT_EQ(ReadFile(stored), ReadFile(source));
    }
    // Both name the same stored copy; fetching does not make another one.
    EXPECT_EQ(*fetched.record->GetIf<Asset>("file"), *saved->GetIf<Asset>("file"));

    // The copy is independent of the local file.
    std::filesystem::remove(source);
    EXPECT_TRUE(std::filesystem::exists(fetched.record->GetIf<Asset>("file")->FileURL()));
}

TEST_P(Records, LocalDatesAreStoredAsTheSamePointInTime) {
    // Berlin is two hours ahead of UTC in July.
    std::optional<std::string> savedZone;
    // Copied into a string, because the pointer from getenv may no longer be valid once the
    // variable is changed.
    if (const char* tz = std::getenv("TZ")) savedZone = tz;
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();

    auto record = NewRecord("Expense", "e1");
    record->Set("local", DateTime(2023, 7, 1, 12, 0, 0, DateTimeKind::Local));
    record->Set("unspecified", DateTime(2023, 7, 1, 12, 0, 0, DateTimeKind::Unspecified));
    // Nothing is asserted until the time zone is restored. An ASSERT that failed here would leave
    // the test early and the changed zone would affect later tests.
    Reported saved = Save(Db(), record);
    RecordPtr fetched = Fetch(Db(), Id("e1")).record;

    if (savedZone) ::setenv("TZ", savedZone->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();

    ASSERT_EQ(saved.Code(), 0);
    // Noon local time at two hours ahead of UTC is 10:00 UTC.
    EXPECT_EQ(*fetched->GetIf<DateTime>("local"), DateTime(2023, 7, 1, 10, 0, 0));
    EXPECT_EQ(*fetched->GetIf<DateTime>("unspecified"), DateTime(2023, 7, 1, 12, 0, 0)) << "taken as UTC";
}

TEST_P(Records, SavingAgainReplacesEveryKeyAndTheOldAssetCopy) {
    auto first = NewRecord("Photo", "p1");
    first->Set("caption", "old");
    first->Set("rating", 3);
    first->Set("file", Asset(WriteFile("a.jpg", "first")));
    ASSERT_EQ(Save(Db(), first).Code(), 0);
    // Takes a copy of the path, since the fetched record it comes from is gone at the end of the
    // statement.
    auto oldCopy = Fetch(Db(), Id("p1")).record->GetIf<Asset>("file")->FileURL();

    // A fresh record object under the same name, as a re-upload sends it.
    auto second = NewRecord("Photo", "p1");
    second->Set("caption", "new");
    second->Set("file", Asset(WriteFile("b.jpg", "second")));
    ASSERT_EQ(Save(Db(), second).Code(), 0);

    RecordPtr read = Fetch(Db(), Id("p1")).record;
    EXPECT_EQ(*read->GetIf<std::string>("caption"), "new");
    // The second record never mentions "rating". A save replaces the whole record and does not
    // merge keys, so the old value is gone.
    EXPECT_EQ(read->Get("rating"), nullptr);
    EXPECT_EQ(ReadFile(read->GetIf<Asset>("file")->FileURL()), "second");
    EXPECT_FALSE(std::filesystem::exists(oldCopy));
    EXPECT_EQ(StoredAssetCount(), 1u);

    // A fetched record saved back with its own stored asset keeps the file.
    read->Set("caption", std::nullopt);
    // The asset being saved is the database's own copy. Removing the old copy without noticing
    // that it is also the new one would lose the file.
    ASSERT_EQ(Save(Db(), read).Code(), 0);
    RecordPtr again = Fetch(Db(), Id("p1")).record;
    EXPECT_EQ(again->Get("caption"), nullptr);
    EXPECT_EQ(ReadFile(again->GetIf<Asset>("file")->FileURL()), "second");
    EXPECT_EQ(StoredAssetCount(), 1u);
}

TEST_P(Records, MissingRecordIsUnknownItem) {
    // Saved and then deleted, so the test covers a name that once existed as well as one that
    // never did.
    ASSERT_EQ(Save(Db(), NewRecord("Vehicle", "gone")).Code(), 0);
    ASSERT_EQ(Delete(Db(), Id("gone")), 0);

    struct Case {
        const char* name;
        // Brings the callback and the awaited forms to one shape that yields an error code.
        std::function<int(Database&, const RecordID&)> call;
    };
    const Case cases[] = {
        {"fetch", [](Database& db, const RecordID& id) { return Fetch(db, id).Code(); }},
        {"fetch awaited", [](Database& db, const RecordID& id) { return CodeOf(db.FetchRecordAsync(id)); }},
        {"delete", [](Database& db, const RecordID& id) { return Delete(db, id); }},
        {"delete awaited", [](Database& db, const RecordID& id) { return CodeOf(db.DeleteRecordAsync(id)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(Db(), Id("gone")), ErrorCode::UnknownItem);
        EXPECT_EQ(c.call(Db(), Id("never")), ErrorCode::UnknownItem);
        // For fetch and delete an empty name is just a name that is not found; saving under one is
        // refused as an invalid argument.
        EXPECT_EQ(c.call(Db(), Id("")), ErrorCode::UnknownItem);
    }
}

TEST_P(Records, RejectedSaveStoresNothing) {
    auto existing = NewRecord("Vehicle", "taken");
    existing->Set("make", "Volvo");
    ASSERT_EQ(Save(Db(), existing).Code(), 0);

    struct Case {
        const char* name;
        RecordPtr record;
        int code;
    };
    auto withMissingFile = NewRecord("Photo", "p1");
    withMissingFile->Set("file", Asset(CloudFolder() / "no-such-file.jpg"));
    // Built directly, because the record has to lie in a zone other than that of the fixture.
    auto inMissingZone = std::make_shared<Record>("Photo", RecordID{"p1", RecordZoneID{"Nowhere"}});
    // Uses the name of the stored vehicle with another type. Its own "make" value would show if
    // the save got through.
    auto otherType = NewRecord("Shop", "taken");
    otherType->Set("make", "overwritten");
    const Case cases[] = {
        {"asset file missing", withMissingFile, ErrorCode::AssetFileNotFound},
        {"zone missing", inMissingZone, ErrorCode::ZoneNotFound},
        {"empty record name", NewRecord("Photo", ""), ErrorCode::InvalidArguments},
        {"empty record type", NewRecord("", "p1"), ErrorCode::InvalidArguments},
        {"name taken by another type", otherType, ErrorCode::InvalidArguments},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reported reported = Save(Db(), c.record);
        EXPECT_EQ(reported.Code(), c.code);
        EXPECT_EQ(reported.record, nullptr);
        // The awaited form must report the same code as the callback form, and the first attempt
        // must not have changed the outcome of the second.
        EXPECT_EQ(CodeOf(Db().SaveRecordAsync(c.record)), c.code);
    }
    // Three of the rejected records would have been stored under this name in the fixture's zone
    // if their save had wrongly gone through partly.
    EXPECT_FALSE(Exists("p1"));
    RecordPtr kept = Fetch(Db(), Id("taken")).record;
    EXPECT_EQ(kept->RecordType(), "Vehicle");
    EXPECT_EQ(*kept->GetIf<std::string>("make"), "Volvo");
    EXPECT_EQ(StoredAssetCount(), 0u);
    // A null record is thrown back at the caller at once, here with no callback to report to.
    EXPECT_THROW(Db().SaveRecord(nullptr, {}), platform::core::ArgumentNullException);
}

TEST_P(Records, DeleteRemovesTheRecordAndItsAssetCopy) {
    auto photo = NewRecord("Photo", "p1");
    photo->Set("file", Asset(WriteFile("p1.jpg", "jpeg")));
    ASSERT_EQ(Save(Db(), photo).Code(), 0);
    ASSERT_EQ(StoredAssetCount(), 1u);

    // The awaited delete returns the ID of the record it removed.
    EXPECT_EQ(Await(Db().DeleteRecordAsync(Id("p1"))), Id("p1"));
    EXPECT_FALSE(Exists("p1"));
    EXPECT_EQ(StoredAssetCount(), 0u);
}

TEST_P(Records, DeletingATargetDeletesWhatRefersToItWithDeleteSelf) {
    // Makes a record whose "target" key refers to the named record with the given action.
    auto refer = [&](const std::string& name, const std::string& target, ReferenceAction action) {
        auto record = NewRecord("Media", name);
        record->Set("target", Reference{Id(target), action});
        return record;
    };
    auto media = refer("media", "vehicle", ReferenceAction::DeleteSelf);
    media->Set("file", Asset(WriteFile("m.jpg", "jpeg")));
    // Within the batch "cycle-a" refers to "cycle-b", which comes after it, so a reference may
    // point to a record that is saved later.
    ASSERT_EQ(SaveAll(Db(), {NewRecord("Vehicle", "vehicle"), NewRecord("Vehicle", "other-vehicle"), media,
                             refer("of-media", "media", ReferenceAction::DeleteSelf),
                             refer("cycle-a", "cycle-b", ReferenceAction::DeleteSelf),
                             refer("cycle-b", "cycle-a", ReferenceAction::DeleteSelf),
                             refer("plain-link", "vehicle", ReferenceAction::None),
                             refer("of-other", "other-vehicle", ReferenceAction::DeleteSelf)}),
              0);
    // cycle-a refers to vehicle too, closing the chain into the cycle.
    auto cycleA = Fetch(Db(), Id("cycle-a")).record;
    // Added beside the existing "target", so the record now has two references with DeleteSelf.
    // One deleted target is enough to take it along.
    cycleA->Set("owner", Reference{Id("vehicle"), ReferenceAction::DeleteSelf});
    ASSERT_EQ(Save(Db(), cycleA).Code(), 0);
    // A reference saved again without DeleteSelf no longer takes its record along.
    ASSERT_EQ(Save(Db(), refer("was-owned", "vehicle", ReferenceAction::DeleteSelf)).Code(), 0);
    auto unowned = Fetch(Db(), Id("was-owned")).record;
    unowned->Set("target", Reference{Id("vehicle"), ReferenceAction::None});
    ASSERT_EQ(Save(Db(), unowned).Code(), 0);

    // The delete runs from vehicle to media and on to of-media, and from vehicle to cycle-a and
    // cycle-b. The latter refers back to cycle-a, so following the references must end although
    // they form a ring.
    ASSERT_EQ(Delete(Db(), Id("vehicle")), 0);

    for (const char* gone : {"vehicle", "media", "of-media", "cycle-a", "cycle-b"}) {
        EXPECT_FALSE(Exists(gone)) << gone;
    }
    // "plain-link" and "was-owned" refer to the vehicle without DeleteSelf, "of-other" belongs to
    // a vehicle that stays, and "other-vehicle" refers to nothing.
    for (const char* kept : {"other-vehicle", "plain-link", "of-other", "was-owned"}) {
        EXPECT_TRUE(Exists(kept)) << kept;
    }
    // The one stored asset belonged to "media", so records deleted through a reference lose their
    // files as well.
    EXPECT_EQ(StoredAssetCount(), 0u);
}

} // namespace
} // namespace cloudtest
