#pragma once

#include "shared/viewmodels/ScheduledServicePageMakers.h"

namespace kelo {

class PageRegistry;

// The scheduled-services tab.
void RegisterScheduledServicePages(PageRegistry& registry);

// The pages the scheduled-service view models open.
ScheduledServicePageMakers ScheduledServicePageMakersForPages();

} // namespace kelo
