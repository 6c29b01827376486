#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Guid.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::orm {

// The value types a column can have.
enum class ValueType { Guid, Text, Bool, Int, DateTime, Decimal, Binary };

using Blob = std::vector<std::uint8_t>;

// A value as SQLite stores it: null, an integer, a text or a blob.
// Guids are stored as their 36-character lower-case text, date-times as
// "yyyy-MM-dd HH:mm:ss.fffffff" (sorts as text and keeps every tick),
// decimals as their exact canonical text, bools and ints as integers.
class Value {
public:
    using Storage = std::variant<std::monostate, long long, std::string, Blob>;

    Value() = default;
    explicit Value(Storage storage) : storage_(std::move(storage)) {}

    // From any value of a column type (see ColumnTraits below).
    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, Value> && !std::is_same_v<std::decay_t<T>, Storage>)
    Value(const T& value);
    Value(const char* text) : storage_(std::string(text)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(storage_); }
    const Storage& Get() const { return storage_; }
    Storage& Get() { return storage_; }

    friend bool operator==(const Value&, const Value&) = default;

private:
    Storage storage_;
};

// The form in which SQLite holds one value.
enum class StoredKind { Null, Integer, Float, Text, Blob };

// The columns of the current row of a query: as values, or read in place
// (the texts and bytes stay valid until the next column or row is read),
// which spares a copy of every text that is parsed anyway.
class RowReader {
public:
    virtual ~RowReader() = default;
    virtual int ColumnCount() const = 0;
    virtual Value Get(int column) const = 0;

    virtual StoredKind KindAt(int column) const = 0;
    virtual long long IntegerAt(int column) const = 0;
    virtual std::string_view TextAt(int column) const = 0;
    virtual std::span<const std::uint8_t> BytesAt(int column) const = 0;
};

std::string FormatStoredDateTime(core::DateTime value);
core::DateTime ParseStoredDateTime(std::string_view text);

// How a C++ type maps to a column: its value type, whether it can be null, and
// its conversion to and from the stored value. Reading a value of the wrong
// stored form throws InvalidCastException.
template <class T>
struct ColumnTraits;

namespace detail {
[[noreturn]] void ThrowBadStoredValue(std::string_view expected);
[[noreturn]] void ThrowNullIntoNonNullable();

[[noreturn]] void ThrowBadStoredKind(StoredKind kind, std::string_view expected);

inline long long IntegerAt(const RowReader& row, int column) {
    const StoredKind kind = row.KindAt(column);
    if (kind != StoredKind::Integer) ThrowBadStoredKind(kind, "an integer");
    return row.IntegerAt(column);
}
inline std::string_view TextAt(const RowReader& row, int column) {
    const StoredKind kind = row.KindAt(column);
    if (kind != StoredKind::Text) ThrowBadStoredKind(kind, "a text");
    return row.TextAt(column);
}

inline long long IntegerOf(const Value& v) {
    if (auto p = std::get_if<long long>(&v.Get())) return *p;
    if (v.IsNull()) ThrowNullIntoNonNullable();
    ThrowBadStoredValue("an integer");
}
inline const std::string& TextOf(const Value& v) {
    if (auto p = std::get_if<std::string>(&v.Get())) return *p;
    if (v.IsNull()) ThrowNullIntoNonNullable();
    ThrowBadStoredValue("a text");
}
} // namespace detail

template <>
struct ColumnTraits<core::Guid> {
    static constexpr ValueType Type = ValueType::Guid;
    static constexpr bool Nullable = false;
    static Value::Storage ToStorage(const core::Guid& v) { return v.ToString(); }
    static core::Guid FromValue(const Value& v) { return core::Guid::Parse(detail::TextOf(v)); }
    static core::Guid Read(const RowReader& row, int column) { return core::Guid::Parse(detail::TextAt(row, column)); }
};

template <>
struct ColumnTraits<std::string> {
    static constexpr ValueType Type = ValueType::Text;
    static constexpr bool Nullable = false;
    static Value::Storage ToStorage(const std::string& v) { return v; }
    static std::string FromValue(const Value& v) { return detail::TextOf(v); }
    static std::string Read(const RowReader& row, int column) { return std::string(detail::TextAt(row, column)); }
    static std::string FromValue(Value&& v) {
        if (auto p = std::get_if<std::string>(&v.Get())) return std::move(*p);
        return FromValue(v);
    }
};

