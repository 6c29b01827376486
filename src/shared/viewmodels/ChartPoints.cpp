/*
 * Turns expense records and stored option rows into what the charts draw. PeriodOfKind finds the
 * window; BuildPeriodPoints then groups the records by month or year and falls back to
 * EmptyPeriodPoints when none lies in it, while KindTotals sums per kind instead. The functions
 * keep no state between calls: the window and the current time come in as arguments, and beyond
 * these only the culture and the resource texts shape the result.
 */
#include "shared/viewmodels/ChartPoints.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Errors.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/ui/ChartKinds.h"
#include "shared/ui/DateFormatHelper.h"
#include "shared/viewmodels/ExpenseKindItem.h"

#include <algorithm>
#include <map>
#include <ranges>

namespace kelo {

using platform::core::DateTime;
using platform::core::Decimal;

const platform::forms::MemberTable<LabelAmountPair>& LabelAmountPair::BindableMembers() {
    static const auto members =
        platform::forms::MemberTable<LabelAmountPair>()
            .ReadOnly("Caption", [](LabelAmountPair& self) { return self.Caption; })
            .ReadOnly("Amount", [](LabelAmountPair& self) { return self.Amount; });
    return members;
}

namespace statistics {

namespace {

std::shared_ptr<LabelAmountPair> Point(std::string caption, Decimal amount) {
    auto point = std::make_shared<LabelAmountPair>();
    point->Caption = std::move(caption);
    point->Amount = amount;
    return point;
}

// Code 2 has no caption here and is not among OfferedOptions. A code added there needs a case here
// too, or its segment shows an empty caption.
std::string OptionCaption(int code) {
    switch (code) {
    case 0: return AppResources::ChartOption0Text();
    case 1: return AppResources::ChartOption1Text();
    case 3: return AppResources::ChartOption3Text();
    case 4: return AppResources::ChartOption4Text();
    case 5: return AppResources::ChartOption5Text();
    case 6: return AppResources::ChartOption6Text();
    default: return std::string();
    }
}

} // namespace

std::string PeriodCaption(DateTime date, bool inYears) {
    return date.ToString(inYears ? "yyyy" : "MMM yy", platform::core::CultureInfo::CurrentCulture());
}

// The loop runs from the farthest period down to 0, which gives the order oldest first and ends on
// now itself. With Count 3 in months and now in June, the offsets -2, -1, 0 give April, May, June.
// A Count of zero or less gives no dates.
std::vector<DateTime> PeriodDates(const ChartPeriod& period, DateTime now) {
    std::vector<DateTime> dates;
    for (int i = period.Count - 1; i >= 0; --i) dates.push_back(period.ByYears ? now.AddYears(-i) : now.AddMonths(-i));
    return dates;
}

std::string RangeText(DateTime first, DateTime last) {
    const auto& culture = platform::core::CultureInfo::CurrentCulture();
    return first.Date().ToString("d", culture) + std::string(DateFormatHelper::RangeSeparator) +
           last.Date().ToString("d", culture);
}

// Keeps one point per period so that the axis stays complete without records. A window of no
// periods gives neither points nor a range text.
PeriodPoints EmptyPeriodPoints(const ChartPeriod& period, DateTime now) {
    PeriodPoints result;
    const auto dates = PeriodDates(period, now);
    for (const DateTime date : dates) result.Points.push_back(Point(PeriodCaption(date, period.ByYears), Decimal()));
    // From the window's start, the first day its oldest column counts.
    if (!dates.empty()) result.RangeText = RangeText(period.Start, dates.back());
    return result;
}

// Worked example: a window of 3 months seen in June 2024 has records of 10 in April and of 20 and
// 30 in June. The keys 202404 and 202406 make two groups, fewer than 3, so the points are April
// 10, May 0 and June 50.
PeriodPoints BuildPeriodPoints(const ChartPeriod& period, const std::vector<std::shared_ptr<Expense>>& records,
                               DateTime now) {
    std::vector<std::shared_ptr<Expense>> inWindow;
    // Null records and those before the window's start are dropped; one dated exactly at the start
    // counts.
    for (const auto& record : records)
        if (record && record->Date >= period.Start) inWindow.push_back(record);
    // Both the group order and the range text rely on this order: each group's First is its oldest
    // record, and front and back are the window's oldest and latest. Records of equal date keep
    // the order they came in.
    std::ranges::stable_sort(inWindow, {}, [](const auto& record) { return record->Date; });
    // The groups in the order of their oldest record. Two dates have the same
    // caption exactly when they have the same month and year (the year), so
    // the groups are found by that number and captioned once each.
    const auto keyOf = [&period](DateTime date) { return period.ByYears ? date.Year() : date.Year() * 100 + date.Month(); };
    struct Group {
        DateTime First;
        Decimal Sum;
    };
    std::vector<Group> groups;
    std::map<int, std::size_t> groupOf;
    for (const auto& record : inWindow) {
        // The map holds positions in groups. For a new key the current size is the position the
        // next push_back fills; for a known key try_emplace changes nothing and returns the
        // position stored earlier.
        const auto [found, added] = groupOf.try_emplace(keyOf(record->Date), groups.size());
        if (added) groups.push_back({record->Date, Decimal()});
        groups[found->second].Sum += record->Amount;
    }
    if (groups.empty()) return EmptyPeriodPoints(period, now);
    PeriodPoints result;
    if (static_cast<int>(groups.size()) < period.Count) {
        const auto dates = PeriodDates(period, now);
        for (const DateTime date : dates) {
            const auto group = groupOf.find(keyOf(date));
            result.Points.push_back(Point(PeriodCaption(date, period.ByYears),
                                          group == groupOf.end() ? Decimal() : groups[group->second].Sum));
        }
        // The dates cannot be empty here: at least one group exists and Count is larger than the
        // number of groups.
        result.RangeText = RangeText(period.Start, dates.back());
    } else {
        // With as many groups as periods, or more, there are no gaps to fill, so the records alone
        // decide the columns.
        for (const Group& group : groups) result.Points.push_back(Point(PeriodCaption(group.First, period.ByYears), group.Sum));
        result.RangeText = RangeText(inWindow.front()->Date, inWindow.back()->Date);
    }
    return result;
}

// An empty list gives zero. The entries must not be null, since each one is dereferenced; the same
// holds for OfKind and KindTotals.
Decimal Sum(const std::vector<std::shared_ptr<Expense>>& expenses) {
    Decimal sum;
    for (const auto& expense : expenses) sum += expense->Amount;
    return sum;
}

std::vector<std::shared_ptr<Expense>> OfKind(const std::vector<std::shared_ptr<Expense>>& expenses, int kind) {
    std::vector<std::shared_ptr<Expense>> ofKind;
    for (const auto& expense : expenses)
        if (expense->Kind == kind) ofKind.push_back(expense);
    return ofKind;
}

std::vector<std::shared_ptr<LabelAmountPair>> KindTotals(const std::vector<std::shared_ptr<Expense>>& expenses) {
    std::map<int, Decimal> totals;
    for (const auto& expense : expenses) totals[expense->Kind] += expense->Amount;
    std::vector<std::shared_ptr<LabelAmountPair>> points;
    // Walks the fixed segment order, not the map's, which is sorted by kind number. A kind outside
    // SegmentKinds is summed above but makes no point.
    for (const int kind : SegmentKinds) {
        // Indexing the map adds a zero for a kind without expenses, and the test below then drops
        // it. Costs of 40 with a refund of -50 give -10 and are dropped as well.
        const Decimal total = totals[kind];
        if (total > Decimal()) points.push_back(Point(ExpenseTexts::KindName(kind), total));
    }
    return points;
}

// The reference points into a record owned by the rows, so it must not outlive them. PeriodOfKind
// reads the value at once and returns a period of its own. The first matching row wins.
const KindRecord& OptionRow(const std::vector<std::shared_ptr<KindRecord>>& rows, int kind) {
    const int optionKind = ChartKindToOptionKind(kind);
    for (const auto& row : rows)
        if (row && row->KindCode == optionKind) return *row;
    throw platform::core::InvalidOperationException("No chart option row of kind " + std::to_string(optionKind));
}

ChartPeriod PeriodOfKind(const std::vector<std::shared_ptr<KindRecord>>& rows, int kind) {
    return PeriodForOption(OptionRow(rows, kind).Value);
}

// Follows the order of OfferedOptions, so a segment's index in the selector is its position there,
// while Code is what gets stored.
std::vector<ChartOptionItem> OptionItems() {
    std::vector<ChartOptionItem> items;
    for (const int code : OfferedOptions) items.push_back({OptionCaption(code), AppResources::ChartOptionGroupText(), code});
    return items;
}

} // namespace statistics
} // namespace kelo
