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
    const auto today = platform::core::Clock::Today();
    return {period.byYears ? today.AddYears(-period.count) : today.AddMonths(-period.count), period.byYears,
            period.count};
}

} // namespace kelo
