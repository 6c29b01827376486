/*
 * Checks that queries return the records of one type in one zone, page by page and in name order.
 * A helper saves numbered records whose names sort in the order they were made, so the expected
 * result is simply the list it returns. The tests follow the cursor of each page to the next and
 * vary the page size, the stored records and the zone in between. They cover full and empty
 * results, changes between two pages, and queries whose zone is absent or was never given.
 */
#include "CloudTestSupport.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Errors.h"

namespace cloudtest {
namespace {

class Queries : public CloudTest {
protected:
    // Names that sort in creation order.
    static std::string NameOf(int index) {
        char name[16];
        // The zeros keep text order equal to number order: "r0002" sorts before "r0010", while
        // "r10" would sort before "r2".
        std::snprintf(name, sizeof name, "r%04d", index);
        return name;
    }

    // Saves the records in one batch and returns their names in sorted order, for example
    // "Expenser0000", "Expenser0001".
    std::vector<std::string> SaveMany(const std::string& type, int count, const RecordZoneID& zone) {
        std::vector<RecordPtr> records;
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(type + NameOf(i));
            records.push_back(std::make_shared<Record>(type, RecordID{names.back(), zone}));
            records.back()->Set("index", i);
        }
        // EXPECT and not ASSERT, because the ASSERT macros of GoogleTest return without a value
        // and so need a void function.
        EXPECT_EQ(SaveAll(Db(), std::move(records)), 0);
        return names;
    }
};

CLOUD_STORES(Queries);

TEST_P(Queries, CursorsLeadThroughEveryPage) {
    struct Case {
        int records;
        std::size_t pageSize;
        // Expected number of records on each page. No match still gives one page, of size 0.
        std::vector<std::size_t> pages;
    };
    const Case cases[] = {
        {250, 100, {100, 100, 50}},
        {200, 100, {100, 100}}, // no empty page after a full last one
        {7, 3, {3, 3, 1}},
        {1, 1, {1}},
        {0, 100, {0}},
    };
    RecordZoneID archive = MakeZone(Db(), "Archive");
    SaveMany("Expense", 5, archive); // the same type in another zone

    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records at " + std::to_string(c.pageSize));
        // The record counts of the cases all differ, so each case gets a zone of its own and sees
        // no records of the others.
        RecordZoneID zone = MakeZone(Db(), "Pages" + std::to_string(c.records));
        SaveMany("Vehicle", 3, zone); // another type in the same zone
        std::vector<std::string> expected = SaveMany("Expense", c.records, zone);
        Db().SetPageSize(c.pageSize);

        AllPages all = QueryAll(Db(), "Expense", zone);
        EXPECT_FALSE(all.error);
        EXPECT_EQ(all.sizes, c.pages);
        EXPECT_EQ(all.names, expected) << "every record once, in name order";
    }
}

TEST_P(Queries, PageSizeIsOneHundredUnlessSet) {
    EXPECT_EQ(Db().PageSize(), 100u);
    EXPECT_THROW(Db().SetPageSize(0), platform::core::ArgumentOutOfRangeException);
    // The refused size leaves the earlier setting in place.
    EXPECT_EQ(Db().PageSize(), 100u);
}

