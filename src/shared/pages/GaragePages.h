#pragma once

#include "shared/viewmodels/GaragePageMakers.h"

namespace kelo {

class PageRegistry;

// The garage: the main menu's vehicles entry opens it.
void RegisterGaragePages(PageRegistry& registry);

// The pages the garage opens: the vehicle form, a vehicle's photo list and the sheet.
GaragePageMakers GaragePageMakersForPages();

} // namespace kelo
