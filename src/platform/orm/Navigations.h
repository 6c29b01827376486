#pragma once

#include "platform/orm/DbContext.h"

#include <unordered_map>

namespace platform::orm {

namespace detail {

inline std::optional<core::Guid> KeyOf(const core::Guid& key) {
    if (key.IsEmpty()) return std::nullopt;
    return key;
}
inline std::optional<core::Guid> KeyOf(const std::optional<core::Guid>& key) { return key; }

// Reads the rows of T whose column holds one of the keys, in chunks that stay
// within SQLite's limit of bound parameters.
template <Record T>
std::vector<std::shared_ptr<T>> SelectByKeys(DbContext& context, std::string_view column,
                                             const std::vector<core::Guid>& keys, bool tracking) {
    constexpr std::size_t Chunk = 500;
    std::vector<std::shared_ptr<T>> rows;
    for (std::size_t start = 0; start < keys.size(); start += Chunk) {
        const std::size_t end = std::min(keys.size(), start + Chunk);
        std::string where = '"' + std::string(column) + "\" IN (";
        std::vector<Value> parameters;
        for (std::size_t i = start; i < end; ++i) {
            if (i > start) where += ", ";
            where += '?' + std::to_string(i - start + 1);
            parameters.emplace_back(keys[i]);
        }
        where += ")";
        auto chunk = context.Set<T>().Select(where, parameters, "\"Id\"", tracking, -1);
        rows.insert(rows.end(), chunk.begin(), chunk.end());
    }
    return rows;
}

template <auto Member>
std::string_view ColumnName() {
    return Col<Member>().Name();
}

} // namespace detail

// The reference of a dependent to its principal through the foreign key
// ForeignKey: Reference<&Expense::Vehicle, &Expense::VehicleId>("Vehicle").
template <auto Navigation, auto ForeignKey>
NavigationDef<RecordOf<Navigation>> Reference(std::string_view name) {
    using D = RecordOf<Navigation>;
    using P = typename detail::IsSharedPtr<MemberType<Navigation>>::Element;
    static_assert(std::is_same_v<RecordOf<ForeignKey>, D>, "the foreign key lies on the dependent");
    return NavigationDef<D>{
        name,
        NavigationKind::Reference,
        &detail::MemberTag<Navigation>,
        [](DbContext& context, const std::vector<std::shared_ptr<D>>& rows, bool tracking) {
            std::vector<core::Guid> keys;
            // Rows mostly share their principal (a vehicle's expenses): runs
            // of one key are dropped before the sort.
            for (const auto& row : rows)
                if (auto key = detail::KeyOf(row.get()->*ForeignKey); key && (keys.empty() || keys.back() != *key))
                    keys.push_back(*key);
            std::sort(keys.begin(), keys.end());
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
            std::unordered_map<core::Guid, std::shared_ptr<P>> principals;
            for (auto& principal : detail::SelectByKeys<P>(context, "Id", keys, tracking))
                principals.emplace(principal->Id, principal);
            for (const auto& row : rows) {
                auto key = detail::KeyOf(row.get()->*ForeignKey);
                auto it = key ? principals.find(*key) : principals.end();
                row.get()->*Navigation = it == principals.end() ? nullptr : it->second;
            }
        },
        [](DbContext& context, D& record) {
            const auto& principal = record.*Navigation;
            if (!principal) return;
            if (!context.Set<P>().StateOf(*principal)) context.Set<P>().Add(principal);
            record.*ForeignKey = principal->Id;
        },
        [](D& record) {
            if (const auto& principal = record.*Navigation) record.*ForeignKey = principal->Id;
        },
        [](D& record, const void* principal) {
            if ((record.*Navigation).get() == principal) (record.*Navigation).reset();
        },
        nullptr,
    };
}

namespace detail {

// Loads the dependents of the principal rows and hands each principal its own.
template <class P, class D, auto ForeignKey, class Assign>
void LoadDependents(DbContext& context, const std::vector<std::shared_ptr<P>>& rows, bool tracking, Assign assign) {
    std::vector<core::Guid> keys;
    for (const auto& row : rows) keys.push_back(row->Id);
    std::unordered_map<core::Guid, std::vector<std::shared_ptr<D>>> byPrincipal;
    for (auto& dependent : SelectByKeys<D>(context, ColumnName<ForeignKey>(), keys, tracking))
        if (auto key = KeyOf(dependent.get()->*ForeignKey)) byPrincipal[*key].push_back(dependent);
    for (const auto& row : rows) {
        auto it = byPrincipal.find(row->Id);
        assign(*row, it == byPrincipal.end() ? std::vector<std::shared_ptr<D>>{} : it->second);
    }
}

template <class P, class D>
void ForgetPrincipal(const P& principal, const std::shared_ptr<D>& dependent) {
    if (!dependent) return;
    for (const auto& navigation : Table<D>::Def().Navigations)
        if (navigation.ForgetPrincipal) navigation.ForgetPrincipal(*dependent, &principal);
}

template <class P, class D, auto ForeignKey>
void AttachDependent(DbContext& context, const P& principal, const std::shared_ptr<D>& dependent) {
    if (!dependent) return;
    if (!context.Set<D>().StateOf(*dependent)) context.Set<D>().Add(dependent);
    dependent.get()->*ForeignKey = principal.Id;
}

} // namespace detail

// The principal's collection of its dependents:
// Collection<&Vehicle::Expense, &Expense::VehicleId>("Expense"). Loaded, it
// holds a list (empty when there are none); not loaded, it stays null.
template <auto Navigation, auto ForeignKey>
NavigationDef<RecordOf<Navigation>> Collection(std::string_view name) {
    using P = RecordOf<Navigation>;
    using D = RecordOf<ForeignKey>;
    return NavigationDef<P>{
        name,
        NavigationKind::Collection,
        &detail::MemberTag<Navigation>,
        [](DbContext& context, const std::vector<std::shared_ptr<P>>& rows, bool tracking) {
            detail::LoadDependents<P, D, ForeignKey>(context, rows, tracking,
                                                     [](P& principal, std::vector<std::shared_ptr<D>> dependents) {
                                                         principal.*Navigation = std::move(dependents);
                                                     });
        },
        [](DbContext& context, P& record) {
            if (!(record.*Navigation)) return;
            for (const auto& dependent : *(record.*Navigation))
                detail::AttachDependent<P, D, ForeignKey>(context, record, dependent);
        },
        nullptr,
        nullptr,
        [](P& record) {
            if (!(record.*Navigation)) return;
            for (const auto& dependent : *(record.*Navigation)) detail::ForgetPrincipal(record, dependent);
        },
    };
}

// The principal's single dependent of a one-to-one relationship:
// InverseReference<&Expense::Maintenance, &Maintenance::ExpenseId>("Maintenance").
template <auto Navigation, auto ForeignKey>
NavigationDef<RecordOf<Navigation>> InverseReference(std::string_view name) {
    using P = RecordOf<Navigation>;
    using D = RecordOf<ForeignKey>;
    return NavigationDef<P>{
        name,
        NavigationKind::InverseReference,
        &detail::MemberTag<Navigation>,
        [](DbContext& context, const std::vector<std::shared_ptr<P>>& rows, bool tracking) {
            detail::LoadDependents<P, D, ForeignKey>(context, rows, tracking,
                                                     [](P& principal, std::vector<std::shared_ptr<D>> dependents) {
                                                         principal.*Navigation =
                                                             dependents.empty() ? nullptr : dependents.front();
                                                     });
        },
        [](DbContext& context, P& record) {
            detail::AttachDependent<P, D, ForeignKey>(context, record, record.*Navigation);
        },
        nullptr,
        nullptr,
        [](P& record) { detail::ForgetPrincipal(record, record.*Navigation); },
    };
}

} // namespace platform::orm
