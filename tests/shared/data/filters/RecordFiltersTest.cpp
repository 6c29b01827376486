// The record filters against a real database: each filter with the exact rows
// it must select, search texts with letters beyond ASCII, and quotes, % and _
// that must match literally.
#include "shared/data/filters/FilterFixture.h"

#include "platform/core/Clock.h"
#include "shared/data/filters/RecordFilters.h"

using namespace kelo;
using namespace filtertest;
using datatest::New;

namespace {

// The categories as a list might offer them, with names that need Unicode
// case folding to compare.
const std::vector<ExpenseRecordFilter::KindName> Kinds = {
    {"Kraftstoff", 0}, {"Ärger", 9}, {"Straße", 2}, {"Été", 3},         {"Parken", 11},
    {"Wartung", 8},    {"Tanken", 7}, {"Versicherung", 1}, {"Sonstiges", 12},
};

TEST(ExpenseKindNameTest, FirstEqualNameGivesTheKindWhateverTheCase) {
    const std::vector<ExpenseRecordFilter::KindName> twice = {{"A", 4}, {"b", 5}, {"a", 6}};
    const std::vector<std::tuple<std::string, std::span<const ExpenseRecordFilter::KindName>, int>> cases = {
        {"ÄRGER", Kinds, 9},
        {"ärger", Kinds, 9},
        {"STRASSE", Kinds, 2},
        {"strasse", Kinds, 2},
        {"ÉTÉ", Kinds, 3},
        {"sonstiges", Kinds, 12},
        {"Kraftstoff ", Kinds, -1},
        {"Straß", Kinds, -1},
        {"", Kinds, -1},
        {"%", Kinds, -1},
        {"a", twice, 4},
        {"B", twice, 5},
        {"a", {}, -1},
    };
    for (const auto& [name, kinds, expected] : cases)
        EXPECT_EQ(ExpenseRecordFilter::KindCodeForName(name, kinds), expected) << name;
}

TEST_F(FilterTest, ExpenseRecordFilterSelectsOneKindOfOptionallyOneVehicle) {
    const auto add = [&](const std::string& label, Guid vehicle, int kind, bool flag) {
        auto expense = New<Expense>();
        expense->VehicleId = vehicle;
        expense->Kind = kind;
        expense->Date = DateTime(2023, 5, 1);
        expense->RecordFlag = flag;
        Add(expense, label);
    };
    add("x1", VehicleA, 9, false);
    add("x2", VehicleA, 2, false);
    add("x3", VehicleB, 2, false);
    add("x4", VehicleA, 2, true);
    add("x5", VehicleB, 8, false);
    add("x6", VehicleA, 3, false);
    add("x7", VehicleB, 12, false);
    Save();

    const auto filter = [](std::optional<Guid> vehicle, std::string name, bool flag) {
        return ExpenseRecordFilter(vehicle, std::move(name), flag, Kinds);
    };
    ExpectRows<ExpenseRecordFilter>({
        {"STRASSE finds Straße", filter(std::nullopt, "STRASSE", false), {"x2", "x3"}},
        {"of one vehicle", filter(VehicleA, "straße", false), {"x2"}},
        {"with the flag set", filter(VehicleA, "Straße", true), {"x4"}},
        {"flag set, other vehicle", filter(VehicleB, "Straße", true), {}},
        {"lower-case umlaut", filter(std::nullopt, "ärger", false), {"x1"}},
        {"upper-case accents", filter(std::nullopt, "ÉTÉ", false), {"x6"}},
        {"the maintenance kind", filter(std::nullopt, "WARTUNG", false), {"x5"}},
        {"the last kind", filter(VehicleB, "sonstiges", false), {"x7"}},
        {"a kind without rows", filter(std::nullopt, "Kraftstoff", false), {}},
        {"a name of no kind", filter(std::nullopt, "Nothing", false), {}},
        {"the empty name", filter(std::nullopt, "", false), {}},
        {"SQL as a name", filter(std::nullopt, "' OR '1'='1", false), {}},
        {"no categories offered", ExpenseRecordFilter(std::nullopt, "Straße", false, {}), {}},
    });
}

TEST_F(FilterTest, MaintenanceRecordFilterMatchesTheTitleStartOrTheDescription) {
    const auto add = [&](const std::string& label, Guid vehicle, Text name, Text description, bool flag) {
        auto expense = New<Expense>();
        expense->VehicleId = vehicle;
        Add(expense, "expense of " + label);
        auto maintenance = New<Maintenance>();
        maintenance->Name = std::move(name);
        maintenance->Description = std::move(description);
        maintenance->VehicleId = vehicle;
        maintenance->ShopId = shop_->Id;
        maintenance->ExpenseId = expense->Id;
        maintenance->RecordFlag = flag;
        Add(maintenance, label);
    };
    add("m1", VehicleA, "Ärger mit Bremsen", "vorne", false);
    add("m2", VehicleA, "Ölwechsel", "Hauptstraße Werkstatt", false);
    add("m3", VehicleB, "STRASSENREINIGUNG", std::nullopt, false);
    add("m4", VehicleB, std::nullopt, "Été-Reifen 100% neu", false);
    add("m5", VehicleA, "Reifen_wechsel", "it's \"done\"", true);
    add("m6", VehicleB, "Inspektion", "ärger", false);
    Save();

    const Labels unflagged = {"m1", "m2", "m3", "m4", "m6"};
    using F = MaintenanceRecordFilter;
    ExpectRows<F>({
        {"no search text", F(std::nullopt, std::nullopt, false), unflagged},
        {"empty search text", F(std::nullopt, "", false), unflagged},
        {"flag set", F(std::nullopt, std::nullopt, true), {"m5"}},
        {"one vehicle", F(VehicleA, std::nullopt, false), {"m1", "m2"}},
        {"title start or description", F(std::nullopt, "ärger", false), {"m1", "m6"}},
        {"the same, upper case", F(std::nullopt, "ÄRGER", false), {"m1", "m6"}},
        {"the same, one vehicle", F(VehicleB, "ÄRGER", false), {"m6"}},
        {"inside the title is no match", F(std::nullopt, "mit", false), {}},
        {"umlaut at the title start", F(std::nullopt, "öl", false), {"m2"}},
        {"straße: description and title start", F(std::nullopt, "straße", false), {"m2", "m3"}},
        {"STRASSE: the same", F(std::nullopt, "STRASSE", false), {"m2", "m3"}},
        {"accents in the description", F(std::nullopt, "ÉTÉ", false), {"m4"}},
        {"percent sign", F(std::nullopt, "%", false), {"m4"}},
        {"percent sign inside", F(std::nullopt, "100% n", false), {"m4"}},
        {"underscore is no wildcard", F(std::nullopt, "_", false), {}},
        {"underscore, flag set", F(std::nullopt, "reifen_", true), {"m5"}},
        {"underscore, not any letter", F(std::nullopt, "Reifen_", false), {}},
        {"quotes", F(std::nullopt, "IT'S \"DONE\"", true), {"m5"}},
        {"SQL as text", F(std::nullopt, "' OR 1=1 --", false), {}},
    });
}

TEST_F(FilterTest, ScheduledServiceRecordFilterSelectsAPeriod) {
    // Local time equals UTC, so the stored local due dates compare plainly.
    const DateTime now(2024, 6, 15, 12, 0, 0);
    const auto clock = std::make_shared<platform::core::FixedClock>(now, platform::core::TimeSpan::Zero());
    platform::core::Clock::Override clockOverride(clock);

    const auto add = [&](const std::string& label, Guid vehicle, DateTime due, bool done, bool flag) {
        auto service = New<ScheduledService>();
        service->VehicleId = vehicle;
        service->ShopId = shop_->Id;
        service->Date1 = due;
        service->Flag1 = done;
        service->RecordFlag = flag;
        Add(service, label);
    };
    add("s1 overdue", VehicleA, DateTime(2024, 6, 14, 23, 59, 59), false, false);
    // Due today, hours ago: still upcoming until the day is over.
    add("s2 due today", VehicleA, DateTime(2024, 6, 15, 8, 0, 0), false, false);
    add("s3 upcoming", VehicleB, DateTime(2024, 7, 1), false, false);
    add("s4 done, past", VehicleB, DateTime(2024, 1, 1), true, false);
    add("s5 done, future", VehicleA, DateTime(2025, 1, 1), true, false);
    add("s6 flagged", VehicleA, DateTime(2020, 1, 1), false, true);
    Save();

    const Labels unflagged = {"s1 overdue", "s2 due today", "s3 upcoming", "s4 done, past", "s5 done, future"};
    using F = ScheduledServiceRecordFilter;
    ExpectRows<F>({
        {"period 0", F(std::nullopt, 0, false), unflagged},
        {"period 5", F(std::nullopt, 5, false), unflagged},
        {"period -1", F(std::nullopt, -1, false), unflagged},
        {"period 0, one vehicle", F(VehicleA, 0, false), {"s1 overdue", "s2 due today", "s5 done, future"}},
        {"period 1: overdue", F(std::nullopt, 1, false), {"s1 overdue"}},
        {"period 2: due today or later", F(std::nullopt, 2, false), {"s2 due today", "s3 upcoming"}},
        {"period 3: done", F(std::nullopt, 3, false), {"s4 done, past", "s5 done, future"}},
        {"period 4: overdue or due today or later", F(std::nullopt, 4, false),
         {"s1 overdue", "s2 due today", "s3 upcoming", "s5 done, future"}},
        {"period 1, other vehicle", F(VehicleB, 1, false), {}},
        {"period 3, one vehicle", F(VehicleB, 3, false), {"s4 done, past"}},
        {"period 1, flag set", F(std::nullopt, 1, true), {"s6 flagged"}},
        {"period 2, flag set", F(std::nullopt, 2, true), {}},
    });

    // Today is read when the predicate is built for the query, not when the filter was made.
    const F overdue(std::nullopt, 1, false);
    clock->Advance(platform::core::TimeSpan::FromHours(12));
    EXPECT_EQ(Select(overdue), (Labels{"s1 overdue", "s2 due today"}));
}

TEST_F(FilterTest, RecordT16FilterSelectsAVehiclesMediaOfAKindAndAYearOfTheMediaDate) {
    const auto add = [&](const std::string& label, Guid vehicle, int kind, DateTime mediaDate, DateTime changeDate) {
        auto media = New<RecordT16>();
        media->VehicleId = vehicle;
        media->Number1 = kind;
        media->Date1 = mediaDate;
        media->ChangeStamp = changeDate;
        Add(media, label);
    };
    add("t1", VehicleA, 2, DateTime(2023, 5, 5), DateTime(2024, 1, 1));
    add("t2", VehicleA, 2, DateTime(2024, 1, 1), DateTime(2024, 2, 2));
    add("t3", VehicleA, 3, DateTime(2023, 8, 8), DateTime(2023, 8, 8));
    add("t4", VehicleB, 2, DateTime(2023, 1, 1), DateTime(2023, 1, 1));
    add("t5", VehicleA, 2, LastTickOf2022, DateTime(2023, 6, 6));
    add("t6", VehicleA, 2, LastTickOf2023, DateTime(2022, 6, 6));
    Save();

    using F = RecordT16Filter;
    ExpectRows<F>({
        {"every year", F(F::EveryYear, 2, VehicleA), {"t1", "t2", "t5", "t6"}},
        {"2023 by media date", F(2023, 2, VehicleA), {"t1", "t6"}},
        {"2022 by media date", F(2022, 2, VehicleA), {"t5"}},
        {"2024", F(2024, 2, VehicleA), {"t2"}},
        {"another kind", F(2023, 3, VehicleA), {"t3"}},
        {"another vehicle", F(2023, 2, VehicleB), {"t4"}},
        {"a year without rows", F(2021, 2, VehicleA), {}},
        {"a kind without rows", F(F::EveryYear, 4, VehicleA), {}},
        {"a vehicle without rows", F(F::EveryYear, 2, Guid::NewGuid()), {}},
    });
}

TEST_F(FilterTest, VehicleRecordFilterSearchesTheName) {
    const auto add = [&](const std::string& label, Text name, bool flag) {
        auto vehicle = New<Vehicle>();
        vehicle->Name = std::move(name);
        vehicle->RecordFlag = flag;
        Add(vehicle, label);
    };
    add("v1", "Ärger-Mobil", false);
    add("v2", "Hauptstraße Bus", false);
    add("v3", "STRASSE 1", false);
    add("v4", "100% Elektro_Auto", false);
    add("v5", "100 Elektro Auto", false);
    add("v6", "O'Brien's \"Q\" car", false);
    add("v7", std::nullopt, false);
    add("v8", "ÉTÉ Camper", true);
    add("v9", "été van", false);
    // "Café" twice: é as one code point, and as e with a combining accent.
    add("v10", "Caf\u00e9 composed", false);
    add("v11", "Cafe\u0301 decomposed", false);
    Save();

    const Labels unflagged = {"parent A", "parent B", "v1", "v10", "v11", "v2", "v3", "v4", "v5", "v6", "v7", "v9"};
    using F = VehicleRecordFilter;
    ExpectRows<F>({
        {"no search text", F(std::nullopt, false), unflagged},
        {"empty search text", F("", false), unflagged},
        {"flag set", F(std::nullopt, true), {"v8"}},
        {"lower-case umlaut", F("ärger", false), {"v1"}},
        {"upper-case umlaut", F("ÄRGER", false), {"v1"}},
        {"STRASSE", F("STRASSE", false), {"v2", "v3"}},
        {"straße", F("straße", false), {"v2", "v3"}},
        {"upper-case accents", F("ÉTÉ", false), {"v9"}},
        {"composed accent", F("CAF\u00c9", false), {"v10", "v11"}},
        {"decomposed accent", F("cafe\u0301", false), {"v10", "v11"}},
        {"accents, flag set", F("été", true), {"v8"}},
        {"percent sign", F("%", false), {"v4"}},
        {"underscore", F("_", false), {"v4"}},
        {"underscore, not any letter", F("elektro_auto", false), {"v4"}},
        {"quotes", F("o'brien's \"q\"", false), {"v6"}},
        {"SQL as text", F("' OR '1'='1", false), {}},
        {"a name of no vehicle", F("zzz", false), {}},
    });
}

} // namespace
