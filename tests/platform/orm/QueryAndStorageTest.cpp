// Stored forms, predicates, ordering and includes of the mapping layer.
#include "OrmSchema.h"

#include "platform/core/Errors.h"
#include "platform/orm/ColumnRead.h"
#include "platform/orm/Expr.h"

#include <algorithm>

using namespace ormtest;
using platform::orm::Col;
using platform::orm::ComparableWith;
using platform::orm::Predicate;
using platform::orm::Value;

// Comparisons take only values of the column's own type.
static_assert(ComparableWith<Guid, Guid> && !ComparableWith<std::string, Guid>);
// C++ would convert bool and double to int silently; the concept must refuse them, so that a
// mistyped comparison fails to compile.
static_assert(ComparableWith<int, int> && !ComparableWith<bool, int> && !ComparableWith<double, int>);
static_assert(ComparableWith<Decimal, Decimal> && !ComparableWith<int, Decimal>);
static_assert(ComparableWith<const char*, std::string> && ComparableWith<std::string_view, std::string>);
// A nullable column is compared with a plain value, not with an optional. Whether it is null is
// asked with IsNull() instead.
static_assert(ComparableWith<std::string, std::optional<std::string>> &&
              !ComparableWith<std::optional<std::string>, std::optional<std::string>>);
static_assert(!ComparableWith<DateTime, std::string>);

namespace {

// Stores two owners and four items whose values are picked so that a wrong comparison gives a
// different answer. The tests open contexts of their own on the same file and use owner_ and
// other_ for the keys.
class QueryTest : public OrmTest {
protected:
    // The base SetUp must run first: it creates the folder and the schema that NewContext() needs,
    // and GoogleTest calls only this override.
    void SetUp() override {
        OrmTest::SetUp();
        auto context = NewContext();
        owner_ = NewOwner("owner");
        other_ = NewOwner("other");
        context->Set<Owner>().Add(owner_);
        context->Set<Owner>().Add(other_);
        struct Row {
            const char* title;
            std::optional<std::string> note;
            bool done;
            int count;
            DateTime when;
            const char* price;
        };
        // The values sit at edges: alpha lies one second before 2024 and beta exactly at its
        // start. As text, "10" would sort before "2.50", so an order by text shows up in the price
        // tests.
        const Row rows[] = {
            {"alpha", "Straße am Fluss", true, 1, DateTime(2023, 12, 31, 23, 59, 59), "10"},
            {"beta", std::nullopt, false, 2, DateTime(2024, 1, 1), "2.50"},
            {"gamma", "ÄRGER", true, 3, DateTime(2024, 6, 1), "-3"},
            {"delta", "note", false, 4, DateTime(2025, 1, 1), "10.5"},
        };
        for (const auto& row : rows) {
            // Only "delta" starts with d, so it alone belongs to other_; the remaining three
            // belong to owner_.
            auto item = NewItem(row.title[0] == 'd' ? *other_ : *owner_, row.title);
            item->Note = row.note;
            item->Done = row.done;
            item->Count = row.count;
            item->When = row.when;
            item->Price = Decimal::Parse(row.price);
            context->Set<Item>().Add(item);
        }
        // Two owners and four items make six written rows. A fatal failure in SetUp keeps the test
        // body from running on half the data.
        ASSERT_EQ(context->SaveChanges(), 6);
    }

    std::vector<std::string> Titles(platform::orm::Query<Item>& query) {
        std::vector<std::string> titles;
        for (const auto& item : query.ToList()) titles.push_back(item->Title);
        return titles;
    }
    // Takes a new context for each predicate, so that nothing tracked for an earlier case plays a
    // part, and sorts the titles in memory. The expected lists are therefore alphabetical and say
    // nothing of the order in which rows came.
    std::vector<std::string> Matching(const Predicate<Item>& predicate) {
        auto context = NewContext();
        auto query = context->Set<Item>().Where(predicate);
        auto titles = Titles(query);
        std::sort(titles.begin(), titles.end());
        return titles;
    }

