// Cloud records as other devices save them. The input is text: the kind's
// number, the record name, then one value a line as <type><key number>=<value>
// with type s (text), i (number), d (date as ticks), a (asset) or r
// (reference); the key number picks one of the kind's keys.

#include "FuzzCheck.h"

#include "head/cloud/CloudKinds.h"

#include <array>
#include <charconv>
#include <vector>

using kelo::fuzz::Require;
using platform::cloudkit::Record;
using platform::cloudkit::RecordID;
using platform::cloudkit::RecordValue;
using platform::core::DateTime;

namespace {

// Turns the input into a cloud record, reads it as a row and checks that the row survives being
// written and read again. The entry point takes the first line as the kind's number and the second
// as the record name, then hands the remaining lines to the CheckKind instance that the number
// selects. CheckKind fills the record through NumberOf and ValueOf, and a record the format
// refuses ends the run quietly. NextLine consumes the shared view from the front, so the calls
// must keep the order of the input.
std::string_view NextLine(std::string_view& rest) {
    const auto end = rest.find('\n');
    const auto line = rest.substr(0, end);
    // With no line break left, the line is all that remains and the rest becomes empty, which ends
    // CheckKind's loop.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

template <class T>
std::optional<T> NumberOf(std::string_view text) {
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit, so the end is compared too: "12x"
    // is refused, as are an empty text and a number too large for T.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::optional<RecordValue> ValueOf(char type, std::string_view text) {
    switch (type) {
    case 's': return RecordValue(std::string(text));
    case 'i':
        if (auto number = NumberOf<std::int64_t>(text)) return RecordValue(*number);
        break;
    case 'd':
        // The remainder brings any unsigned number into 0 to MaxTicks, so MaxTicks + 1 becomes 0
        // and no date is lost to the range.
        if (auto ticks = NumberOf<std::uint64_t>(text))
            return RecordValue(DateTime(static_cast<long long>(*ticks % (DateTime::MaxTicks + 1)),
                                        platform::core::DateTimeKind::Utc));
        break;
    case 'a': return RecordValue(platform::cloudkit::Asset(std::string(text)));
    case 'r': return RecordValue(platform::cloudkit::Reference{RecordID{std::string(text), {}}, {}});
    }
    // Reached for an unknown type letter or an unreadable number; CheckKind still passes the empty
    // value to Set.
    return std::nullopt;
}

template <class Cloud>
void CheckKind(std::string_view name, std::string_view lines) {
    using Row = typename Cloud::Row;
    const auto& format = Cloud::Kind().Format();
    std::vector<std::string> keys;
    for (const auto& column : platform::orm::Table<Row>::Def().Columns)
        if (format.Carries(column.Name)) keys.push_back(format.KeyOf(column.Name));

    const RecordID id{std::string(name), {}};
    Record incoming(format.RecordType(), id);
    while (!lines.empty()) {
        const auto line = NextLine(lines);
        const auto equals = line.find('=');
        // A line without "=" is skipped, which also means that front() and substr(1) below have at
        // least one character to work on.
        if (line.empty() || equals == std::string_view::npos) continue;
        const auto index = NumberOf<std::size_t>(line.substr(1, equals - 1));
        if (!index) continue;
        // Any key number hits a key: with 12 keys, "s14=abc" sets key 2 to the text "abc". A
        // repeated key number sets the same key again.
        incoming.Set(keys[*index % keys.size()], ValueOf(line.front(), line.substr(equals + 1)));
    }

    std::shared_ptr<Row> row;
    try {
        row = format.Read(incoming);
    } catch (const kelo::head::CloudRecordFormatException&) {
        return;
    }

    // What was read writes out as a record that reads back to the same row:
    // writing it again gives the same values.
    Record written(format.RecordType(), id);
    format.Write(*row, written);
    std::shared_ptr<Row> again;
    try {
        again = format.Read(written);
    } catch (const kelo::head::CloudRecordFormatException& error) {
        Require(false, "a written record cannot be read", error.what());
    }
    Record rewritten(format.RecordType(), id);
    format.Write(*again, rewritten);
    // The two written records are compared, not the incoming one, so a value that Read brings into
    // another form is no failure.
    Require(written.AllValues() == rewritten.AllValues(), "a written record does not read back", name);
}

using Check = void (*)(std::string_view, std::string_view);
// The position is the kind's number in the input, so reordering or inserting rows changes what
// saved inputs test. Numbers wrap around: 14 picks row 2, Expense.
constexpr std::array<Check, 12> Kinds{
    &CheckKind<kelo::head::SyncedKind<kelo::RecordT01>>,
    &CheckKind<kelo::head::SyncedKind<kelo::RecordT03>>,
    &CheckKind<kelo::head::SyncedKind<kelo::Expense>>,
    &CheckKind<kelo::head::SyncedKind<kelo::RecordT04>>,
    &CheckKind<kelo::head::SyncedKind<kelo::Maintenance>>,
    &CheckKind<kelo::head::SyncedKind<kelo::SupportingDocument>>,
    &CheckKind<kelo::head::SyncedKind<kelo::RecordT16>>,
    &CheckKind<kelo::head::SyncedKind<kelo::RecordT11>>,
    &CheckKind<kelo::head::SyncedKind<kelo::ScheduledService>>,
    &CheckKind<kelo::head::SyncedKind<kelo::Shop>>,
    &CheckKind<kelo::head::SyncedKind<kelo::Vehicle>>,
    &CheckKind<kelo::head::SyncedKind<kelo::RecordT13>>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto rest = kelo::fuzz::AsText(data, size);
    const auto kind = NumberOf<std::size_t>(NextLine(rest));
    if (!kind) return 0;
    const auto name = NextLine(rest);
    Kinds[*kind % Kinds.size()](name, rest);
    return 0;
}
