#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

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
    using Values = std::map<std::string, RecordValue, std::less<>>;

    Record(std::string recordType, RecordID id) : recordType_(std::move(recordType)), id_(std::move(id)) {}

    const std::string& RecordType() const noexcept { return recordType_; }
    const RecordID& Id() const noexcept { return id_; }
    const std::optional<std::string>& RecordChangeTag() const noexcept { return changeTag_; }
    // Set by the database on the records it hands out.
    void SetRecordChangeTag(std::optional<std::string> tag) { changeTag_ = std::move(tag); }

    // Null when the key has no value.
    const RecordValue* Get(std::string_view key) const {
        auto found = values_.find(key);
        return found == values_.end() ? nullptr : &found->second;
    }
    // Null when the key has no value or a value of another kind.
    template <class T>
    const T* GetIf(std::string_view key) const {
        const RecordValue* value = Get(key);
        return value ? std::get_if<T>(value) : nullptr;
    }

    // Assigning nothing (std::nullopt) removes the key's value.
    void Set(std::string key, std::optional<RecordValue> value) {
        if (value) {
            // The stores read a record's values in key order: each goes last.
            values_.insert_or_assign(values_.end(), std::move(key), std::move(*value));
        } else {
            values_.erase(key);
        }
    }

    const Values& AllValues() const noexcept { return values_; }

private:
    std::string recordType_;
    RecordID id_;
    std::optional<std::string> changeTag_;
    Values values_;
};

using RecordPtr = std::shared_ptr<Record>;

} // namespace platform::cloudkit
