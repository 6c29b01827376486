/*
 * Ties the scheduled-service view models to concrete pages: one function registers the tab's page,
 * the other returns factories that create a page when called.
 */
#include "shared/pages/ScheduledServicePages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/DescriptionPage.h"
#include "shared/pages/DiffableScheduledServicePage.h"
#include "shared/pages/PageOver.h"
#include "shared/pages/ScheduledServiceEditPage.h"
#include "shared/pages/ShopSelectionPage.h"
#include "shared/pages/VehicleSelectionPage.h"

namespace kelo {

namespace {
constexpr int ScheduledServicesTab = 1;
}

void RegisterScheduledServicePages(PageRegistry& registry) {
    registry.Register<DiffableScheduledServicePage>(PageMenu::Tab, ScheduledServicesTab);
}

ScheduledServicePageMakers ScheduledServicePageMakersForPages() {
    using PagePtr = ScheduledServicePageMakers::PagePtr;
    ScheduledServicePageMakers makers;
    makers.VehicleChooser = PageOver<VehicleSelectionPage>{};
    makers.ShopChooser = PageOver<ShopSelectionPage>{};
    makers.DescriptionEditor = PageOver<DescriptionPage>{};
    // A mode of 0 opens the form for adding and any other value for editing, so 1 becomes true.
    // The service is moved on into the page.
    makers.ServiceEditor = [](std::uint8_t mode, std::shared_ptr<ScheduledServiceModel> service) -> PagePtr {
        return std::make_shared<ScheduledServiceEditPage>(mode != 0, std::move(service));
    };
    return makers;
}

} // namespace kelo