    std::shared_ptr<Owner> owner_, other_;
};

TEST_F(QueryTest, PredicatesSelectTheRowsTheyDescribe) {
    struct Case {
        const char* what;
        Predicate<Item> predicate;
        std::vector<std::string> titles;
    };
    // Each case lists the exact titles, so a row too many fails as surely as one too few. The year
    // 2024 takes beta (1 January) and gamma (June) but neither alpha, a second too early, nor
    // delta in 2025. Decimals match by value: 2.5 finds "2.50" and 10.0 finds "10", while 9.99 is
    // less than 10 although its text sorts after it. Folding turns ß into ss, so "STRASSE" finds
    // "Straße". Beta's null note matches no text test, not even the empty start.
    const Case cases[] = {
        {"every row", Predicate<Item>(), {"alpha", "beta", "delta", "gamma"}},
        {"key", Col<&Item::OwnerId>() == other_->Id, {"delta"}},
        {"bool", Col<&Item::Done>() == true, {"alpha", "gamma"}},
        {"int range", Col<&Item::Count>() > 1 && Col<&Item::Count>() <= 3, {"beta", "gamma"}},
        {"date-time to the tick", Col<&Item::When>() >= DateTime(2024, 1, 1), {"beta", "delta", "gamma"}},
        {"year of a date-time", Col<&Item::When>().Year() == 2024, {"beta", "gamma"}},
        {"decimal by value, not text", Col<&Item::Price>() == Decimal::Parse("2.5"), {"beta"}},
        {"decimal order", Col<&Item::Price>() > Decimal::Parse("9.99"), {"alpha", "delta"}},
        {"decimals in a list", Col<&Item::Price>().In(std::vector{Decimal::Parse("10.0"), Decimal::Parse("-3")}),
         {"alpha", "gamma"}},
        {"texts in a list", Col<&Item::Title>().In(std::vector<std::string>{"beta", "omega"}), {"beta"}},
        {"an empty list", Col<&Item::Title>().In(std::vector<std::string>{}), {}},
        {"null", Col<&Item::Note>().IsNull(), {"beta"}},
        {"folded case", Col<&Item::Note>().ContainsIgnoreCase("STRASSE"), {"alpha"}},
        {"non-ASCII case", Col<&Item::Note>().StartsWithIgnoreCase("är"), {"gamma"}},
        {"ASCII text in another case", Col<&Item::Note>().ContainsIgnoreCase("OT"), {"delta"}},
        {"ASCII start in another case", Col<&Item::Note>().StartsWithIgnoreCase("NO"), {"delta"}},
        {"a start is not found inside", Col<&Item::Note>().StartsWithIgnoreCase("ot"), {}},
        {"the empty start", Col<&Item::Note>().StartsWithIgnoreCase(""), {"alpha", "delta", "gamma"}},
        {"not", !(Col<&Item::Done>() == true), {"beta", "delta"}},
        {"or inside and", (Col<&Item::Count>() == 1 || Col<&Item::Count>() == 4) && Col<&Item::Done>() == false,
         {"delta"}},
        // A value that looks like SQL stays a value.
        {"bound, not spliced", Col<&Item::Title>() == "x' OR '1'='1", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Matching(c.predicate), c.titles) << c.what;
}

TEST_F(QueryTest, OrderingFirstAndCount) {
    auto context = NewContext();
    // By value the prices run -3, 2.50, 10, 10.5. Ordered as text, "2.50" would come last.
    auto byPrice = context->Set<Item>().Query();
    byPrice.OrderBy<&Item::Price>();
    EXPECT_EQ(Titles(byPrice), (std::vector<std::string>{"gamma", "beta", "alpha", "delta"}));

    auto byDoneThenCount = context->Set<Item>().Query();
    // True sorts above false, so the done items come first, gamma (3) before alpha (1), then delta
    // (4) before beta (2). The second key only decides within equal first keys.
    byDoneThenCount.OrderByDescending<&Item::Done>().ThenByDescending<&Item::Count>();
    EXPECT_EQ(Titles(byDoneThenCount), (std::vector<std::string>{"gamma", "alpha", "delta", "beta"}));

    auto first = context->Set<Item>().Where(Col<&Item::Done>() == false);
    // Beta and delta are not done; delta's date in 2025 is the later, so descending order puts it
    // first.
    first.OrderByDescending<&Item::When>();
    EXPECT_EQ(first.FirstOrDefault()->Title, "delta");
    EXPECT_EQ(context->Set<Item>().Where(Col<&Item::Done>() == true).Count(), 2);
    EXPECT_FALSE(context->Set<Item>().Where(Col<&Item::Count>() > 9).Any());
    // A query without a match yields a null pointer here rather than an exception, so callers have
    // to test the result before using it.
    EXPECT_EQ(context->Set<Item>().Where(Col<&Item::Count>() > 9).FirstOrDefault(), nullptr);
}

// A read of some columns: only those members set, the rest at their
// defaults, the rows the predicate matches, none of them tracked.
TEST_F(QueryTest, ReadColumnsSetsOnlyTheirMembers) {
    auto context = NewContext();
    // The predicate uses OwnerId, which is not among the columns read: filtering does not depend
    // on what is fetched. It leaves beta (2) and gamma (3); delta has count 4 but belongs to the
    // other owner.
    auto rows = platform::orm::ReadColumns<&Item::Count, &Item::Price, &Item::Note>(
        *context, Col<&Item::OwnerId>() == owner_->Id && Col<&Item::Count>() >= 2);
    // The read is given no order, so the rows are sorted here before they are addressed by index.
    std::ranges::sort(rows, {}, [](const auto& item) { return item->Count; });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Count, 2);
    EXPECT_EQ(rows[0]->Price.ToString(), "2.50");
    EXPECT_EQ(rows[0]->Note, std::nullopt);
    EXPECT_EQ(rows[1]->Price.ToString(), "-3");
    EXPECT_EQ(rows[1]->Note, "ÄRGER");
    // Members that were not asked for hold the defaults of a new Item, its key included, so such a
    // record cannot be told from one that really stores empty values. Having no state in the set
    // shows that the context does not track it.
    for (const auto& item : rows) {
        EXPECT_TRUE(item->Id.IsEmpty());
        EXPECT_EQ(item->Title, "");
        EXPECT_EQ(item->When, DateTime());
        EXPECT_FALSE(item->Owner);
        EXPECT_FALSE(context->Set<Item>().StateOf(*item).has_value());
    }
    EXPECT_EQ((platform::orm::ReadColumns<&Item::Title>(*context, Predicate<Item>()).size()), 4u);
}

TEST_F(QueryTest, IncludesLoadReferencesAndCollections) {
    auto context = NewContext();
    auto items = context->Set<Item>().Query();
    // Ordered by count the rows are alpha, beta, gamma, delta, so the first two share an owner and
    // the last has the other one.
    items.Include<&Item::Owner>().OrderBy<&Item::Count>();
    const auto rows = items.ToList();
    ASSERT_EQ(rows.size(), 4u);
    // One principal record per key, the tracked one.
    EXPECT_EQ(rows[0]->Owner, rows[1]->Owner);
    // Comparing shared pointers compares identity: the include and Find must give the very same
    // object, not two equal ones.
    EXPECT_EQ(rows[0]->Owner, context->Set<Owner>().Find(owner_->Id));
    EXPECT_EQ(rows[3]->Owner->Name, "other");

    auto owners = context->Set<Owner>().Query();
    // "other" sorts before "owner", so loaded[1] is the owner of alpha, beta and gamma.
    owners.Include<&Owner::Items>().OrderBy<&Owner::Name>();
    const auto loaded = owners.ToList();
    ASSERT_EQ(loaded.size(), 2u);
    ASSERT_TRUE(loaded[1]->Items);
    EXPECT_EQ(loaded[1]->Items->size(), 3u);

    // Not included: null, which differs from an empty collection.
    auto bare = NewContext();
    auto plain = bare->Set<Owner>().Query();
    plain.AsNoTracking();
    EXPECT_FALSE(plain.FirstOrDefault()->Items);
    auto empty = NewOwner("empty");
    bare->Set<Owner>().Add(empty);
    bare->SaveChanges();
    // Reads through another context, because the one that saved the owner already tracks that
    // object, whose Items was never set.
    auto reading = NewContext();
    auto withItems = reading->Set<Owner>().Where(Col<&Owner::Name>() == "empty");
    withItems.Include<&Owner::Items>();
    const auto none = withItems.ToList();
    ASSERT_TRUE(none.at(0)->Items);
    EXPECT_TRUE(none[0]->Items->empty());
}

// Takes one item through three checks: written in one context and read in another, then its raw
// column values compared, then its blob emptied and stored again. The first shows that nothing is
// lost on the way; the second fixes the form in the file, which a matching pair of errors in
// writing and reading would hide.
TEST_F(OrmTest, EveryValueTypeKeepsItsValueAndStoredForm) {
    auto owner = NewOwner("owner");
    auto item = NewItem(*owner, "everything");
    // The length is given because a string built from the bare literal would end at the zero byte:
    // five characters, the zero and five more make 11.
    item->Note = std::string("with \0 byte", 11);
    // A tick is 100 ns, so 1234567 ticks are .1234567 seconds and fill all seven decimal places of
    // the stored form.
    item->When = DateTime(2024, 2, 29, 13, 14, 15).AddTicks(1234567);
    // The trailing zeros belong to the value's scale, and the text read back must still show them.
    item->Price = Decimal::Parse("-1234567890.1200");
    item->Data = {0, 255, 7};
    item->Count = -7;
    item->Done = true;
    {
        // The inner scope ends this context before the item is read, so the Find below goes to the
        // file instead of returning the object just added.
        auto context = NewContext();
        context->Set<Owner>().Add(owner);
        context->Set<Item>().Add(item);
        context->SaveChanges();
    }
    auto context = NewContext();
    const auto read = context->Set<Item>().Find(item->Id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->OwnerId, owner->Id);
    EXPECT_EQ(read->Note, item->Note);
    EXPECT_EQ(read->When.Ticks(), item->When.Ticks());
    EXPECT_EQ(read->Price.ToString(), "-1234567890.1200");
    EXPECT_EQ(read->Data, item->Data);
    EXPECT_EQ(read->Count, -7);
    EXPECT_TRUE(read->Done);

    std::vector<Value> stored;
    context->GetConnection().Query("SELECT \"Id\", \"When\", \"Price\", \"Done\", \"Data\" FROM \"Item\"", {},
                                   [&](const platform::orm::RowReader& row) {
                                       // Collects the values as SQLite holds them, before any
                                       // conversion to the member types: key, date-time and
                                       // decimal as text, the bool as integer 1 and the data as a
                                       // blob.
                                       for (int i = 0; i < row.ColumnCount(); ++i) stored.push_back(row.Get(i));
                                   });
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored[0], Value(item->Id.ToString()));
    EXPECT_EQ(stored[1], Value("2024-02-29 13:14:15.1234567"));
    EXPECT_EQ(stored[2], Value("-1234567890.1200"));
    EXPECT_EQ(stored[3], Value(Value::Storage(1LL)));
    EXPECT_EQ(stored[4], Value(platform::orm::Blob{0, 255, 7}));

