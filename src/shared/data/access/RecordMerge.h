#pragma once

#include "platform/async/Task.h"
#include "platform/core/DateTime.h"
#include "platform/core/Errors.h"
#include "platform/core/Guid.h"
#include "platform/orm/DbContext.h"
#include "shared/app/ConfinedPath.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/ChangeStamps.h"
#include "shared/data/access/MergeOptions.h"
#include "shared/data/models/RowModels.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// The merge of the records fetched from the cloud with the rows of their
// table: incoming records that no row has are added, a row whose cloud copy
// is strictly newer by ChangeStamp takes the incoming values, and the local
// rows that the cloud lacks or holds in an older state come back as models
// for upload. Nothing is deleted on either side. Nothing is written before
// the caller's save, which writes the merge's rows in its transaction.
//
// One bad record must not stop its kind: every incoming stamp and stored
// name is read before anything is written, and a record that cannot be read
// or taken is left out (logged with its key and the reason) while the others
// are imported. Its key still counts as present in the cloud, as do the keys
// of the records the fetch could not read at all: a local row of such a key
// is neither overwritten nor offered for upload, since the cloud may hold a
// newer copy that this device cannot see. Only a database failure stops the
// merge.
//
// One implementation serves every table; a table takes part through its
// kind's description (RecordKind<R>, with the options below) and one of the
// two variants: text stamps (MergeTextStamped) or date-time stamps with
// stored files (MergeDateStamped).
namespace kelo {

// What a merge yields: the models to upload, or none when the table was
// empty, incoming records were given and nothing here needs to go up; and
// how many incoming records it left out. It is the optional list itself, so
// that callers that only upload need not know of the count.
template <class Model>
struct MergeResult : std::optional<std::vector<std::shared_ptr<Model>>> {
    using std::optional<std::vector<std::shared_ptr<Model>>>::optional;

