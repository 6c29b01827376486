#pragma once

#include "platform/orm/Value.h"

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform::orm {

class DbContext;

// Each record type specialises Table<R> with its table's name,
// `static constexpr std::string_view Name`, and its description,
// `static const TableDef<R>& Def();`. The name is known at compile time, so
// that descriptions can name each other's tables without running each other.
template <class R>
struct Table;

// What happens to the dependent rows when their principal row is deleted.
enum class DeleteRule { Cascade, Restrict };

namespace detail {

template <class M>
struct MemberPointer;
template <class R, class T>
struct MemberPointer<T R::*> {
    using Record = R;
    using Type = T;
};

// One distinct address per member pointer: how a column or navigation named
// by its member pointer is found in its table's description.
template <auto Member>
inline constexpr char MemberTag = 0;

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsCollection : std::false_type {};
template <class T>
struct IsCollection<std::optional<std::vector<std::shared_ptr<T>>>> : std::true_type {
    using Element = T;
};

} // namespace detail

template <auto Member>
using RecordOf = typename detail::MemberPointer<decltype(Member)>::Record;
template <auto Member>
using MemberType = typename detail::MemberPointer<decltype(Member)>::Type;

// One column of a table: name, value type, nullability, and access to the
// member of the record that holds it.
template <class R>
struct ColumnDef {
    std::string_view Name;
    ValueType Type;
    bool Nullable;
    const void* Tag;
    Value (*Get)(const R&);
    // Takes the value by value, so that a row's texts move into the record.
    void (*Set)(R&, Value);
    // Reads the member from a column of a query's row.
    void (*Read)(R&, const RowReader&, int column);
};

// A column for the record member Member, e.g. Column<&Expense::Amount>("Amount").
template <auto Member>
ColumnDef<RecordOf<Member>> Column(std::string_view name) {
    using R = RecordOf<Member>;
    using T = MemberType<Member>;
    return ColumnDef<R>{
        name,
        ColumnTraits<T>::Type,
        ColumnTraits<T>::Nullable,
        &detail::MemberTag<Member>,
        [](const R& record) { return Value(Value::Storage(ColumnTraits<T>::ToStorage(record.*Member))); },
        [](R& record, Value value) { record.*Member = ColumnTraits<T>::FromValue(std::move(value)); },
        [](R& record, const RowReader& row, int column) { record.*Member = ColumnTraits<T>::Read(row, column); },
    };
}

struct ForeignKeyDef {
    std::string_view Column;
    std::string_view PrincipalTable;
    DeleteRule OnDelete;
};

struct IndexDef {
    std::string_view Column;
    bool Unique;
};

namespace detail {
[[noreturn]] void ThrowUnknownMember(std::string_view table, std::string_view what);

// A part of R's description on one of its columns, named by its member; the
// description gives it the column's name.
template <class R, class Part>
struct OnColumn {
    Part Def;
    const void* Tag;
};
} // namespace detail

// A foreign key on the member Member to the key of the table Principal, e.g.
// ForeignKey<&Expense::VehicleId, Vehicle>(DeleteRule::Cascade).
template <auto Member, class Principal>
    requires std::is_same_v<MemberType<Member>, core::Guid> ||
             std::is_same_v<MemberType<Member>, std::optional<core::Guid>>
detail::OnColumn<RecordOf<Member>, ForeignKeyDef> ForeignKey(DeleteRule onDelete) {
    return {{{}, Table<Principal>::Name, onDelete}, &detail::MemberTag<Member>};
}

// An index on the column of the member Member.
template <auto Member>
detail::OnColumn<RecordOf<Member>, IndexDef> Index() {
    return {{{}, false}, &detail::MemberTag<Member>};
}
template <auto Member>
detail::OnColumn<RecordOf<Member>, IndexDef> UniqueIndex() {
    return {{{}, true}, &detail::MemberTag<Member>};
}

enum class NavigationKind { Reference, Collection, InverseReference };

// A navigation between two records: the reference of a dependent to its
// principal, or the principal's collection (or single inverse reference) of
// its dependents. Load fills it for the given rows through the context;
// Attach gives the records it reaches to the context when a record is added.
template <class R>
struct NavigationDef {
    std::string_view Name;
    NavigationKind Kind;
    const void* Tag;
    void (*Load)(DbContext&, const std::vector<std::shared_ptr<R>>&, bool tracking);
    void (*Attach)(DbContext&, R&);
    // Sets the dependent's foreign key from its reference, where it holds a record.
    void (*SyncForeignKey)(R&);
    // A reference: clears it when it points to the given principal.
    void (*ForgetPrincipal)(R&, const void* principal);
    // A collection or inverse reference: clears the dependents' references
    // back to this record, which would otherwise keep both alive for ever.
    void (*ReleaseCycles)(R&);
};

// The static description of one table, from which its DDL, row reading and
// writing and the other generic operations are driven. Columns are in table
// order; the first is the key "Id". The name is Table<R>::Name.
template <class R>
struct TableDef {
    std::string_view Name;
    std::vector<ColumnDef<R>> Columns;
    std::vector<ForeignKeyDef> ForeignKeys;
    std::vector<IndexDef> Indexes;
    std::vector<NavigationDef<R>> Navigations;
    // Position in save order: principals before dependents.
    int SaveOrder = 0;

    TableDef(std::vector<ColumnDef<R>> columns, std::vector<detail::OnColumn<R, ForeignKeyDef>> foreignKeys,
             std::vector<detail::OnColumn<R, IndexDef>> indexes, std::vector<NavigationDef<R>> navigations,
             int saveOrder)
        : Name(Table<R>::Name), Columns(std::move(columns)), Navigations(std::move(navigations)),
          SaveOrder(saveOrder) {
        for (auto& key : foreignKeys) ForeignKeys.push_back(Named(key));
        for (auto& index : indexes) Indexes.push_back(Named(index));
    }

    const ColumnDef<R>* FindColumn(const void* tag) const {
        for (const auto& column : Columns)
            if (column.Tag == tag) return &column;
        return nullptr;
    }
    const ColumnDef<R>* FindColumnByName(std::string_view name) const {
        for (const auto& column : Columns)
            if (column.Name == name) return &column;
        return nullptr;
    }

private:
    // A key or index on a member that is not one of the columns fails when
    // the description is first used.
    template <class Part>
    Part Named(detail::OnColumn<R, Part> part) const {
        const ColumnDef<R>* column = FindColumn(part.Tag);
        if (!column) detail::ThrowUnknownMember(Name, "column");
        part.Def.Column = column->Name;
        return part.Def;
    }
};

// Records are keyed by a Guid member named Id.
template <class R>
concept Record = requires(R r) {
    { r.Id } -> std::convertible_to<core::Guid>;
    { Table<R>::Name } -> std::convertible_to<std::string_view>;
    { Table<R>::Def() } -> std::convertible_to<const TableDef<R>&>;
};

} // namespace platform::orm
