/*
 * Converts single column values to and from the values of a cloud record, and derives the keys
 * they are stored under. Writing goes through Encode and reading through Decode, both steered by
 * the encoding that DefaultEncoding or a kind's difference chose for the column. Reading is
 * lenient about the stored type, since most conversions start from a text form, but a value that
 * does not convert raises CloudRecordFormatException with the key in its message. A required
 * column value that is missing on writing raises InvalidOperationException instead.
 */
#include "head/cloud/RecordFormat.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/orm/Value.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <variant>

namespace kelo::head {

using platform::cloudkit::Record;
using platform::cloudkit::RecordValue;
using platform::core::CultureInfo;
using platform::core::DateTime;
using platform::core::Decimal;
using platform::core::Guid;
using platform::orm::Value;
using platform::orm::ValueType;

namespace {

// KeyOf compares column names with this list, so adding or removing an entry changes the key under
// which each kind with such a column stores it, and records already written keep the old key.
constexpr std::array SharedKeys{
    CloudKeys::ChangeStampKey, CloudKeys::FlagKey,        CloudKeys::LeadTextKey,    CloudKeys::NoteTextKey,
    CloudKeys::VehicleIdKey,   CloudKeys::ShopIdKey,      CloudKeys::EntryDateKey,   CloudKeys::FileNameKey,
    CloudKeys::SharedTextKeyA, CloudKeys::SharedTextKeyB, CloudKeys::SharedTextKeyC, CloudKeys::SharedTextKeyD,
};

// Being noreturn, it lets callers use the tested value right after the check and lets TextForm end
// without a return.
[[noreturn]] void Unreadable(const std::string& key, std::string_view why) {
    throw CloudRecordFormatException("The key '" + key + "' " + std::string(why) + ".");
}

const RecordValue& Needed(const RecordValue* value, const std::string& key) {
    if (!value) Unreadable(key, "has no value");
    return *value;
}

// A value's text: a text as it is, a number as its digits.
std::string TextForm(const RecordValue& value, const std::string& key) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    // A native date value is put in the form of the date keys, so it passes the same parse as a
    // date stored as text.
    if (const auto* date = std::get_if<DateTime>(&value))
        return date->ToString(CloudKeys::DateFormat, CultureInfo::InvariantCulture());
    Unreadable(key, "holds no text");
}

// Takes a number directly or parses its text. The whole text must be digits with an optional
// minus: "42" gives 42, while "42 ", "+42" and the empty text are refused. The range check comes
// before the cast, so 2147483648 is reported instead of wrapping.
int Int32Of(const RecordValue& value, const std::string& key) {
    std::int64_t number = 0;
    if (const auto* stored = std::get_if<std::int64_t>(&value)) {
        number = *stored;
    } else {
        const std::string text = TextForm(value, key);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size()) Unreadable(key, "holds no integer");
    }
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        Unreadable(key, "holds a number beyond 32 bits");
    return static_cast<int>(number);
}

Guid GuidOf(const std::string& text, const std::string& key) {
    auto id = Guid::TryParse(text);
    if (!id) Unreadable(key, "holds no identifier");
    return *id;
}

// The date text of a key. The form this program writes is read as the
// stored form it differs from only by the 'T'; any other text, or one that
// fails there, goes through the exact parse, which has the last word.
std::optional<DateTime> DateOfText(const std::string& text) {
    // The written form has 27 characters: 10 for the date, the 'T' at index 10, 8 for the time,
    // the point and 7 digits of fraction.
    if (text.size() == 27 && text[10] == 'T') {
        std::string stored = text;
        stored[10] = ' ';
        try {
            return platform::orm::ParseStoredDateTime(stored);
        } catch (const platform::core::Exception&) {
        }
    }
    return DateTime::TryParseExact(text, CloudKeys::DateFormat, CultureInfo::InvariantCulture());
}

[[noreturn]] void NotStorable(std::string_view what) {
    throw platform::core::InvalidOperationException("A column value cannot be stored as " + std::string(what));
}

} // namespace

// A shared column keeps its bare name, so "Name" stays "Name" for each record type. With record
// type "Shop", a column "Color" outside the list would give "Shop_Color". The comparison is exact,
// including case.
std::string CloudKeys::KeyOf(std::string_view recordType, std::string_view column) {
    for (auto shared : SharedKeys)
        if (shared == column) return std::string(shared);
    return OwnKey(recordType, column);
}

std::string CloudKeys::OwnKey(std::string_view recordType, std::string_view name) {
    return std::string(recordType) + "_" + std::string(name);
}