    // Incoming records not taken: an empty key, a stamp or stored name that
    // cannot be read, a missing row they refer to, or values another row holds.
    std::size_t LeftOut = 0;
};

namespace merge {

/* The merge options of a kind, read from its RecordKind (RecordKind.h):

   struct RecordKind<R> {
       using Record = ...;          // the entity record of the table
       using Model = ...;           // the bindable model the merge yields
       // Optional. The columns the update command writes, in its parameter
       // order, when that order is not the table's own; then every other
       // column but Id and ChangeStamp must be listed in Kept.
       using UpdateOrder = Columns<...>;
       // Optional. Columns the merge never changes in a local row.
       using Kept = Columns<...>;
       // Optional. Foreign keys whose principal row must exist before an
       // incoming record is added or written over a local row, tested in
       // this order; each principal table is read whole for it.
       using References = Columns<...>;
       // Optional, default false: read the principal tables before the rows
       // of the table itself.
       static constexpr bool ReadReferencesFirst = true;
       // Optional. Columns whose values together belong to one row at most:
       // an incoming record that would give them to a second row is left
       // out. Judged against the rows as they were before the merge, so a
       // combination that the merge moves away from a row is taken by another
       // record only at the next merge.
       using Unique = Columns<...>;
       // Optional. A bool column that one row at most carries true (a default
       // flag). When the merge writes a row that carries it, the row with the
       // newest stamp among those that would carry it keeps it (the lower key
       // on equal stamps); the others lose it and go up to the cloud as
       // changed here.
       static constexpr auto ExclusiveFlag = &Record::Member;
       // Optional. Text columns that name stored files or folders; a value
       // that is not one plain name leaves the record out.
       using StoredNames = Columns<...>;
   };

   A local row goes up as its kind's model (ToModel of RowModels.h); the
   date-time variant reads each incoming model as its row (ToRow). */

// The files to store for an incoming entry in the given case.
template <class Traits>
using FilePlan = std::function<std::vector<FileCopy>(const Incoming<Traits>&, FileCase)>;
// Checks every file before anything is written (an ArgumentException leaves
// its record out), then stores them one by one.
using FileCheck = std::function<void(const FileCopy&)>;
using FileStore = std::function<void(const FileCopy&)>;

struct FileHooks {
    FileCheck check;
    std::function<FileStore()> open; // fetches the file storage, only when there is a file to store
};

namespace detail {

using platform::core::Guid;
using platform::orm::ColumnDef;
using platform::orm::Record;
using platform::orm::Table;

// Logs an incoming record of a kind that was left out, and why.
void LogLeftOut(std::string_view kind, const Guid& id, std::string_view why);
// Logs an older copy of a key that came twice in one list.
void LogRepeatedKey(std::string_view kind, const Guid& id);
// Logs a local row whose stamp cannot be read, which its cloud copy replaces.
void LogUnreadableLocalStamp(std::string_view kind, const Guid& id);
// Every key of the table (a principal table named by a foreign key).
std::unordered_set<Guid> ReadKeys(platform::orm::DbContext& context, std::string_view table);

template <auto Member>
std::string_view NameOf() {
    return platform::orm::Col<Member>().Name();
}

template <auto... Members>
std::vector<std::string_view> Names(Columns<Members...>) {
    return {NameOf<Members>()...};
}

template <class T>
std::vector<std::string_view> OptionalNames() {
    if constexpr (requires { typename T::Kept; })
        return Names(typename T::Kept{});
    else
        return {};
}

[[noreturn]] void ThrowBadTraits(std::string_view table, std::string_view column, std::string_view problem);

// The columns of the update command in parameter order (the stamp and the key follow them).
template <class Traits>
const std::vector<const ColumnDef<typename Traits::Record>*>& UpdateColumns() {
    using R = typename Traits::Record;
    static const auto columns = [] {
        const auto& def = Table<R>::Def();
        const std::string_view stamp = NameOf<&R::ChangeStamp>();
        const auto kept = OptionalNames<Traits>();
        auto isKept = [&](std::string_view name) {
            for (auto k : kept)
                if (k == name) return true;
            return false;
        };
        std::vector<const ColumnDef<R>*> list;
        if constexpr (requires { typename Traits::UpdateOrder; }) {
            for (auto name : Names(typename Traits::UpdateOrder{})) {
                if (name == "Id" || name == stamp || isKept(name)) ThrowBadTraits(def.Name, name, "cannot be updated");
                list.push_back(def.FindColumnByName(name));
            }
            // Every column is either written or kept on purpose.
            for (const auto& column : def.Columns) {
                if (column.Name == "Id" || column.Name == stamp || isKept(column.Name)) continue;
                bool listed = false;
                for (const auto* c : list) listed = listed || c == &column;
                if (!listed) ThrowBadTraits(def.Name, column.Name, "is neither updated nor kept");
            }
        } else {
            for (const auto& column : def.Columns)
                if (column.Name != "Id" && column.Name != stamp && !isKept(column.Name)) list.push_back(&column);
        }
        return list;
    }();
    return columns;
}

template <class Traits>
const std::string& UpdateSql() {
    using R = typename Traits::Record;
    static const std::string sql = [] {
        const auto& columns = UpdateColumns<Traits>();
        std::string text = "UPDATE \"" + std::string(Table<R>::Def().Name) + "\" SET ";
        std::size_t p = 0;
        for (const auto* column : columns)
            text += '"' + std::string(column->Name) + "\" = @p" + std::to_string(p++) + ", ";
        text += '"' + std::string(NameOf<&R::ChangeStamp>()) + "\" = @p" + std::to_string(p) + " WHERE \"Id\" = @p" +
                std::to_string(p + 1);
        return text;
    }();
    return sql;
}

// The update command's values: the incoming columns, the incoming stamp, the key.
template <class Traits>
std::vector<platform::orm::Value> UpdateValues(const typename Traits::Record& incoming) {
    std::vector<platform::orm::Value> values;
    const auto& columns = UpdateColumns<Traits>();
    values.reserve(columns.size() + 2);
    for (const auto* column : columns) values.push_back(column->Get(incoming));
    // An overwritten row keeps the incoming stamp. A fresh stamp would make
    // the row newer than its cloud copy, so it would go up again, and the
    // other device would take it and stamp it afresh in turn: two devices
    // would never settle.
    values.emplace_back(incoming.ChangeStamp);
    values.emplace_back(incoming.Id);
    return values;
}

inline std::optional<Guid> KeyOf(const Guid& key) { return key; }
inline std::optional<Guid> KeyOf(const std::optional<Guid>& key) { return key; }

// The principal rows that the records of a table refer to.
template <class R, class List>
class References;

template <class R, auto... Members>
class References<R, Columns<Members...>> {
public:
    static References Read(platform::orm::DbContext& context) {
        References references;
        (references.keys_.push_back(ReadKeys(context, PrincipalOf(NameOf<Members>()))), ...);
        return references;
    }

