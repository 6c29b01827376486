#pragma once

#include "shared/viewmodels/ExpensePageMakers.h"

namespace kelo {

class PageRegistry;

// The expense pages in the menus: the short list as the expenses tab's root,
// the full list behind the main menu's expense entry, and the two editors
// behind their home-screen shortcuts.
void RegisterExpensePages(PageRegistry& registry);

// The pages the expense view models open: the vehicle chooser, the
// description page and the expense form.
ExpensePageMakers ExpensePageMakersForPages();

} // namespace kelo
