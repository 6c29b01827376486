// The schema of a migrated file against the table descriptions and the
// rules they must follow: the check that keeps the migrations, the
// descriptions and the relationships from drifting apart.
#include "support/DatabaseFixture.h"

#include "shared/data/DataTestSupport.h"

#include <algorithm>
#include <map>
#include <tuple>

using namespace kelo;
using namespace datatest;
using platform::orm::Table;
using platform::orm::ValueType;

namespace {

template <class... R>
struct TableList {
    template <class F>
    static void ForEach(F&& f) {
        (f.template operator()<R>(), ...);
    }
};
using AllTables = TableList<RecordT01, Theme, RecordT03, Expense, RecordT04, Maintenance, RecordT16, RecordT11,
                            KindRecord, RecordT06, ScheduledService, Shop, SupportingDocument, RecordT08, Vehicle,
                            VehiclePhoto, RecordT13>;

std::string StoredText(const Value& value) { return value.IsNull() ? "<null>" : std::get<std::string>(value.Get()); }
long long StoredInteger(const Value& value) { return std::get<long long>(value.Get()); }

// Every relationship of the model: dependent table and column, principal, rule on delete.
const std::vector<std::string> ExpectedForeignKeys = {
    "Expense.VehicleId -> Vehicle.Id on delete CASCADE",
    "Maintenance.ExpenseId -> Expense.Id on delete CASCADE",
    "Maintenance.ShopId -> Shop.Id on delete CASCADE",
    "Maintenance.VehicleId -> Vehicle.Id on delete CASCADE",
    "RecordT11.VehicleId -> Vehicle.Id on delete CASCADE",
    "RecordT13.RecordT04Id -> RecordT04.Id on delete CASCADE",
    "RecordT13.VehicleId -> Vehicle.Id on delete CASCADE",
    "RecordT16.VehicleId -> Vehicle.Id on delete CASCADE",
    "ScheduledService.ShopId -> Shop.Id on delete CASCADE",
    "ScheduledService.VehicleId -> Vehicle.Id on delete CASCADE",
    "SupportingDocument.MaintenanceId -> Maintenance.Id on delete RESTRICT",
    "VehiclePhoto.VehicleId -> Vehicle.Id on delete CASCADE",
};

// One index per foreign-key column; only the one-to-one key is unique.
const std::vector<std::string> ExpectedIndexes = {
    "Expense.VehicleId",          "Maintenance.ExpenseId unique", "Maintenance.ShopId",
    "Maintenance.VehicleId",      "RecordT11.VehicleId",          "RecordT13.RecordT04Id",
    "RecordT13.VehicleId",        "RecordT16.VehicleId",          "ScheduledService.ShopId",
    "ScheduledService.VehicleId", "SupportingDocument.MaintenanceId", "VehiclePhoto.VehicleId",
};

const std::map<std::string, std::size_t> ExpectedColumnCounts = {
    {"RecordT01", 9},  {"Theme", 8},      {"RecordT03", 6},          {"Expense", 9},   {"RecordT04", 9},
    {"Maintenance", 12}, {"RecordT16", 15}, {"RecordT11", 10},       {"KindRecord", 5}, {"RecordT06", 7},
    {"ScheduledService", 11}, {"Shop", 13}, {"SupportingDocument", 8}, {"RecordT08", 9}, {"Vehicle", 18},
    {"VehiclePhoto", 7}, {"RecordT13", 7},
};

std::string StoreType(ValueType type) {
    switch (type) {
    case ValueType::Bool:
    case ValueType::Int: return "INTEGER";
    case ValueType::Binary: return "BLOB";
    default: return "TEXT";
    }
}

class SchemaTest : public testsupport::DatabaseTest {
protected:
    void SetUp() override {
        testsupport::DatabaseTest::SetUp();
        context_ = NewContext();
    }
    void TearDown() override {
        context_.reset();
        testsupport::DatabaseTest::TearDown();
    }
    Connection& Db() { return context_->GetConnection(); }

private:
    std::unique_ptr<AppDbContext> context_;
};

TEST_F(SchemaTest, ColumnsFollowTheDescriptionsAndTheNullabilityRules) {
    std::size_t total = 0;
    AllTables::ForEach([&]<class R>() {
        const auto& def = Table<R>::Def();
        const std::string table(def.Name);
        SCOPED_TRACE(table);
        std::vector<std::vector<Value>> rows;
        Db().Query("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1) ORDER BY cid",
                   {Value(table)}, [&](const RowReader& row) {
                       rows.push_back({row.Get(0), row.Get(1), row.Get(2), row.Get(3), row.Get(4)});
                   });
        EXPECT_EQ(rows.size(), ExpectedColumnCounts.at(table));
        ASSERT_EQ(rows.size(), def.Columns.size());
        total += rows.size();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& column = def.Columns[i];
            SCOPED_TRACE(std::string(column.Name));
            EXPECT_EQ(StoredText(rows[i][0]), column.Name);
            EXPECT_EQ(StoredText(rows[i][1]), StoreType(column.Type));
            EXPECT_EQ(StoredInteger(rows[i][2]) != 0, !column.Nullable);
            EXPECT_TRUE(rows[i][3].IsNull()) << "no default value";
            EXPECT_EQ(StoredInteger(rows[i][4]), i == 0 ? 1 : 0) << "the key is Id alone";

            const bool optionalKey = (table == "SupportingDocument" && column.Name == "MaintenanceId") ||
                                     (table == "Vehicle" && column.Name == "Guid1");
            EXPECT_EQ(column.Nullable,
                      column.Type == ValueType::Text || column.Type == ValueType::Binary || optionalKey);
        }
        EXPECT_EQ(def.Columns.front().Name, "Id");
        EXPECT_EQ(def.Columns.front().Type, ValueType::Guid);
    });
    EXPECT_EQ(total, 163u);
    // Appended by the last step, after RecordFlag.
    EXPECT_EQ(Scalar(Db(), "SELECT cid FROM pragma_table_info('Vehicle') WHERE name = 'Guid1'"), 17);
    EXPECT_EQ(Scalar(Db(), "SELECT cid FROM pragma_table_info('Vehicle') WHERE name = 'RecordFlag'"), 16);
}