    // Every referenced row exists; tested in list order.
    bool Pass(const R& row) const {
        std::size_t i = 0;
        return (Has(keys_[i++], KeyOf(row.*Members)) && ...);
    }

private:
    static std::string_view PrincipalOf(std::string_view column) {
        for (const auto& key : Table<R>::Def().ForeignKeys)
            if (key.Column == column) return key.PrincipalTable;
        ThrowBadTraits(Table<R>::Def().Name, column, "is not a foreign key");
    }
    static bool Has(const std::unordered_set<Guid>& keys, const std::optional<Guid>& key) {
        return key && keys.contains(*key);
    }

    std::vector<std::unordered_set<Guid>> keys_;
};

template <class R>
class References<R, Columns<>> {
public:
    static References Read(platform::orm::DbContext&) { return {}; }
    bool Pass(const R&) const { return true; }
};

template <class Traits>
struct ReferenceList {
    using Type = Columns<>;
};
template <class Traits>
requires requires { typename Traits::References; }
struct ReferenceList<Traits> {
    using Type = typename Traits::References;
};

template <class Traits>
constexpr bool ReadReferencesFirst() {
    if constexpr (requires { Traits::ReadReferencesFirst; })
        return Traits::ReadReferencesFirst;
    else
        return false;
}

template <class R, auto... Members>
std::vector<platform::orm::Value::Storage> UniqueValues(const R& row, Columns<Members...>) {
    return {platform::orm::Value(row.*Members).Get()...};
}

template <auto... Members>
std::string JoinedNames(Columns<Members...> columns) {
    std::string text;
    for (auto name : Names(columns)) text += (text.empty() ? "" : " and ") + std::string(name);
    return text;
}


// The stamp of a row as a point in time; StampFormatException for a text
// stamp that cannot be read.
template <class R>
platform::core::DateTime StampOf(const R& row) {
    if constexpr (std::is_same_v<decltype(row.ChangeStamp), platform::core::DateTime>)
        return row.ChangeStamp;
    else
        return ReadChangeStamp(row.ChangeStamp);
}

template <class R>
void SetStamp(R& row, platform::core::DateTime stamp) {
    if constexpr (std::is_same_v<decltype(row.ChangeStamp), platform::core::DateTime>)
        row.ChangeStamp = stamp;
    else
        row.ChangeStamp = ChangeStampText(stamp);
}

template <class R, auto... Members>
std::optional<std::string> RefusedName(const R& row, Columns<Members...>) {
    std::optional<std::string> refusal;
    auto check = [&](const std::optional<std::string>& name) {
        if (refusal || !name || name->empty()) return;
        try {
            ConfinedPath::CheckName(*name, "name");
        } catch (const platform::core::ArgumentException&) {
            refusal = "the stored name '" + *name + "' is not a plain file or folder name";
        }
    };
    (check(row.*Members), ...);
    return refusal;
}

// Whether the rules of a kind judge every local row, not only those the merge
// writes or reports: then every row is read whole.
template <class Traits>
constexpr bool JudgesEveryRow() {
    return requires { typename Traits::Unique; } || requires { Traits::ExclusiveFlag; };
}

// The position of the stamp among the table's columns.
template <class R>
int StampColumn() {
    static const int column = [] {
        const auto& columns = Table<R>::Def().Columns;
        const std::string_view name = NameOf<&R::ChangeStamp>();
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].Name == name) return static_cast<int>(i);
        ThrowBadTraits(Table<R>::Def().Name, name, "is not a column");
    }();
    return column;
}

// One merge call: the steps below run in order over this state.
template <class Traits>
class Merge {
    using R = typename Traits::Record;
    using M = typename Traits::Model;
    using Refs = References<R, typename ReferenceList<Traits>::Type>;
    using DateTime = platform::core::DateTime;

