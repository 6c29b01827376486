#pragma once

// The cloud record of each synchronised kind: one key per column of the
// kind's table, driven by the table's description. A kind states only where
// it departs from the defaults (FormatDifference); a kind's model is written
// through the binding list of its row (shared/data/models/ModelBinding.h).

#include "platform/cloudkit/Record.h"
#include "platform/core/Errors.h"
#include "platform/core/Guid.h"
#include "platform/orm/Model.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::head {

// The key texts that several kinds share. They are the names of the columns
// that hold the shared values, so a column's key follows from its name
// (KeyOf); FolderKey belongs to no column.
class CloudKeys {
public:
    static constexpr std::string_view ChangeStampKey = "ChangeStamp";
    static constexpr std::string_view FlagKey = "RecordFlag";
    static constexpr std::string_view LeadTextKey = "Name";
    static constexpr std::string_view NoteTextKey = "Description";
    static constexpr std::string_view VehicleIdKey = "VehicleId";
    static constexpr std::string_view ShopIdKey = "ShopId";
    static constexpr std::string_view EntryDateKey = "Date";
    static constexpr std::string_view FolderKey = "Folder";
    static constexpr std::string_view FileNameKey = "Detail6";
    static constexpr std::string_view SharedTextKeyA = "Detail5";
    static constexpr std::string_view SharedTextKeyB = "Detail1";
    static constexpr std::string_view SharedTextKeyC = "Detail4";
    static constexpr std::string_view SharedTextKeyD = "Detail3";

    // The text of every date key, read back exactly in the invariant culture
    // (the text keeps every tick, whatever the owner's regional settings).
    static constexpr std::string_view DateFormat = "yyyy-MM-dd'T'HH:mm:ss.fffffff";

    // The shared key of that column name, or else the kind's own key.
    static std::string KeyOf(std::string_view recordType, std::string_view column);
    // A key of the kind alone: "<record type>_<name>", distinct from every
    // shared key and every key of another kind.
    static std::string OwnKey(std::string_view recordType, std::string_view name);
};

// How a column's value is stored under its key. Default takes the encoding
// of the column's value type: a text as plain text, a key as identifier text,
// an optional key as optional identifier, a bool as flag, an int as integer,
// a date-time as date text, a decimal as decimal text.
enum class CloudEncoding {
    Default,
    PlainText,          // a column without text leaves the key without value
    TextOrEmpty,        // a column without text is stored as the empty text
    Identifier,         // the key's 36-character text
    OptionalIdentifier, // the empty text for no key; read back, "" or no value is no key
    DateText,           // CloudKeys::DateFormat
    DecimalText,        // the exact invariant text of the decimal
    Flag,               // the number 1 or 0; read back, any number but 0 is true
    Integer,            // the number
    OptionalInteger,    // an integer that may have no value (a model's empty number); absent, reads back as the column's default
    NotCarried,         // the column is not part of the record
};

// A record that cannot be read: a key without a value that the column needs,
// or with a value that does not convert.
class CloudRecordFormatException : public platform::core::Exception {
public:
    using Exception::Exception;
};

namespace detail {
CloudEncoding DefaultEncoding(platform::orm::ValueType type, bool nullable);
// The value to store for the column's value; none removes the key's value.
std::optional<platform::cloudkit::RecordValue> Encode(const platform::orm::Value& value, CloudEncoding encoding);
// The column's value read from the key; none leaves the column as it is.
std::optional<platform::orm::Value> Decode(const platform::cloudkit::Record& record, const std::string& key,
                                           CloudEncoding encoding);
// A record name as the key it names; none for a name that names no key or
// the empty key (which would be replaced by a new key on every import).
std::optional<platform::core::Guid> TryParseRecordName(std::string_view name);
// As TryParseRecordName; CloudRecordFormatException instead of none.
platform::core::Guid ParseRecordName(std::string_view name);
[[noreturn]] void ThrowUnknownColumn(std::string_view table, std::string_view column);
} // namespace detail

// Where a kind departs from the defaults for one column: its encoding
// (Default keeps it) and its key (empty keeps CloudKeys::KeyOf).
struct FormatDifference {
    std::string_view Column;
    CloudEncoding Encoding = CloudEncoding::Default;
    std::string_view Key = {};
};

