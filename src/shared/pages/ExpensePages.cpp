/*
 * Connects the expense pages to the menus and to the view models that open them. Registration
 * tells the registry how to make each page for a menu entry, and the makers give view models
 * functions that return pages, so that they need not name the page classes themselves.
 */
#include "shared/pages/ExpensePages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/DescriptionPage.h"
#include "shared/pages/ExpenseEditPage.h"
#include "shared/pages/ExpenseFormPage.h"
#include "shared/pages/ExpenseGroupListPage.h"
#include "shared/pages/ExpenseListPage.h"
#include "shared/pages/PageOver.h"
#include "shared/pages/VehicleSelectionPage.h"
#include "shared/viewmodels/MainMenuViewModel.h"

#include <memory>
#include <utility>

namespace kelo {

namespace {

constexpr int ExpensesTab = 2;
// The home-screen shortcuts of the two editors.
constexpr int ExpenseFormShortcut = 1;
constexpr int ExpenseEditorShortcut = 2;

} // namespace

void RegisterExpensePages(PageRegistry& registry) {
    registry.Register<ExpenseListPage>(PageMenu::Tab, ExpensesTab);
    registry.Register<ExpenseGroupListPage>(PageMenu::Main, MainMenuViewModel::ExpenseGroupsKind);
    // The editors take constructor arguments, so they are registered with a function; each call
    // makes a new, blank page.
    registry.Register(PageMenu::Shortcut, ExpenseFormShortcut,
                      [] { return std::make_shared<ExpenseFormPage>(false, nullptr); });
    registry.Register(PageMenu::Shortcut, ExpenseEditorShortcut,
                      [] { return std::make_shared<ExpenseEditPage>(0, nullptr); });
}

ExpensePageMakers ExpensePageMakersForPages() {
    ExpensePageMakers makers;
    makers.VehicleChooser = PageOver<VehicleSelectionPage>{};
    makers.DescriptionEditor = PageOver<DescriptionPage>{};
    // Here the form gets true and an existing row, whereas the shortcut above opens the same form
    // with false and none.
    makers.ExpenseEditor = [](std::shared_ptr<ExpenseModel> row) -> ExpensePageMakers::PagePtr {
        return std::make_shared<ExpenseFormPage>(true, std::move(row));
    };
    return makers;
}

} // namespace kelo