    // An incoming record that has passed the reading, and what the local
    // table holds under its key.
    struct Entry {
        Incoming<Traits> in;
        DateTime stamp;
        std::vector<FileCopy> files;
        bool hasLocal = false;
        // None when the local row's stamp cannot be read.
        std::optional<DateTime> localStamp;
        // The local row, read whole only when a step needs it.
        R* local = nullptr;
        // The row to report as changed here (change kind 1), if any.
        const R* changedHere = nullptr;
    };

public:
    Merge(AppDbContext& context, std::vector<Incoming<Traits>> incoming, std::vector<Guid> unreadable,
          FilePlan<Traits> plan, FileHooks files)
        : context_(context),
          input_(std::move(incoming)),
          plan_(std::move(plan)),
          files_(std::move(files)),
          keysWithoutEntry_(unreadable.begin(), unreadable.end()) {}

    platform::async::Task<MergeResult<M>> RunAsync() {
        ReadIncoming();
        DropRepeatedKeys();
        ReadLocal();
        Classify();
        // Files before the rules below: those judge the rows that are
        // written, so a record the files leave out must be gone by then.
        PlanFiles();
        KeepUniqueValues();
        SettleExclusiveFlag();
        co_await WriteAsync();
        co_return Report();
    }

private:
    static std::string_view Kind() { return Table<R>::Def().Name; }

    // Reads every incoming stamp and stored name; a record that fails is
    // left out, but its key stays present in the cloud.
    void ReadIncoming() {
        entries_.reserve(input_.size());
        for (auto& in : input_) {
            const Guid id = in.row->Id;
            // An empty key would be replaced by a new one on add, and the
            // copy would come back under yet another key at every merge.
            if (id == Guid()) {
                LeaveOut(id, "the record has the empty key");
                continue;
            }
            DateTime stamp;
            try {
                stamp = StampOf(*in.row);
            } catch (const StampFormatException& error) {
                keysWithoutEntry_.insert(id);
                LeaveOut(id, error.what());
                continue;
            }
            if constexpr (requires { typename Traits::StoredNames; }) {
                if (auto refusal = RefusedName(*in.row, typename Traits::StoredNames{})) {
                    keysWithoutEntry_.insert(id);
                    LeaveOut(id, *refusal);
                    continue;
                }
            }
            entries_.push_back({.in = std::move(in), .stamp = stamp, .files = {}, .localStamp = {}});
        }
    }

    // Two copies of one key: the newer counts (the first on equal stamps);
    // a second add of the key would fail the save.
    // The entries are kept in place, the first copy of each key where it stood.
    void DropRepeatedKeys() {
        entryOf_.reserve(entries_.size());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Guid id = entries_[i].in.row->Id;
            auto [it, isNew] = entryOf_.emplace(id, kept);
            if (isNew) {
                if (kept != i) entries_[kept] = std::move(entries_[i]);
                ++kept;
                continue;
            }
            LogRepeatedKey(Kind(), id);
            if (entries_[i].stamp > entries_[it->second].stamp) entries_[it->second] = std::move(entries_[i]);
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    }

    // One pass over the table, after the incoming records are known: each
    // row's key and, for a key that came in, its stamp decide whether the row
    // is needed whole (to report it, or for a rule that judges every row).
    // The rows are read untracked: the raw updates would leave tracked
    // copies stale. The principal tables are read too, before anything is
    // decided.
    void ReadLocal() {
        if constexpr (ReadReferencesFirst<Traits>()) references_ = Refs::Read(context_);
        context_.template Set<R>().ReadRows([this](const platform::orm::RowReader& reader) { TakeLocalRow(reader); });
        if (!references_) references_ = Refs::Read(context_);
    }

