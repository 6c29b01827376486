#pragma once

namespace kelo {

class PageRegistry;

// The provider and contract period lists, opened from the main menu.
void RegisterRecordT04T13Pages(PageRegistry& registry);

} // namespace kelo