template <>
struct ColumnTraits<bool> {
    static constexpr ValueType Type = ValueType::Bool;
    static constexpr bool Nullable = false;
    static Value::Storage ToStorage(bool v) { return static_cast<long long>(v ? 1 : 0); }
    static bool FromValue(const Value& v) { return detail::IntegerOf(v) != 0; }
    static bool Read(const RowReader& row, int column) { return detail::IntegerAt(row, column) != 0; }
};

template <>
struct ColumnTraits<int> {
    static constexpr ValueType Type = ValueType::Int;
    static constexpr bool Nullable = false;
    static Value::Storage ToStorage(int v) { return static_cast<long long>(v); }
    static int FromValue(const Value& v) { return static_cast<int>(detail::IntegerOf(v)); }
    static int Read(const RowReader& row, int column) { return static_cast<int>(detail::IntegerAt(row, column)); }
};

template <>
struct ColumnTraits<core::DateTime> {
    static constexpr ValueType Type = ValueType::DateTime;
    static constexpr bool Nullable = false;
    static Value::Storage ToStorage(const core::DateTime& v) { return FormatStoredDateTime(v); }
    static core::DateTime FromValue(const Value& v) { return ParseStoredDateTime(detail::TextOf(v)); }
    static core::DateTime Read(const RowReader& row, int column) {
        return ParseStoredDateTime(detail::TextAt(row, column));
    }
};

template <>
struct ColumnTraits<core::Decimal> {
    static constexpr ValueType Type = ValueType::Decimal;
    static constexpr bool Nullable = false;
    static Value::Storage ToStorage(const core::Decimal& v) { return v.ToString(); }
    static core::Decimal FromValue(const Value& v) { return core::Decimal::Parse(detail::TextOf(v)); }
    static core::Decimal Read(const RowReader& row, int column) {
        return core::Decimal::Parse(detail::TextAt(row, column));
    }
};

template <>
struct ColumnTraits<Blob> {
    static constexpr ValueType Type = ValueType::Binary;
    static constexpr bool Nullable = false;
    static Value::Storage ToStorage(const Blob& v) { return v; }
    static Blob FromValue(const Value& v) {
        if (auto p = std::get_if<Blob>(&v.Get())) return *p;
        if (v.IsNull()) detail::ThrowNullIntoNonNullable();
        detail::ThrowBadStoredValue("a blob");
    }
    static Blob FromValue(Value&& v) {
        if (auto p = std::get_if<Blob>(&v.Get())) return std::move(*p);
        return FromValue(v);
    }
    static Blob Read(const RowReader& row, int column) {
        const StoredKind kind = row.KindAt(column);
        if (kind != StoredKind::Blob) detail::ThrowBadStoredKind(kind, "a blob");
        const auto bytes = row.BytesAt(column);
        return Blob(bytes.begin(), bytes.end());
    }
};

// An optional value is the nullable column of its value type.
template <class T>
struct ColumnTraits<std::optional<T>> {
    static constexpr ValueType Type = ColumnTraits<T>::Type;
    static constexpr bool Nullable = true;
    static Value::Storage ToStorage(const std::optional<T>& v) {
        return v ? ColumnTraits<T>::ToStorage(*v) : Value::Storage{};
    }
    static std::optional<T> FromValue(const Value& v) {
        if (v.IsNull()) return std::nullopt;
        return ColumnTraits<T>::FromValue(v);
    }
    static std::optional<T> FromValue(Value&& v) {
        if (v.IsNull()) return std::nullopt;
        return ColumnTraits<T>::FromValue(std::move(v));
    }
    static std::optional<T> Read(const RowReader& row, int column) {
        if (row.KindAt(column) == StoredKind::Null) return std::nullopt;
        return ColumnTraits<T>::Read(row, column);
    }
};

template <class T>
    requires(!std::is_same_v<std::decay_t<T>, Value> && !std::is_same_v<std::decay_t<T>, Value::Storage>)
Value::Value(const T& value) : storage_(ColumnTraits<T>::ToStorage(value)) {}

} // namespace platform::orm