    void TakeLocalRow(const platform::orm::RowReader& reader) {
        const auto& columns = Table<R>::Def().Columns;
        ++localCount_;
        columns[0].Read(key_, reader, 0);
        const Guid& id = key_.Id;
        Entry* entry = EntryOf(id);
        if (!entry) {
            // A row whose key the cloud holds but this merge does not take
            // is neither overwritten nor offered for upload.
            const bool inCloud = keysWithoutEntry_.contains(id);
            if (inCloud && !JudgesEveryRow<Traits>()) return;
            R& row = ReadWhole(reader, false);
            if (!inCloud) localOnly_.push_back(&row);
            return;
        }
        const int stamp = StampColumn<R>();
        columns[stamp].Read(key_, reader, stamp);
        entry->hasLocal = true;
        entry->localStamp = LocalStamp(key_);
        if (JudgesEveryRow<Traits>() || (entry->localStamp && entry->stamp < *entry->localStamp))
            entry->local = &ReadWhole(reader, true);
    }

    // The row under the reader as a record; its key, and its stamp when
    // stampRead, are read already.
    R& ReadWhole(const platform::orm::RowReader& reader, bool stampRead) {
        const auto& columns = Table<R>::Def().Columns;
        R& row = local_.emplace_back();
        row.Id = key_.Id;
        const int stamp = stampRead ? StampColumn<R>() : -1;
        if (stampRead) row.ChangeStamp = std::move(key_.ChangeStamp);
        for (int i = 1; i < static_cast<int>(columns.size()); ++i)
            if (i != stamp) columns[static_cast<std::size_t>(i)].Read(row, reader, i);
        return row;
    }

    // Which incoming records are added, which overwrite a row, and which
    // local rows are newer here.
    void Classify() {
        emptyTable_ = localCount_ == 0;
        for (auto& entry : entries_) {
            if (!entry.hasLocal) {
                if (TakeReferences(entry)) adds_.push_back(&entry);
                continue;
            }
            if (!entry.localStamp) LogUnreadableLocalStamp(Kind(), entry.in.row->Id);
            if (!entry.localStamp || entry.stamp > *entry.localStamp) {
                // A row of the table refers to principals that exist; an
                // incoming copy that does not would fail the update.
                if (TakeReferences(entry)) overwrites_.push_back(&entry);
            } else if (entry.stamp < *entry.localStamp) {
                entry.changedHere = entry.local;
            }
        }
    }

    // Plans the files of every written record; a record with a refused
    // name is left out before anything is stored.
    void PlanFiles() {
        if (!plan_) return;
        auto planFor = [&](std::vector<Entry*>& list, FileCase fileCase) {
            std::erase_if(list, [&](Entry* entry) {
                auto copies = plan_(entry->in, fileCase);
                try {
                    if (files_.check)
                    for (const auto& copy : copies) files_.check(copy);
                } catch (const platform::core::ArgumentException& error) {
                    LeaveOut(entry->in.row->Id, std::string("a file cannot be stored: ") + error.what());
                    return true;
                }
                anyFile_ = anyFile_ || !copies.empty();
                entry->files = std::move(copies);
                return false;
            });
        };
        planFor(adds_, emptyTable_ ? FileCase::NewIntoEmptyTable : FileCase::NewBesideRows);
        planFor(overwrites_, FileCase::Overwrite);
    }