// Records with no value, several and one, on pages that split between them:
// each comes with exactly its own values.
TEST_P(Queries, RecordsFetchedCarryTheirValues) {
    std::vector<RecordPtr> saved;
    for (const char* name : {"a", "b", "c", "d"}) saved.push_back(std::make_shared<Record>("Expense", RecordID{name, Zone()}));
    saved[1]->Set("text", std::string("twelve"));
    saved[1]->Set("number", std::int64_t{12});
    saved[1]->Set("date", platform::core::DateTime(2025, 6, 1, 10, 0, 0, platform::core::DateTimeKind::Utc));
    saved[1]->Set("owner", Reference{RecordID{"a", Zone()}, ReferenceAction::DeleteSelf});
    saved[2]->Set("number", std::int64_t{3});
    // An empty text has to come back as a value, unlike the missing keys of record "a".
    saved[3]->Set("text", std::string());
    ASSERT_EQ(SaveAll(Db(), saved), 0);
    // Four records at three a page: "a", "b" and "c" come first, then "d" alone.
    Db().SetPageSize(3);

    std::vector<RecordPtr> fetched;
    std::optional<QueryCursor> cursor;
    do {
        // The first page starts from the query, the later ones from the cursor of the page before.
        // The loop ends when a page completes without a cursor.
        QueryOperation operation = cursor ? QueryOperation(*cursor) : QueryOperation(Query{"Expense"});
        operation.ZoneID = Zone();
        operation.RecordFetched = [&](RecordPtr record) { fetched.push_back(std::move(record)); };
        operation.QueryCompleted = [&](std::optional<QueryCursor> next, std::optional<CloudError>) { cursor = next; };
        Db().Add(std::move(operation));
    } while (cursor);

    ASSERT_EQ(fetched.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(saved[i]->Id().RecordName);
        EXPECT_EQ(fetched[i]->Id(), saved[i]->Id());
        EXPECT_EQ(fetched[i]->RecordType(), "Expense");
        EXPECT_TRUE(fetched[i]->RecordChangeTag());
        EXPECT_EQ(fetched[i]->AllValues(), saved[i]->AllValues());
    }
}

TEST_P(Queries, CursorGoesOnAfterItsLastRecordWhenRecordsChangeBetweenPages) {
    std::vector<std::string> names = SaveMany("Expense", 6, Zone());
    Db().SetPageSize(2);
    PageResult first = FirstPage(Db(), "Expense", Zone());
    ASSERT_EQ(first.names, (std::vector<std::string>{names[0], names[1]}));

    // Between the pages: a record of the first page goes, one is added after it.
    ASSERT_EQ(Delete(Db(), Id(names[0])), 0);
    // The new name sorts directly after the last record of the first page and before names[2].
    ASSERT_EQ(Save(Db(), NewRecord("Expense", names[1] + "b")).Code(), 0);

    PageResult second = RunPage(Db(), QueryOperation(*first.cursor));
    // A cursor that counted two records from the start would now begin at names[2] and miss the
    // added one. Going on after the name names[1] finds it.
    EXPECT_EQ(second.names, (std::vector<std::string>{names[1] + "b", names[2]}));
}

TEST_P(Queries, QueryNeedsAnExistingZone) {
    SaveMany("Expense", 3, Zone());
    PageResult missing = FirstPage(Db(), "Expense", RecordZoneID{"Nowhere"});
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->Code(), ErrorCode::ZoneNotFound);

    // The type is given but no zone, which is a different error from naming a zone that does not
    // exist.
    PageResult noZone = RunPage(Db(), QueryOperation(Query{"Expense"}));
    ASSERT_TRUE(noZone.error);
    EXPECT_EQ(noZone.error->Code(), ErrorCode::InvalidArguments);

    // A cursor whose zone went away between pages.
    Db().SetPageSize(1);
    // With one record a page, two of the three remain, so there is a cursor to continue from.
    PageResult first = FirstPage(Db(), "Expense", Zone());
    ASSERT_TRUE(first.cursor);
    Await(Db().DeleteRecordZoneAsync(Zone()));
    PageResult after = RunPage(Db(), QueryOperation(*first.cursor));
    ASSERT_TRUE(after.error);
    EXPECT_EQ(after.error->Code(), ErrorCode::ZoneNotFound);

    // A failed query still completes exactly once, with no records and no cursor to go on with.
    for (const PageResult* page : {&missing, &noZone, &after}) {
        EXPECT_TRUE(page->names.empty());
        EXPECT_FALSE(page->cursor);
        EXPECT_EQ(page->completions, 1);
    }
}

} // namespace
} // namespace cloudtest
