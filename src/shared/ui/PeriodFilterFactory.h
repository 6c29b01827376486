#pragma once

#include "platform/core/DateTime.h"

namespace kelo {

// A period that ends today: from Start, Count months or years.
struct PeriodFilter {
    platform::core::DateTime Start;
    bool ByYears = false;
    int Count = 0;
};

// The periods of the statistics' period choice.
class PeriodFilterFactory {
public:
    // Options 0 to 6: 5, 3, 6, 7 and 12 months, 5 and 10 years up to today,
    // this month (year) included, each starting on the first day of its
    // oldest month (year); any other option gives 5 months.
    static PeriodFilter Create(int option);
};

} // namespace kelo