    // Judged against the rows as they were before the merge, so a
    // combination that the merge moves away from a row is taken by another
    // record only at the next merge.
    void KeepUniqueValues() {
        if constexpr (requires { typename Traits::Unique; }) {
            using U = typename Traits::Unique;
            std::map<std::vector<platform::orm::Value::Storage>, Guid> owners;
            for (const auto& row : local_) owners.emplace(UniqueValues(row, U{}), row.Id);
            std::unordered_set<const Entry*> candidates(adds_.begin(), adds_.end());
            candidates.insert(overwrites_.begin(), overwrites_.end());
            std::unordered_set<const Entry*> refused;
            // In incoming order, so that the first record of a combination counts.
            for (const auto& entry : entries_) {
                if (!candidates.contains(&entry)) continue;
                auto values = UniqueValues(*entry.in.row, U{});
                // A row that keeps its own combination takes nobody's.
                if (entry.local && UniqueValues(*entry.local, U{}) == values) continue;
                if (owners.emplace(std::move(values), entry.in.row->Id).second) continue;
                refused.insert(&entry);
                LeaveOut(entry.in.row->Id, "another record has the same " + JoinedNames(U{}));
            }
            std::erase_if(adds_, [&](const Entry* entry) { return refused.contains(entry); });
            std::erase_if(overwrites_, [&](const Entry* entry) { return refused.contains(entry); });
        }
    }

    // Only a written row that carries the flag calls for the rule; rows that
    // already carried it side by side are not the merge's doing.
    void SettleExclusiveFlag() {
        if constexpr (requires { Traits::ExclusiveFlag; }) {
            constexpr auto flag = Traits::ExclusiveFlag;
            struct Holder {
                R* row;
                DateTime stamp;
                // The incoming record's entry, or none for a local row.
                Entry* entry;
            };
            std::vector<Holder> holders;
            std::unordered_set<Guid> written;
            for (const auto* list : {&adds_, &overwrites_})
                for (Entry* entry : *list) {
                    written.insert(entry->in.row->Id);
                    if ((*entry->in.row).*flag) holders.push_back({entry->in.row.get(), entry->stamp, entry});
                }
            if (holders.empty()) return;
            for (auto& row : local_)
                if (row.*flag && !written.contains(row.Id))
                    holders.push_back({&row, LocalStamp(row).value_or(DateTime::MinValue()), nullptr});
            const Holder* keeper = &holders.front();
            for (const auto& holder : holders)
                if (holder.stamp > keeper->stamp || (holder.stamp == keeper->stamp && holder.row->Id < keeper->row->Id))
                    keeper = &holder;
            for (const auto& holder : holders) {
                if (&holder == keeper) continue;
                (*holder.row).*flag = false;
                // Just after both stamps, not now: a real edit made elsewhere
                // after the keeper's stamp must still win over this copy.
                SetStamp(*holder.row, std::max(holder.stamp, keeper->stamp).AddTicks(1));
                if (!holder.entry) restamped_.push_back(holder.row);
                // A local row the cloud lacks goes up as new anyway.
                if (Entry* entry = holder.entry ? holder.entry : EntryOf(holder.row->Id)) entry->changedHere = holder.row;
            }
        }
    }

    platform::async::Task<> WriteAsync() {
        FileStore store = anyFile_ ? files_.open() : FileStore();
        auto storeFiles = [&](const Entry& entry) {
            for (const auto& copy : entry.files) store(copy);
        };
        std::vector<std::shared_ptr<R>> rowsToAdd;
        rowsToAdd.reserve(adds_.size());
        for (const Entry* entry : adds_) {
            storeFiles(*entry);
            rowsToAdd.push_back(entry->in.row);
        }
        if (!rowsToAdd.empty()) co_await context_.template Set<R>().AddRangeAsync(std::move(rowsToAdd));
        // The updates wait for the caller's save too, which runs them ahead
        // of its inserts in its one transaction: what the merge writes lands
        // whole or not at all, and a commit of their own would cost the file
        // writes and syncs a second time.
        for (const Entry* entry : overwrites_) {
            context_.ExecuteWithNextSave(UpdateSql<Traits>(), UpdateValues<Traits>(*entry->in.row));
            storeFiles(*entry);
        }
        for (const R* row : restamped_) context_.ExecuteWithNextSave(UpdateSql<Traits>(), UpdateValues<Traits>(*row));
    }

