/*
 * Puts the shared search-above-page renderer on the maintenance list page, differing from the
 * expense page's registration only in page type, placeholder getter and work phrase.
 */
#include "head/renderers/MaintenancePageRenderer.h"

#include "head/renderers/SearchAbovePageRenderer.h"
#include "shared/app/AppResources.h"
#include "shared/pages/MaintenanceListPage.h"
#include "shared/viewmodels/MaintenanceListViewModel.h"

namespace kelo::head {

void RegisterMaintenancePageRenderer(platform::web::WebRendererRegistry& registry) {
    RegisterSearchAbovePage<MaintenanceListPage>(registry, &AppResources::MaintenanceSearchPlaceholderText, "searching the maintenance log");
}

} // namespace kelo::head
