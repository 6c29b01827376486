#pragma once

// A small schema of the mapping layer's own, so that its tests fail for the
// mapping layer's faults alone: owners with items, items with tags. Between
// them the columns have every value type, nullable and not.
#include "platform/orm/DbContext.h"
#include "platform/orm/Migrations.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace ormtest {

using platform::core::DateTime;
using platform::core::Decimal;
using platform::core::Guid;

struct Item;

struct Owner {
    Guid Id;
    std::string Name;
    int Rank = 0;

    std::optional<std::vector<std::shared_ptr<Item>>> Items;
};

struct Tag;

struct Item {
    Guid Id;
    Guid OwnerId;
    std::string Title;
    std::optional<std::string> Note;
    bool Done = false;
    int Count = 0;
    DateTime When;
    Decimal Price;
    platform::orm::Blob Data;

    std::shared_ptr<ormtest::Owner> Owner;
    std::shared_ptr<ormtest::Tag> Tag;
};

// Tags hold their items back from deletion.
struct Tag {
    Guid Id;
    std::optional<Guid> ItemId;
    std::string Label;

    std::shared_ptr<ormtest::Item> Item;
};

} // namespace ormtest

template <>
struct platform::orm::Table<ormtest::Owner> {
    static constexpr std::string_view Name = "Owner";
    static const TableDef<ormtest::Owner>& Def();
};
template <>
struct platform::orm::Table<ormtest::Item> {
    static constexpr std::string_view Name = "Item";
    static const TableDef<ormtest::Item>& Def();
};
template <>
struct platform::orm::Table<ormtest::Tag> {
    static constexpr std::string_view Name = "Tag";
    static const TableDef<ormtest::Tag>& Def();
};

namespace ormtest {

// The schema's one migration step, made from the descriptions.
const platform::orm::Migration& CreateSchema();

// A fresh database file per test, its schema in place.
class OrmTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        folder_ = std::filesystem::temp_directory_path() /
                  ("kelo-orm-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        const platform::orm::Migration* steps[] = {&CreateSchema()};
        platform::orm::Migrator::Migrate(NewContext()->GetConnection(), steps);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path File() const { return folder_ / "orm.db3"; }
    std::unique_ptr<platform::orm::DbContext> NewContext() const {
        return std::make_unique<platform::orm::DbContext>(File());
    }

    // One integer that the query yields.
    static long long Scalar(platform::orm::DbContext& context, std::string_view sql) {
        long long result = -1;
        context.GetConnection().Query(sql, {}, [&](const platform::orm::RowReader& row) {
            result = std::get<long long>(row.Get(0).Get());
        });
        return result;
    }

    static std::shared_ptr<Owner> NewOwner(std::string name, int rank = 0) {
        auto owner = std::make_shared<Owner>();
        owner->Id = Guid::NewGuid();
        owner->Name = std::move(name);
        owner->Rank = rank;
        return owner;
    }
    static std::shared_ptr<Item> NewItem(const Owner& owner, std::string title) {
        auto item = std::make_shared<Item>();
        item->OwnerId = owner.Id;
        item->Title = std::move(title);
        item->When = DateTime(2024, 1, 1);
        return item;
    }

private:
    std::filesystem::path folder_;
};

} // namespace ormtest
