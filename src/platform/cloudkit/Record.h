#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/cloudkit/RecordZone.h"
#include "platform/core/DateTime.h"

namespace platform::cloudkit {

struct RecordID {
    std::string RecordName;
    RecordZoneID ZoneID;

    friend bool operator==(const RecordID&, const RecordID&) = default;
};

// A file carried by a record. Made from a local file, which the database
// copies when the record is saved; in a fetched or saved record FileURL() is
// the database's stored copy, which may be missing if it was lost.
class Asset {
public:
    explicit Asset(std::filesystem::path fileURL) : fileURL_(std::move(fileURL)) {}
    const std::filesystem::path& FileURL() const noexcept { return fileURL_; }

    friend bool operator==(const Asset&, const Asset&) = default;

private:
    std::filesystem::path fileURL_;
};

enum class ReferenceAction { None = 0, DeleteSelf = 1 };

// A link to another record of the same zone. With DeleteSelf, deleting the
// target record deletes the record that holds the reference too.
struct Reference {
    RecordID Target;
    ReferenceAction Action = ReferenceAction::None;

    friend bool operator==(const Reference&, const Reference&) = default;
};

// The value under one key. Numbers are 64-bit integers (flags are 0 and 1);
// a date is a point in time and reads back as UTC.
using RecordValue = std::variant<std::string, std::int64_t, core::DateTime, Asset, Reference>;

// A record's values, in key order: one allocation for all of them, where a
// tree would take one per value (a fetch makes thousands of records).
class RecordValues {
public:
    using value_type = std::pair<std::string, RecordValue>;
    using iterator = std::vector<value_type>::const_iterator;
    using const_iterator = iterator;

    RecordValues() = default;
    // Of two values under one key, the later one holds.
    RecordValues(std::initializer_list<value_type> values) {
        for (const auto& [key, value] : values) Assign(key, value);
    }

    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }
    std::size_t size() const noexcept { return items_.size(); }
    bool empty() const noexcept { return items_.empty(); }
    std::size_t count(std::string_view key) const { return Find(key) ? 1 : 0; }

    const RecordValue* Find(std::string_view key) const {
        auto found = LowerBound(key);
        return found != items_.end() && found->first == key ? &found->second : nullptr;
    }

    void Assign(std::string key, RecordValue value) {
        // The stores read a record's values in key order: each goes last.
        if (items_.empty() || items_.back().first < key) {
            items_.emplace_back(std::move(key), std::move(value));
            return;
        }
        auto found = LowerBound(key);
        if (found != items_.end() && found->first == key) {
            items_[static_cast<std::size_t>(found - items_.begin())].second = std::move(value);
        } else {
            items_.emplace(found, std::move(key), std::move(value));
        }
    }

    void Erase(std::string_view key) {
        auto found = LowerBound(key);
        if (found != items_.end() && found->first == key) items_.erase(found);
    }

    void Reserve(std::size_t count) { items_.reserve(count); }

    friend bool operator==(const RecordValues&, const RecordValues&) = default;

private:
    std::vector<value_type>::const_iterator LowerBound(std::string_view key) const {
        return std::lower_bound(items_.begin(), items_.end(), key,
                                [](const value_type& item, std::string_view k) { return item.first < k; });
    }

    std::vector<value_type> items_;
};

// One record: a type, an identifier and values by key. A key without a value
// is absent, which differs from any value (an empty text included).
//
// The change tag names the stored version the record was read from: none in
// a record made here, the database's tag in one it fetched or saved. Saving a
// record with a tag succeeds only while the stored record still has that tag,
// so of two writers that read the same version the second one learns of the
// first instead of overwriting it.
class Record {
public:
    using Values = RecordValues;

    Record(std::string recordType, RecordID id) : recordType_(std::move(recordType)), id_(std::move(id)) {}

    const std::string& RecordType() const noexcept { return recordType_; }
    const RecordID& Id() const noexcept { return id_; }
    const std::optional<std::string>& RecordChangeTag() const noexcept { return changeTag_; }
    // Set by the database on the records it hands out.
    void SetRecordChangeTag(std::optional<std::string> tag) { changeTag_ = std::move(tag); }

    // Null when the key has no value.
    const RecordValue* Get(std::string_view key) const { return values_.Find(key); }
    // Null when the key has no value or a value of another kind.
    template <class T>
    const T* GetIf(std::string_view key) const {
        const RecordValue* value = Get(key);
        return value ? std::get_if<T>(value) : nullptr;
    }

    // Assigning nothing (std::nullopt) removes the key's value.
    void Set(std::string key, std::optional<RecordValue> value) {
        if (value) {
            values_.Assign(std::move(key), std::move(*value));
        } else {
            values_.Erase(key);
        }
    }
    // Room for so many values, for a store that knows how many follow.
    void ReserveValues(std::size_t count) { values_.Reserve(count); }

    const Values& AllValues() const noexcept { return values_; }

private:
    std::string recordType_;
    RecordID id_;
    std::optional<std::string> changeTag_;
    Values values_;
};

using RecordPtr = std::shared_ptr<Record>;

} // namespace platform::cloudkit