TEST_F(SchemaTest, ForeignKeysFollowTheRelationships) {
    std::vector<std::string> stored, described;
    AllTables::ForEach([&]<class R>() {
        const auto& def = Table<R>::Def();
        const std::string table(def.Name);
        Db().Query("SELECT \"from\", \"table\", \"to\", on_update, on_delete FROM pragma_foreign_key_list(?1)",
                   {Value(table)}, [&](const RowReader& row) {
                       stored.push_back(table + "." + StoredText(row.Get(0)) + " -> " + StoredText(row.Get(1)) + "." +
                                        StoredText(row.Get(2)) + " on delete " + StoredText(row.Get(4)));
                       EXPECT_EQ(StoredText(row.Get(3)), "NO ACTION") << table;
                   });
        for (const auto& key : def.ForeignKeys)
            described.push_back(table + "." + std::string(key.Column) + " -> " + std::string(key.PrincipalTable) +
                                ".Id on delete " +
                                (key.OnDelete == platform::orm::DeleteRule::Cascade ? "CASCADE" : "RESTRICT"));
    });
    std::sort(stored.begin(), stored.end());
    std::sort(described.begin(), described.end());
    EXPECT_EQ(stored, ExpectedForeignKeys);
    EXPECT_EQ(described, ExpectedForeignKeys);
}

TEST_F(SchemaTest, OneIndexPerForeignKeyColumnUniqueOnlyForTheExpenseKey) {
    std::vector<std::string> stored, described;
    AllTables::ForEach([&]<class R>() {
        const auto& def = Table<R>::Def();
        const std::string table(def.Name);
        SCOPED_TRACE(table);
        std::vector<std::tuple<std::string, bool, std::string>> indexes;
        Db().Query("SELECT name, \"unique\", origin FROM pragma_index_list(?1)", {Value(table)},
                   [&](const RowReader& row) {
                       indexes.emplace_back(StoredText(row.Get(0)), StoredInteger(row.Get(1)) != 0,
                                            StoredText(row.Get(2)));
                   });
        int primaryKeys = 0;
        for (const auto& [name, unique, origin] : indexes) {
            std::vector<std::string> columns;
            Db().Query("SELECT name FROM pragma_index_info(?1)", {Value(name)},
                       [&](const RowReader& row) { columns.push_back(StoredText(row.Get(0))); });
            ASSERT_EQ(columns.size(), 1u) << name;
            if (origin == "pk") {
                ++primaryKeys;
                EXPECT_EQ(columns.front(), "Id");
            } else {
                EXPECT_EQ(origin, "c") << name;
                stored.push_back(table + "." + columns.front() + (unique ? " unique" : ""));
            }
        }
        EXPECT_EQ(primaryKeys, 1);
        for (const auto& index : def.Indexes)
            described.push_back(table + "." + std::string(index.Column) + (index.Unique ? " unique" : ""));
    });
    std::sort(stored.begin(), stored.end());
    std::sort(described.begin(), described.end());
    EXPECT_EQ(stored, ExpectedIndexes);
    EXPECT_EQ(described, ExpectedIndexes);
}

} // namespace
