#include "shared/ui/PeriodFilterFactory.h"

#include "platform/core/Clock.h"

namespace kelo {

PeriodFilter PeriodFilterFactory::Create(int option) {
    struct Period {
        bool byYears;
        int count;
    };
    static constexpr Period Periods[] = {{false, 5}, {false, 3}, {false, 6}, {false, 7},
                                         {false, 12}, {true, 5},  {true, 10}};
    const Period period = option >= 0 && option <= 6 ? Periods[option] : Periods[0];
    // The window starts where its oldest charted month (year) starts, so the
    // query, the columns, the total and the dates under the chart all cover
    // the same days.
    const auto today = platform::core::Clock::Today();
    const auto oldest = period.byYears ? today.AddYears(-(period.count - 1)) : today.AddMonths(-(period.count - 1));
    const platform::core::DateTime start(oldest.Year(), period.byYears ? 1 : oldest.Month(), 1);
    return {start, period.byYears, period.count};
}

} // namespace kelo
