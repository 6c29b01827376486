/*
 * Collects what the database benchmarks share: a file service and a navigation with no behaviour
 * of their own, text matching for SQL, and a hand-written way to open the database and read
 * expenses. A baseline opens the file with OpenFlags, passes it to OpenAsConnectionDoes, selects
 * ExpenseColumns and gives each row to ReadExpense, which relies on that column order.
 * RunWithRatios closes a run: it keeps the result, drops the registered file service and only then
 * calls the clean-up.
 */
#pragma once

#include "RatioReporter.h"
#include "platform/core/DependencyService.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/Page.h"
#include "platform/orm/Value.h"
#include "shared/data/Entities.h"
#include "shared/data/IFileService.h"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

// Hands the data layer the database file of a run.
class FileService final : public kelo::IFileService {
public:
    explicit FileService(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path DatabasePath() const override { return path_; }

private:
    std::filesystem::path path_;
};

// A navigation that nothing uses: the benchmarks open no page.
class NoNavigation final : public platform::forms::INavigation {
public:
    std::vector<std::shared_ptr<platform::forms::Page>> NavigationStack() const override { return {}; }
    std::vector<std::shared_ptr<platform::forms::Page>> ModalStack() const override { return {}; }
    platform::async::Task<> PushAsync(std::shared_ptr<platform::forms::Page>, bool) override { co_return; }
    platform::async::Task<std::shared_ptr<platform::forms::Page>> PopAsync(bool) override { co_return nullptr; }
    platform::async::Task<> PopToRootAsync(bool) override { co_return; }
    platform::async::Task<> PushModalAsync(std::shared_ptr<platform::forms::Page>, bool) override { co_return; }
    platform::async::Task<std::shared_ptr<platform::forms::Page>> PopModalAsync(bool) override { co_return nullptr; }
};

// --- The hand-written side of the baselines ---------------------------------

// The searches' case-insensitive comparisons, as the data layer makes them:
// both texts in NFC, case-folded.
inline std::u16string Folded(const unsigned char* text, int bytes) {
    // Normalizing comes before folding so that an e followed by a combining acute accent equals
    // the single precomposed letter. If ICU cannot supply its NFC data, the text is still folded,
    // just not normalized.
    auto s = icu::UnicodeString::fromUTF8(icu::StringPiece(reinterpret_cast<const char*>(text), bytes));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status)) s = nfc->normalize(s, status);
    // Full case folding can change the length, as when "ß" becomes "ss", so the length is taken
    // afterwards. The buffer need not end in a zero and belongs to s, hence the copy with an
    // explicit length.
    s.foldCase();
    return {reinterpret_cast<const char16_t*>(s.getBuffer()), static_cast<std::size_t>(s.length())};
}

// SQL functions contains_ci(text, part) and starts_with_ci(text, part); a null text matches nothing.
template <bool AtStart>
void MatchIgnoringCase(sqlite3_context* context, int, sqlite3_value** arguments) {
    // SQLite gives a null pointer for the text of a NULL, so this case is answered before any text
    // is read. An empty part, in contrast, matches each text that is not null.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const auto haystack = Folded(sqlite3_value_text(arguments[0]), sqlite3_value_bytes(arguments[0]));
    const auto needle = Folded(sqlite3_value_text(arguments[1]), sqlite3_value_bytes(arguments[1]));
    sqlite3_result_int(context, AtStart ? haystack.starts_with(needle) : haystack.find(needle) != std::u16string::npos);
}
inline void ContainsIgnoringCase(sqlite3_context* context, int count, sqlite3_value** arguments) {
    MatchIgnoringCase<false>(context, count, arguments);
}
inline void StartsWithIgnoringCase(sqlite3_context* context, int count, sqlite3_value** arguments) {
    MatchIgnoringCase<true>(context, count, arguments);
}

// The plain connections open the file as Connection does.
inline const int OpenFlags = SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_FULLMUTEX;

// Foreign keys are off by default in SQLite and are set per connection, so each plain connection
// needs this call before it starts a transaction. A locked database is retried for up to 5,000 ms
// before an error comes back.
inline void OpenAsConnectionDoes(SQLite::Database& db) {
    db.setBusyTimeout(5000);
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA synchronous = FULL");
    db.exec("PRAGMA foreign_keys = ON");
}

// ReadExpense fetches these by position, from 0 for Id to 8 for RecordFlag, so a change of order
// or a new column has to be made in both places.
inline constexpr const char* ExpenseColumns =
    "\"Id\", \"Amount\", \"Description\", \"Date\", \"Kind\", \"VehicleId\", \"Flag1\", \"ChangeStamp\", "
    "\"RecordFlag\"";

// The view points into memory that SQLite owns and lasts only until the statement steps on or is
// reset. Copy the text if it has to outlive the row.
inline std::string_view TextOf(const SQLite::Column& column) {
    return {column.getText(), static_cast<std::size_t>(column.getBytes())};
}

// Keeps a NULL apart from an empty string: the first gives nullopt, the second a string of length
// zero.
inline std::optional<std::string> OptionalTextOf(const SQLite::Column& column) {
    if (column.isNull()) return std::nullopt;
    return std::string(TextOf(column));
}

// The expense of a row selected with ExpenseColumns.
inline std::shared_ptr<kelo::Expense> ReadExpense(const SQLite::Statement& row) {
    using platform::core::Decimal;
    using platform::core::Guid;
    auto e = std::make_shared<kelo::Expense>();
    e->Id = Guid::Parse(TextOf(row.getColumn(0)));
    e->Amount = Decimal::Parse(TextOf(row.getColumn(1)));
    e->Description = OptionalTextOf(row.getColumn(2));
    e->Date = platform::orm::ParseStoredDateTime(TextOf(row.getColumn(3)));
    e->Kind = row.getColumn(4).getInt();
    e->VehicleId = Guid::Parse(TextOf(row.getColumn(5)));
    e->Flag1 = row.getColumn(6).getInt() != 0;
    e->ChangeStamp = OptionalTextOf(row.getColumn(7));
    e->RecordFlag = row.getColumn(8).getInt() != 0;
    return e;
}

// Runs the benchmarks with RunRatioBenchmarks, then forgets the file service
// and runs the clean-up.
inline int RunWithRatios(int argc, char** argv, RatioReporter& reporter, const std::function<void()>& cleanUp) {
    // The result is held back so that the clean-up runs whether or not the benchmarks report
    // success.
    const int result = RunRatioBenchmarks(argc, argv, reporter);
    platform::core::DependencyService::Unregister<kelo::IFileService>();
    cleanUp();
    return result;
}

} // namespace bench
