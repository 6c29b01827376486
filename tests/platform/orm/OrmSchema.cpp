/*
 * Describes the three test tables to the mapping layer and builds the database schema from those
 * same descriptions. Each Def() returns one lazily built static holding columns, foreign keys,
 * indexes and navigations. The migration's Up passes each record type through the CreateTable
 * template, which turns its description into builder calls, so a column added to a Def reaches
 * both the mapping and the created table. Fixtures get the one migration from CreateSchema() and
 * run it on a new file.
 */
#include "OrmSchema.h"

#include "platform/orm/Navigations.h"

namespace platform::orm {

using namespace ormtest;

const TableDef<Owner>& Table<Owner>::Def() {
    static const TableDef<Owner> def{
        {Column<&Owner::Id>("Id"), Column<&Owner::Name>("Name"), Column<&Owner::Rank>("Rank")},
        {},
        {},
        {Collection<&Owner::Items, &Item::OwnerId>("Items")},
        0};
    return def;
}

const TableDef<Item>& Table<Item>::Def() {
    static const TableDef<Item> def{
        {Column<&Item::Id>("Id"), Column<&Item::OwnerId>("OwnerId"), Column<&Item::Title>("Title"),
         Column<&Item::Note>("Note"), Column<&Item::Done>("Done"), Column<&Item::Count>("Count"),
         Column<&Item::When>("When"), Column<&Item::Price>("Price"), Column<&Item::Data>("Data")},
        {ForeignKey<&Item::OwnerId, Owner>(DeleteRule::Cascade)},
        {Index<&Item::OwnerId>()},
        {Reference<&Item::Owner, &Item::OwnerId>("Owner"), InverseReference<&Item::Tag, &Tag::ItemId>("Tag")},
        1};
    return def;
}

// The unique index allows one tag per item at most, which fits the single pointer Item::Tag.
// Deleting an owner cascades to its items, but Restrict here stops the deletion of an item that a
// tag still names.
const TableDef<Tag>& Table<Tag>::Def() {
    static const TableDef<Tag> def{
        {Column<&Tag::Id>("Id"), Column<&Tag::ItemId>("ItemId"), Column<&Tag::Label>("Label")},
        {ForeignKey<&Tag::ItemId, Item>(DeleteRule::Restrict)},
        {UniqueIndex<&Tag::ItemId>()},
        {Reference<&Tag::Item, &Tag::ItemId>("Item")},
        2};
    return def;
}

} // namespace platform::orm

namespace ormtest {

namespace {

using platform::orm::MigrationBuilder;
using platform::orm::Table;

template <class R>
void CreateTable(MigrationBuilder& builder) {
    const auto& def = Table<R>::Def();
    builder.CreateTable(def.Name, platform::orm::ColumnsOf<R>(), def.ForeignKeys);
    // Index names are made of table and column, so the index on Item's OwnerId is called
    // "IX_Item_OwnerId".
    for (const auto& index : def.Indexes)
        builder.CreateIndex("IX_" + std::string(def.Name) + "_" + std::string(index.Column), def.Name, index.Column,
                            index.Unique);
}

class Schema final : public platform::orm::Migration {
public:
    std::string_view Id() const override { return "0001_Schema"; }
    void Up(MigrationBuilder& builder) const override {
        CreateTable<Owner>(builder);
        CreateTable<Item>(builder);
        CreateTable<Tag>(builder);
    }
    // Drops in the reverse order of Up, so that no table goes while another still refers to it.
    void Down(MigrationBuilder& builder) const override {
        builder.DropTable("Tag");
        builder.DropTable("Item");
        builder.DropTable("Owner");
    }
};

} // namespace

const platform::orm::Migration& CreateSchema() {
    static const Schema schema;
    return schema;
}

} // namespace ormtest
