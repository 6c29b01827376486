/*
 * Registers the garage under the main menu and supplies the functions with which its view model
 * makes further pages. The makers are filled in once and returned by value; a page comes into
 * being only when one of them is called.
 */
#include "shared/pages/GaragePages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/GaragePage.h"
#include "shared/pages/PageOver.h"
#include "shared/pages/VehicleEditPage.h"
#include "shared/pages/VehiclePhotosPage.h"
#include "shared/pages/XamlPageL.h"
#include "shared/pages/XamlPageQ.h"
#include "shared/viewmodels/MainMenuViewModel.h"

#include <memory>
#include <utility>

namespace kelo {

void RegisterGaragePages(PageRegistry& registry) {
    registry.Register<GaragePage>(PageMenu::Main, MainMenuViewModel::VehiclesKind);
}

GaragePageMakers GaragePageMakersForPages() {
    GaragePageMakers makers;
    // Passes both arguments straight on; the vehicle pointer is moved, so the page takes over this
    // reference.
    makers.VehicleEditor = [](bool isEditMode, std::shared_ptr<VehicleModel> vehicle) -> GaragePageMakers::PagePtr {
        return std::make_shared<VehicleEditPage>(isEditMode, std::move(vehicle));
    };
    makers.VehicleItems = PageOver<XamlPageL>{};
    makers.VehiclePhotos = PageOver<VehiclePhotosPage>{};
    makers.ListSheet = []() -> GaragePageMakers::PagePtr { return std::make_shared<XamlPageQ>(); };
    return makers;
}

} // namespace kelo
