#include "shared/pages/ScheduledServicePages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/DescriptionPage.h"
#include "shared/pages/DiffableScheduledServicePage.h"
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
    makers.VehicleChooser = [](std::shared_ptr<IVehicleSelectionHost> opener) -> PagePtr {
        return std::make_shared<VehicleSelectionPage>(std::move(opener));
    };
    makers.ShopChooser = [](std::shared_ptr<IShopSelectionHost> opener) -> PagePtr {
        return std::make_shared<ShopSelectionPage>(std::move(opener));
    };
    makers.DescriptionEditor = [](std::shared_ptr<ViewModelBase> opener) -> PagePtr {
        return std::make_shared<DescriptionPage>(std::move(opener));
    };
    makers.ServiceEditor = [](std::uint8_t mode, std::shared_ptr<ScheduledServiceModel> service) -> PagePtr {
        return std::make_shared<ScheduledServiceEditPage>(mode != 0, std::move(service));
    };
    return makers;
}

} // namespace kelo