    // First the rows changed here, in incoming order, then the rows the
    // cloud lacks; none when everything incoming went into an empty table.
    MergeResult<M> Report() const {
        MergeResult<M> result;
        const auto changedHere =
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.changedHere; });
        if (!(emptyTable_ && !input_.empty() && changedHere == 0)) {
            result.emplace();
            result->reserve(static_cast<std::size_t>(changedHere) + localOnly_.size());
            for (const auto& entry : entries_)
                if (entry.changedHere) result->push_back(ToModel(*entry.changedHere, 1));
            for (const R* row : localOnly_) result->push_back(ToModel(*row, 0));
        }
        result.LeftOut = leftOut_;
        return result;
    }

    Entry* EntryOf(const Guid& id) {
        auto it = entryOf_.find(id);
        return it == entryOf_.end() ? nullptr : &entries_[it->second];
    }

    // None when the local stamp cannot be read (written before stamps were
    // checked); such a row counts as older than any readable copy.
    static std::optional<DateTime> LocalStamp(const R& row) {
        try {
            return StampOf(row);
        } catch (const StampFormatException&) {
            return std::nullopt;
        }
    }

    bool TakeReferences(const Entry& entry) {
        if (references_->Pass(*entry.in.row)) return true;
        LeaveOut(entry.in.row->Id, "a row that the record refers to is missing here");
        return false;
    }

    void LeaveOut(const Guid& id, std::string_view why) {
        ++leftOut_;
        LogLeftOut(Kind(), id, why);
    }

    AppDbContext& context_;
    std::vector<Incoming<Traits>> input_;
    FilePlan<Traits> plan_;
    FileHooks files_;
    // The keys the cloud holds that have no entry: those the fetch could not
    // read and those of records left out while reading.
    std::unordered_set<Guid> keysWithoutEntry_;

    std::vector<Entry> entries_;
    // The entry of each incoming key.
    std::unordered_map<Guid, std::size_t> entryOf_;

    std::optional<Refs> references_;
    // The local rows read whole; a deque, so that the pointers to them hold.
    std::deque<R> local_;
    // The key and stamp of the row being read.
    R key_;
    std::size_t localCount_ = 0;
    bool emptyTable_ = false;
    // The local rows the cloud lacks, in table order.
    std::vector<const R*> localOnly_;

    std::vector<Entry*> adds_;
    std::vector<Entry*> overwrites_;
    // Local rows that lost the exclusive flag, written again without it.
    std::vector<const R*> restamped_;
    bool anyFile_ = false;
    std::size_t leftOut_ = 0;
};

} // namespace detail

// The merge of a table whose ChangeStamp is text: stamps are read in either
// stamp format and compared by their ticks. `unreadable` are the keys of the
// cloud records the fetch could not read.
template <class Traits>
platform::async::Task<MergeResult<typename Traits::Model>>
MergeTextStamped(AppDbContext& context, std::vector<std::shared_ptr<typename Traits::Record>> incoming,
                 std::vector<platform::core::Guid> unreadable = {}) {
    std::vector<Incoming<Traits>> entries;
    entries.reserve(incoming.size());
    for (auto& record : incoming) {
        if (!record) throw platform::core::ArgumentNullException("incoming");
        entries.push_back({std::move(record), nullptr});
    }
    detail::Merge<Traits> merge(context, std::move(entries), std::move(unreadable), {}, {});
    co_return co_await merge.RunAsync();
}

// The merge of a table whose ChangeStamp is a date-time, fed with models
// that may carry files: stamps compare by ticks, and the files of every
// record that is added or written over a local row are stored through
// `files`, each checked before anything is written.
template <class Traits>
platform::async::Task<MergeResult<typename Traits::Model>>
MergeDateStamped(AppDbContext& context, std::vector<std::shared_ptr<typename Traits::Model>> incoming,
                 std::vector<platform::core::Guid> unreadable, FilePlan<Traits> plan, FileHooks files) {
    std::vector<Incoming<Traits>> entries;
    entries.reserve(incoming.size());
    for (auto& model : incoming) {
        if (!model) throw platform::core::ArgumentNullException("incoming");
        auto row = ToRow(*model);
        entries.push_back({std::move(row), std::move(model)});
    }
    detail::Merge<Traits> merge(context, std::move(entries), std::move(unreadable), std::move(plan), std::move(files));
    co_return co_await merge.RunAsync();
}

} // namespace merge
} // namespace kelo