namespace detail {

// Nullable matters for identifiers only. A nullable integer still gets Integer, which Encode
// refuses for an empty value, so such a column needs OptionalInteger stated as a difference.
// Binary columns end as NotCarried, and RecordFormat then leaves them out.
CloudEncoding DefaultEncoding(ValueType type, bool nullable) {
    switch (type) {
    case ValueType::Guid: return nullable ? CloudEncoding::OptionalIdentifier : CloudEncoding::Identifier;
    case ValueType::Text: return CloudEncoding::PlainText;
    case ValueType::Bool: return CloudEncoding::Flag;
    case ValueType::Int: return CloudEncoding::Integer;
    case ValueType::DateTime: return CloudEncoding::DateText;
    case ValueType::Decimal: return CloudEncoding::DecimalText;
    case ValueType::Binary: break;
    }
    return CloudEncoding::NotCarried;
}

// Works on the column's stored form, where identifiers, decimals and dates are texts and flags are
// numbers. That is why only two alternatives of the value are looked at.
std::optional<RecordValue> Encode(const Value& value, CloudEncoding encoding) {
    const auto* text = std::get_if<std::string>(&value.Get());
    const auto* number = std::get_if<long long>(&value.Get());
    switch (encoding) {
    case CloudEncoding::PlainText:
        if (!text) return std::nullopt;
        return *text;
    case CloudEncoding::TextOrEmpty:
    case CloudEncoding::OptionalIdentifier:
        return text ? *text : std::string();
    case CloudEncoding::Identifier:
    case CloudEncoding::DecimalText:
        if (!text) NotStorable("a text");
        return *text; // the stored forms are the identifier's and the decimal's invariant texts
    case CloudEncoding::DateText:
        if (!text) NotStorable("a date");
        // Parsing and formatting again turns the stored "2024-03-05 14:30:00.0000000" into
        // "2024-03-05T14:30:00.0000000".
        return platform::orm::ParseStoredDateTime(*text).ToString(CloudKeys::DateFormat,
                                                                  CultureInfo::InvariantCulture());
    case CloudEncoding::Flag:
        if (!number) NotStorable("a flag");
        return std::int64_t{*number != 0 ? 1 : 0};
    case CloudEncoding::OptionalInteger:
        // Must precede the number test in the shared case below, which would throw for an empty
        // value.
        if (value.IsNull()) return std::nullopt; // a model's empty number
        [[fallthrough]];
    case CloudEncoding::Integer:
        if (!number) NotStorable("a number");
        return std::int64_t{*number};
    case CloudEncoding::Default:
    case CloudEncoding::NotCarried: break;
    }
    // RecordFormat replaces Default by a concrete encoding and drops NotCarried columns, so its
    // entries do not lead here.
    NotStorable("an uncarried value");
}

// An empty Value and none differ for the caller: RecordFormat::Read sets the column to the former,
// but skips the column for the latter, which keeps what the new row was constructed with.
std::optional<Value> Decode(const Record& record, const std::string& key, CloudEncoding encoding) {
    const RecordValue* stored = record.Get(key);
    switch (encoding) {
    case CloudEncoding::PlainText:
    case CloudEncoding::TextOrEmpty:
        if (!stored) return Value();
        return Value(TextForm(*stored, key));
    case CloudEncoding::OptionalIdentifier: {
        if (!stored) return Value();
        const std::string text = TextForm(*stored, key);
        // Encode writes the empty text for a missing key, so it must be caught before GuidOf,
        // which would report it as unreadable.
        if (text.empty()) return Value();
        return Value(GuidOf(text, key));
    }
    case CloudEncoding::Identifier: return Value(GuidOf(TextForm(Needed(stored, key), key), key));
    case CloudEncoding::DateText: {
        auto date = DateOfText(TextForm(Needed(stored, key), key));
        if (!date) Unreadable(key, "holds no date in the expected form");
        return Value(*date);
    }
    case CloudEncoding::DecimalText: {
        // Going through the text form also accepts a key that holds an integer: 5 is read as "5"
        // and becomes the decimal 5.
        auto amount = Decimal::TryParse(TextForm(Needed(stored, key), key));
        if (!amount) Unreadable(key, "holds no decimal number");
        return Value(*amount);
    }
    case CloudEncoding::Flag: return Value(Int32Of(Needed(stored, key), key) != 0);
    case CloudEncoding::Integer: return Value(Int32Of(Needed(stored, key), key));
    // Only a missing value is tolerated here; one that is present but no 32-bit integer still
    // throws.
    case CloudEncoding::OptionalInteger:
        if (!stored) return std::nullopt;
        return Value(Int32Of(*stored, key));
    case CloudEncoding::Default:
    case CloudEncoding::NotCarried: break;
    }
    return std::nullopt;
}

// Expects the bare key text. A name with a prefix, such as the one SupportingDocumentCloudService
// builds, has to lose it first.
std::optional<Guid> TryParseRecordName(std::string_view name) {
    auto id = Guid::TryParse(name);
    if (!id || *id == Guid()) return std::nullopt;
    return id;
}

Guid ParseRecordName(std::string_view name) {
    auto id = TryParseRecordName(name);
    if (!id) throw CloudRecordFormatException("The record name '" + std::string(name) + "' names no key.");
    return *id;
}

void ThrowUnknownColumn(std::string_view table, std::string_view column) {
    throw platform::core::InvalidOperationException("The table " + std::string(table) + " has no carried column '" +
                                                    std::string(column) + "'");
}

} // namespace detail

} // namespace kelo::head
