#include "shared/app/AppPages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/CloudSyncPages.h"
#include "shared/pages/ExpensePages.h"
#include "shared/pages/GaragePages.h"
#include "shared/pages/MaintenancePages.h"
#include "shared/pages/RecordT01T03Pages.h"
#include "shared/pages/RecordT04T13Pages.h"
#include "shared/pages/ScheduledServicePages.h"
#include "shared/pages/ShellPages.h"
#include "shared/pages/ShopPages.h"
#include "shared/pages/StatisticsPages.h"

namespace kelo {

void RegisterAppPages(PageRegistry& registry) {
    RegisterShellPages(registry);
    RegisterExpensePages(registry);
    RegisterRecordT01T03Pages(registry);
    RegisterRecordT04T13Pages(registry);
    RegisterCloudSyncPages(registry);
    RegisterGaragePages(registry);
    RegisterStatisticsPages(registry);
    RegisterShopPages(registry);
    RegisterMaintenancePages(registry);
    RegisterScheduledServicePages(registry);
}

} // namespace kelo
