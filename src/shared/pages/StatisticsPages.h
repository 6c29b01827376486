#pragma once

namespace kelo {

class PageRegistry;

// The statistics tab, the first of the main tabs.
void RegisterStatisticsPages(PageRegistry& registry);

} // namespace kelo
