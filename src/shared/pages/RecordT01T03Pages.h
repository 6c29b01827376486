#pragma once

namespace kelo {

class PageRegistry;

// The menu entries that open the contact list and the tips.
void RegisterRecordT01T03Pages(PageRegistry& registry);

} // namespace kelo