    // An empty blob stays a blob, not a null.
    read->Data.clear();
    context->Set<Item>().Update(read);
    context->SaveChanges();
    // typeof tells an empty blob from a null, a difference that reading the member alone might not
    // show.
    EXPECT_EQ(Scalar(*context, "SELECT COUNT(*) FROM \"Item\" WHERE typeof(\"Data\") = 'blob'"), 1);
    EXPECT_TRUE(NewContext()->Set<Item>().Find(item->Id)->Data.empty());
}

// Year and fraction are padded with zeros, 987 to "0987" and one tick to ".0000001". With a fixed
// width, the order of the texts is the order of the times, and both ends of the range must keep
// that form.
TEST(StoredDateTime, IsFixedWidthAtEveryEndOfTheRange) {
    const std::pair<DateTime, const char*> cases[] = {
        {DateTime::MinValue(), "0001-01-01 00:00:00.0000000"},
        {DateTime(987, 6, 5, 4, 3, 2).AddTicks(1), "0987-06-05 04:03:02.0000001"},
        {DateTime::MaxValue(), "9999-12-31 23:59:59.9999999"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(platform::orm::FormatStoredDateTime(value), text);
        EXPECT_EQ(platform::orm::ParseStoredDateTime(text), value) << text;
    }
}

// Damages one column at a time by SQL and expects the next read to throw instead of giving a
// made-up value.
TEST_F(OrmTest, AStoredValueOfTheWrongFormFailsTheRead) {
    auto owner = NewOwner("owner");
    auto item = NewItem(*owner, "item");
    {
        auto context = NewContext();
        context->Set<Owner>().Add(owner);
        context->Set<Item>().Add(item);
        context->SaveChanges();
    }
    // Columns of a plain SQLite table take any value; what another writer
    // stored must not be read as something it is not.
    const std::pair<const char*, bool> corruptions[] = {
        {"\"Count\" = 'three'", true},      {"\"Done\" = 1.5", true},  {"\"Data\" = 'text'", true},
        {"\"Title\" = x'00'", true},        {"\"When\" = '2024-01-01'", false},
        {"\"Price\" = 'ten'", false},
    };
    for (const auto& [assignment, wrongKind] : corruptions) {
        // A new context for each case has no tracked item, so Find has to read the damaged row.
        auto context = NewContext();
        auto& connection = context->GetConnection();
        // The update is not committed: Find sees it because it runs on the same connection, and
        // the rollback gives the next case an intact row. Without it, an earlier corruption could
        // cause the exception a later case expects.
        connection.BeginImmediate();
        connection.Execute(std::string("UPDATE \"Item\" SET ") + assignment);
        if (wrongKind)
            EXPECT_THROW(context->Set<Item>().Find(item->Id), platform::core::InvalidCastException) << assignment;
        else
            EXPECT_THROW(context->Set<Item>().Find(item->Id), platform::core::FormatException) << assignment;
        connection.Rollback();
    }
}

} // namespace
