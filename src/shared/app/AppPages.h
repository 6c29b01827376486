#pragma once

namespace kelo {

class PageRegistry;

// Every feature area's pages, registered once at start-up: each area adds
// one call here to its own registration function.
void RegisterAppPages(PageRegistry& registry);

} // namespace kelo
