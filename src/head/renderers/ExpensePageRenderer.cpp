/*
 * Puts the shared search-above-page renderer on the expense group list page, handing it the
 * placeholder text's getter and a phrase naming the search work.
 */
#include "head/renderers/ExpensePageRenderer.h"

#include "head/renderers/SearchAbovePageRenderer.h"
#include "shared/app/AppResources.h"
#include "shared/pages/ExpenseGroupListPage.h"
#include "shared/viewmodels/ExpenseListViewModel.h"

namespace kelo::head {

void RegisterExpensePageRenderer(platform::web::WebRendererRegistry& registry) {
    RegisterSearchAbovePage<ExpenseGroupListPage>(registry, &AppResources::ExpenseSearchPlaceholderText, "searching the expenses");
}

} // namespace kelo::head