// The keys of one table's record. The record type is the table's name; the
// record name is the text of the key column, which no key repeats.
template <class Row>
class RecordFormat {
public:
    explicit RecordFormat(std::initializer_list<FormatDifference> differences) {
        const auto& def = platform::orm::Table<Row>::Def();
        recordType_ = std::string(def.Name);
        for (const auto& difference : differences)
            if (!def.FindColumnByName(difference.Column)) detail::ThrowUnknownColumn(def.Name, difference.Column);
        for (auto column = def.Columns.begin() + 1; column != def.Columns.end(); ++column) {
            Entry entry{&*column, CloudKeys::KeyOf(recordType_, column->Name),
                        detail::DefaultEncoding(column->Type, column->Nullable)};
            for (const auto& difference : differences) {
                if (difference.Column != column->Name) continue;
                if (difference.Encoding != CloudEncoding::Default) entry.encoding = difference.Encoding;
                if (!difference.Key.empty()) entry.key = std::string(difference.Key);
            }
            if (entry.encoding != CloudEncoding::NotCarried) entries_.push_back(std::move(entry));
        }
    }

    const std::string& RecordType() const noexcept { return recordType_; }

    // The key of a carried column.
    const std::string& KeyOf(std::string_view column) const { return Find(column).key; }
    bool Carries(std::string_view column) const {
        for (const auto& entry : entries_)
            if (entry.column->Name == column) return true;
        return false;
    }

    // Sets the key of every carried column, replacing what the record held.
    void Write(const Row& row, platform::cloudkit::Record& record) const {
        for (const auto& entry : entries_) WriteEntry(entry, row, record);
    }

    // The row of a record named by its key's text. Throws
    // CloudRecordFormatException when the record cannot be read.
    std::shared_ptr<Row> Read(const platform::cloudkit::Record& record) const {
        return Read(record, detail::ParseRecordName(record.Id().RecordName));
    }
    // The row of a record whose key is known otherwise.
    std::shared_ptr<Row> Read(const platform::cloudkit::Record& record, platform::core::Guid id) const {
        auto row = std::make_shared<Row>();
        platform::orm::Table<Row>::Def().Columns.front().Set(*row, platform::orm::Value(id));
        for (const auto& entry : entries_) {
            if (auto value = detail::Decode(record, entry.key, entry.encoding))
                entry.column->Set(*row, std::move(*value));
        }
        return row;
    }

    // A carried column: its key and how its value is stored.
    struct Entry {
        const platform::orm::ColumnDef<Row>* column;
        std::string key;
        CloudEncoding encoding;
    };
    const std::vector<Entry>& Entries() const noexcept { return entries_; }

private:
    const Entry& Find(std::string_view column) const {
        for (const auto& entry : entries_)
            if (entry.column->Name == column) return entry;
        detail::ThrowUnknownColumn(recordType_, column);
    }

    static void WriteEntry(const Entry& entry, const Row& row, platform::cloudkit::Record& record) {
        record.Set(entry.key, detail::Encode(entry.column->Get(row), entry.encoding));
    }

    std::string recordType_;
    std::vector<Entry> entries_;
};

// One synchronised kind: the record format of its table, and the model
// written straight into the record through the kind's binding list (every
// carried column must be bound). Constructed in CloudKinds.cpp, the only
// source that reads the binding lists.
template <class Row, class Model>
class CloudKind {
public:
    using RowType = Row;
    using ModelType = Model;

    explicit CloudKind(std::initializer_list<FormatDifference> differences = {});

    const RecordFormat<Row>& Format() const noexcept { return format_; }
    const std::string& RecordType() const noexcept { return format_.RecordType(); }

    // Every key of the model's record.
    void Write(const Model& model, platform::cloudkit::Record& record) const {
        for (const auto& writer : writers_) WriteOne(writer, model, record);
    }
    // The keys of the named columns only, in the order given.
    void Write(const Model& model, platform::cloudkit::Record& record,
               std::initializer_list<std::string_view> columns) const {
        for (auto column : columns) WriteOne(Find(column), model, record);
    }
    std::shared_ptr<Row> Read(const platform::cloudkit::Record& record) const { return format_.Read(record); }

private:
    struct Writer {
        const typename RecordFormat<Row>::Entry* entry;
        platform::orm::Value (*stored)(const Model&);
    };

    const Writer& Find(std::string_view column) const {
        for (const auto& writer : writers_)
            if (writer.entry->column->Name == column) return writer;
        detail::ThrowUnknownColumn(RecordType(), column);
    }

    static void WriteOne(const Writer& writer, const Model& model, platform::cloudkit::Record& record) {
        record.Set(writer.entry->key, detail::Encode(writer.stored(model), writer.entry->encoding));
    }

    RecordFormat<Row> format_;
    std::vector<Writer> writers_;
};

} // namespace kelo::head
