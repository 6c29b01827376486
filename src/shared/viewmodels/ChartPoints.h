#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/RangeObservableCollection.h"
#include "shared/ui/PeriodFilterFactory.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::forms {
template <class T>
class MemberTable;
}

namespace kelo {

struct Expense;
struct KindRecord;

// The point of every statistics chart: a caption (a period or a kind name)
// and an exact amount. Never changed once it is in a collection.
struct LabelAmountPair {
    std::optional<std::string> Caption;
    platform::core::Decimal Amount;

    static const platform::forms::MemberTable<LabelAmountPair>& BindableMembers();
};

using ChartPointCollection = platform::core::RangeObservableCollection<std::shared_ptr<LabelAmountPair>>;

// The window of a chart (Start, in years or months, how many): the period
// of a stored chart option (PeriodFilterFactory's options 0 to 6).
using ChartPeriod = PeriodFilter;
inline ChartPeriod PeriodForOption(int option) { return PeriodFilterFactory::Create(option); }

// A segment of a chart's window selector: its caption, the text every such
// segment shares, and the option code it stands for. A value, so that the
// selector shows its caption.
struct ChartOptionItem {
    std::string Caption;
    std::string GroupText;
    int Code = 0;

    std::string ToString() const { return Caption; }
    bool operator==(const ChartOptionItem&) const = default;
};

using ChartOptionCollection = platform::core::RangeObservableCollection<ChartOptionItem>;

// The statistics of the expenses: the table of the nine charted kinds, the
// kind totals of the ring and the period rule of the kind charts.
namespace statistics {

// The charted kinds in the order of the ring's segments, of the cards on
// screen, and of the build of their points.
inline constexpr std::array<int, 9> SegmentKinds{7, 8, 0, 2, 9, 3, 11, 1, 12};
inline constexpr std::array<int, 9> CardKinds{7, 8, 0, 2, 1, 9, 3, 11, 12};
inline constexpr std::array<int, 9> BuildKinds{7, 8, 2, 0, 1, 9, 3, 11, 12};
// The option codes the window selector offers, in its order.
inline constexpr std::array<int, 6> OfferedOptions{0, 1, 3, 4, 5, 6};

// A period's caption: month and year, or the year. Records are grouped by
// the period their caption names, so with the year in it, this June and
// last June of a twelve-month window are two periods.
std::string PeriodCaption(platform::core::DateTime date, bool inYears);

// The dates of the window's periods counted back from now, oldest first.
std::vector<platform::core::DateTime> PeriodDates(const ChartPeriod& period, platform::core::DateTime now);

// "first - last", each date's day in the current culture's short date.
std::string RangeText(platform::core::DateTime first, platform::core::DateTime last);

// The points of one kind's chart and the range text under it.
struct PeriodPoints {
    std::vector<std::shared_ptr<LabelAmountPair>> Points;
    std::string RangeText;
};

// The records of one kind in the window (from its Start on), summed per
// period: every period of the window with its sum or 0 when fewer periods
// have records than the window counts, the periods with records otherwise
// (the oldest may be a partial one before the window's first period). The
// range runs over the window's periods in the first case and over the
// records in the second.
PeriodPoints BuildPeriodPoints(const ChartPeriod& period, const std::vector<std::shared_ptr<Expense>>& records,
                               platform::core::DateTime now);
// The window without records: every period at 0.
PeriodPoints EmptyPeriodPoints(const ChartPeriod& period, platform::core::DateTime now);

// One point per charted kind whose total is above zero, in segment order,
// captioned with the kind's name. A refund that outweighs a kind's costs
// makes no segment: a ring cannot draw a negative share.
std::vector<std::shared_ptr<LabelAmountPair>> KindTotals(const std::vector<std::shared_ptr<Expense>>& expenses);

// The exact sum of the amounts.
platform::core::Decimal Sum(const std::vector<std::shared_ptr<Expense>>& expenses);
// The records of one kind.
std::vector<std::shared_ptr<Expense>> OfKind(const std::vector<std::shared_ptr<Expense>>& expenses, int kind);

// The option row of a charted kind; InvalidOperationException when it is missing.
const KindRecord& OptionRow(const std::vector<std::shared_ptr<KindRecord>>& rows, int kind);
// The chart window a charted kind's stored option chooses.
ChartPeriod PeriodOfKind(const std::vector<std::shared_ptr<KindRecord>>& rows, int kind);

// The six segments of the window selector.
std::vector<ChartOptionItem> OptionItems();

} // namespace statistics
} // namespace kelo
