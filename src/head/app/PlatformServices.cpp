/*
 * Binds the service interfaces the program looks up in the dependency locator to the classes that
 * implement them here. RegisterPlatformServices names the local services by type alone and ends by
 * starting the cloud registration. RegisterCloudServices builds its services itself, because each
 * one takes the same CloudDatabaseAccess in its constructor, and registers the finished objects.
 */
#include "head/app/PlatformServices.h"

#include "head/app/ApplicationFlagService.h"
#include "head/app/BundleInfoService.h"
#include "head/app/CountryService.h"
#include "head/app/DateServices.h"
#include "head/app/FileService.h"
#include "head/app/FileStorageService.h"
#include "head/app/PersonalFolderFileService.h"
#include "head/cloud/CloudActionService.h"
#include "head/cloud/CloudServices.h"
#include "platform/core/DependencyService.h"
#include "shared/ui/AlertService.h"

#include <memory>
#include <utility>

namespace kelo::head {

void RegisterPlatformServices() {
    using platform::core::DependencyService;
    // This form passes the locator two types and no object, so nothing can be handed to the
    // constructors from here. A service that needs an argument has to be registered as an
    // instance, as the cloud services below are.
    DependencyService::Register<IFileService, FileService>();
    DependencyService::Register<IFileStorageService, FileStorageService>();
    DependencyService::Register<IPersonalFolderFileService, PersonalFolderFileService>();
    // The dialogs and the main page's alert go through the toolkit's alert
    // presenter, which the web head registers with its renderer.
    DependencyService::Register<IAlertService, AlertService>();
    DependencyService::Register<IPageAlertService, PageAlertService>();
    // The status bar's code is in ApplicationFlagService; this is the one pair here whose two
    // names do not match.
    DependencyService::Register<IStatusBarService, ApplicationFlagService>();
    DependencyService::Register<IBundleInfoService, BundleInfoService>();
    DependencyService::Register<IDateDisplayService, DateDisplayService>();
    DependencyService::Register<ICountryService, CountryService>();
    DependencyService::Register<ICloudActionService, CloudActionService>();
    RegisterCloudServices();
}

void RegisterCloudServices(std::shared_ptr<platform::cloudkit::Container> container) {
    using platform::core::DependencyService;
    // One access object is shared by all the services below, so they work on the same container.
    // The parameter is moved from here and must not be used after this line.
    auto access = std::make_shared<CloudDatabaseAccess>(std::move(container));
    // The type argument is the interface, and so the key for a lookup; the pointer to the concrete
    // class converts to it.
    DependencyService::Register<IRecordT01CloudService>(std::make_shared<RecordT01CloudService>(access));
    DependencyService::Register<IRecordT03CloudService>(std::make_shared<RecordT03CloudService>(access));
    DependencyService::Register<IExpenseCloudService>(std::make_shared<ExpenseCloudService>(access));
    DependencyService::Register<IRecordT04CloudService>(std::make_shared<RecordT04CloudService>(access));
    DependencyService::Register<IMaintenanceCloudService>(std::make_shared<MaintenanceCloudService>(access));
    DependencyService::Register<IRecordT16CloudService>(std::make_shared<RecordT16CloudService>(access));
    DependencyService::Register<IRecordT11CloudService>(std::make_shared<RecordT11CloudService>(access));
    DependencyService::Register<IShopCloudService>(std::make_shared<ShopCloudService>(access));
    DependencyService::Register<ISupportingDocumentCloudService>(
        std::make_shared<SupportingDocumentCloudService>(access));
    DependencyService::Register<IRecordT13CloudService>(std::make_shared<RecordT13CloudService>(access));
    DependencyService::Register<IScheduledServiceCloudService>(std::make_shared<ScheduledServiceCloudService>(access));
    DependencyService::Register<IVehicleCloudService>(std::make_shared<VehicleCloudService>(access));
}

} // namespace kelo::head
