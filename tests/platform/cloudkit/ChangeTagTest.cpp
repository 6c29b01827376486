#include "CloudTestSupport.h"

#include <algorithm>
#include <thread>

namespace cloudtest {
namespace {

class ChangeTags : public CloudTest {
protected:
    std::optional<std::string> Text(const std::string& name, const std::string& key) {
        RecordPtr record = Fetch(Db(), Id(name)).record;
        const auto* text = record ? record->GetIf<std::string>(key) : nullptr;
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }
};

CLOUD_STORES(ChangeTags);

TEST_P(ChangeTags, EachSaveGivesANewTagThatTheNextSaveMustCarry) {
    auto made = NewRecord("Shop", "s1");
    made->Set("name", "first");
    RecordPtr saved = Save(Db(), made).record;
    ASSERT_TRUE(saved);
    ASSERT_TRUE(saved->RecordChangeTag());
    RecordPtr read = Fetch(Db(), Id("s1")).record;
    EXPECT_EQ(read->RecordChangeTag(), saved->RecordChangeTag());

    // Two writers read the same version; the first save wins.
    RecordPtr other = Fetch(Db(), Id("s1")).record;
    read->Set("name", "second");
    RecordPtr resaved = Save(Db(), read).record;
    ASSERT_TRUE(resaved);
    EXPECT_NE(resaved->RecordChangeTag(), saved->RecordChangeTag());
    other->Set("name", "stale");
    EXPECT_EQ(Save(Db(), other).Code(), ErrorCode::ServerRecordChanged);
    EXPECT_EQ(SaveAll(Db(), {NewRecord("Shop", "s2"), other}), ErrorCode::ServerRecordChanged);
    EXPECT_EQ(Text("s1", "name"), "second");
    EXPECT_FALSE(Exists("s2")) << "the batch with the stale record is undone whole";

    // A record made anew carries no tag and replaces what is stored; one
    // whose stored record was deleted since is saved anew.
    auto fresh = NewRecord("Shop", "s1");
    fresh->Set("name", "made anew");
    EXPECT_EQ(Save(Db(), fresh).Code(), 0);
    EXPECT_EQ(Text("s1", "name"), "made anew");
    RecordPtr beforeDelete = Fetch(Db(), Id("s1")).record;
    ASSERT_EQ(Delete(Db(), Id("s1")), 0);
    beforeDelete->Set("name", "edited while deleted elsewhere");
    EXPECT_EQ(Save(Db(), beforeDelete).Code(), 0);
    EXPECT_EQ(Text("s1", "name"), "edited while deleted elsewhere");
}

// Record names sort byte by byte on both stores, whatever the server's
// locale, so that a cursor goes on where its page ended.
TEST_P(ChangeTags, QueriesListNamesInByteOrder) {
    std::vector<std::string> names = {"b", "B", "a", "_", "\xc3\xa9t\xc3\xa9", "A1", "a0", "a-b", "ab", "Z"};
    std::vector<RecordPtr> records;
    for (const auto& name : names) records.push_back(NewRecord("Shop", name));
    ASSERT_EQ(SaveAll(Db(), records), 0);
    std::sort(names.begin(), names.end());
    Db().SetPageSize(3);
    EXPECT_EQ(QueryAll(Db(), "Shop", Zone()).names, names);
}

// Writers on two machines (on SQLite, two programs on one) at the same time:
// each increments a counter by reading it and saving it back, trying again
// on a conflict. No increment may be lost.
TEST_P(ChangeTags, ConcurrentReadModifyWritesLoseNothing) {
    auto counter = NewRecord("Counter", "c");
    counter->Set("value", std::int64_t{0});
    ASSERT_EQ(Save(Db(), counter).Code(), 0);
    auto other = OtherMachine();

    constexpr int Increments = 15;
    std::atomic<int> conflicts{0};
    auto writer = [&](Database& database) {
        for (int done = 0; done < Increments;) {
            RecordPtr read = Fetch(database, Id("c")).record;
            if (!read) continue;
            read->Set("value", *read->GetIf<std::int64_t>("value") + 1);
            const int code = Save(database, read).Code();
            if (code == 0) {
                ++done;
            } else {
                EXPECT_EQ(code, ErrorCode::ServerRecordChanged);
                ++conflicts;
            }
        }
    };
    std::thread first(writer, std::ref(Db()));
    std::thread second(writer, std::ref(*other->PrivateCloudDatabase()));
    first.join();
    second.join();
    EXPECT_EQ(*Fetch(Db(), Id("c")).record->GetIf<std::int64_t>("value"), 2 * Increments)
        << conflicts << " conflicts";
}

// Two machines save batches over the same records while a third reads them:
// every read sees one batch whole, and the last batch is what stays.
TEST_P(ChangeTags, ConcurrentBatchesStayWhole) {
    constexpr int Size = 8;
    constexpr int Rounds = 10;
    auto batch = [&](const std::string& marker) {
        std::vector<RecordPtr> records;
        for (int i = 0; i < Size; ++i) {
            records.push_back(NewRecord("Part", "p" + std::to_string(i)));
            records.back()->Set("batch", marker);
        }
        return records;
    };
    ASSERT_EQ(SaveAll(Db(), batch("start")), 0);
    auto second = OtherMachine();
    auto reader = OtherMachine();

    std::atomic<bool> writing{true};
    auto writer = [&](Database& database, const std::string& who) {
        for (int round = 0; round < Rounds; ++round) EXPECT_EQ(SaveAll(database, batch(who)), 0);
    };
    std::thread a(writer, std::ref(Db()), "a");
    std::thread b(writer, std::ref(*second->PrivateCloudDatabase()), "b");
    std::thread read([&] {
        Database& database = *reader->PrivateCloudDatabase();
        while (writing) {
            std::set<std::string> markers;
            QueryOperation operation(Query{"Part"});
            operation.ZoneID = Zone();
            std::size_t seen = 0;
            operation.RecordFetched = [&](RecordPtr record) {
                ++seen;
                markers.insert(*record->GetIf<std::string>("batch"));
            };
            database.Add(std::move(operation));
            EXPECT_EQ(seen, std::size_t{Size});
            EXPECT_EQ(markers.size(), 1u) << "a read saw two batches at once";
        }
    });
    a.join();
    b.join();
    writing = false;
    read.join();

    std::set<std::string> markers;
    for (int i = 0; i < Size; ++i) {
        markers.insert(*Fetch(Db(), Id("p" + std::to_string(i))).record->GetIf<std::string>("batch"));
    }
    EXPECT_EQ(markers.size(), 1u);
}

} // namespace
} // namespace cloudtest
