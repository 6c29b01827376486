#pragma once

// The twelve synchronised kinds: for each its table's row, its model, the
// interface its synchroniser offers, and its record format with the model's
// binding (CloudKinds.cpp).

#include "head/cloud/RecordFormat.h"
#include "shared/data/cloud/ICloudServices.h"

namespace kelo::head {

#define KELO_CLOUD_KIND(Name, RowT, ModelT, InterfaceT)       \
    struct Name {                                            \
        using Row = RowT;                                    \
        using Model = ModelT;                                \
        using Interface = InterfaceT;                        \
        static const CloudKind<Row, Model>& Kind();          \
    };

KELO_CLOUD_KIND(RecordT01Cloud, RecordT01, RecordT01Model, IRecordT01CloudService)
KELO_CLOUD_KIND(RecordT03Cloud, RecordT03, RecordT03Model, IRecordT03CloudService)
KELO_CLOUD_KIND(ExpenseCloud, Expense, ExpenseModel, IExpenseCloudService)
KELO_CLOUD_KIND(RecordT04Cloud, RecordT04, RecordT04Model, IRecordT04CloudService)
KELO_CLOUD_KIND(MaintenanceCloud, Maintenance, MaintenanceModel, IMaintenanceCloudService)
KELO_CLOUD_KIND(SupportingDocumentCloud, SupportingDocument, SupportingDocumentModel, ISupportingDocumentCloudService)
KELO_CLOUD_KIND(RecordT16Cloud, RecordT16, RecordT16Model, IRecordT16CloudService)
KELO_CLOUD_KIND(RecordT11Cloud, RecordT11, RecordT11Model, IRecordT11CloudService)
KELO_CLOUD_KIND(ScheduledServiceCloud, ScheduledService, ScheduledServiceModel, IScheduledServiceCloudService)
KELO_CLOUD_KIND(ShopCloud, Shop, ShopModel, IShopCloudService)
KELO_CLOUD_KIND(VehicleCloud, Vehicle, VehicleModel, IVehicleCloudService)
KELO_CLOUD_KIND(RecordT13Cloud, RecordT13, RecordT13Model, IRecordT13CloudService)

#undef KELO_CLOUD_KIND

} // namespace kelo::head
