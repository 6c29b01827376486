#pragma once

#include "shared/viewmodels/MaintenancePageMakers.h"

namespace kelo {

class PageRegistry;

// The maintenance tab and the main menu's log entries.
void RegisterMaintenancePages(PageRegistry& registry);

// The pages the maintenance and document view models open.
MaintenancePageMakers MaintenancePageMakersForPages();

} // namespace kelo
