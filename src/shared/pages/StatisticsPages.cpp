/*
 * Enters the chart overview page in the page registry as a main tab at index 0.
 */
#include "shared/pages/StatisticsPages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/ChartOverviewPage.h"

namespace kelo {

namespace {

constexpr int StatisticsTab = 0;

} // namespace

void RegisterStatisticsPages(PageRegistry& registry) {
    registry.Register<ChartOverviewPage>(PageMenu::Tab, StatisticsTab);
}

} // namespace kelo
