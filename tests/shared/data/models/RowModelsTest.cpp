// The row <-> model copies of every kind: a row's bound columns survive the
// way to the model and back, the columns a kind leaves with the row come
// back as a new row's defaults, and the model carries the change kind.

#include "shared/data/models/RowModels.h"

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "shared/data/Entities.h"
#include "shared/data/models/ExpenseModel.h"
#include "shared/data/models/MaintenanceModel.h"
#include "shared/data/models/PlainRecords.h"
#include "shared/data/models/RecordT01Model.h"
#include "shared/data/models/RecordT03Model.h"
#include "shared/data/models/RecordT04Model.h"
#include "shared/data/models/RecordT11Model.h"
#include "shared/data/models/RecordT13Model.h"
#include "shared/data/models/RecordT16Model.h"
#include "shared/data/models/ScheduledServiceModel.h"
#include "shared/data/models/ShopModel.h"
#include "shared/data/models/SupportingDocumentModel.h"
#include "shared/data/models/ThemeModel.h"
#include "shared/data/models/VehicleModel.h"
#include "support/SampleRow.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

using namespace kelo;
using platform::core::DateTime;
using platform::core::Decimal;
using platform::orm::Table;
using platform::orm::Value;
using platform::orm::ValueType;

namespace {

using testsupport::SampleRow;

template <class Model>
int ChangeKindOf(const Model& model) {
    if constexpr (requires { model.ChangeKind(); })
        return model.ChangeKind();
    else
        return model.ChangeKind;
}

// Row -> model -> row: every column comes back but the ones named, which
// come back as a new row holds them.
template <class Row>
void ExpectRoundTrip(std::set<std::string_view> leftWithRow) {
    SCOPED_TRACE(std::string(Table<Row>::Def().Name));
    const Row row = *SampleRow<Row>();
    const Row fresh{};
    for (int changeKind : {0, 1}) {
        const auto model = ToModel(row, changeKind);
        EXPECT_EQ(ChangeKindOf(*model), changeKind);
        const auto back = ToRow(*model);
        for (const auto& column : Table<Row>::Def().Columns) {
            const bool left = leftWithRow.contains(column.Name);
            EXPECT_EQ(column.Get(*back), column.Get(left ? fresh : row)) << column.Name;
        }
    }
}

TEST(RowModelsTest, EveryBoundColumnSurvivesTheWayToTheModelAndBack) {
    ExpectRoundTrip<RecordT01>({});
    // The theme's colours and its unread flag are the device's own.
    ExpectRoundTrip<Theme>({"Text1", "Text2", "Text3", "Flag1"});
    ExpectRoundTrip<RecordT03>({});
    ExpectRoundTrip<Expense>({});
    ExpectRoundTrip<RecordT04>({});
    ExpectRoundTrip<Maintenance>({});
    ExpectRoundTrip<RecordT16>({"Flag3"});
    ExpectRoundTrip<RecordT11>({});
    ExpectRoundTrip<KindRecord>({});
    ExpectRoundTrip<ScheduledService>({});
    ExpectRoundTrip<Shop>({});
    ExpectRoundTrip<SupportingDocument>({});
    ExpectRoundTrip<Vehicle>({});
    ExpectRoundTrip<RecordT13>({});
}

TEST(RowModelsTest, ModelsTakeWhatTheyDeriveFromTheirRow) {
    const auto media = *SampleRow<RecordT16>();
    EXPECT_EQ(ToModel(media, 0)->Extra1(), std::optional<std::string>(media.VehicleId.ToString()));

    // The time of day travels as the text the row holds.
    const auto service = *SampleRow<ScheduledService>();
    EXPECT_EQ(ToModel(service, 0)->StoredText1(), service.Text1);

    // An empty number of the model is 0 in the row; a row's number is never empty in the model.
    VehicleModel vehicle;
    vehicle.SetNumber1(std::nullopt);
    vehicle.SetNumber2(7);
    const auto row = ToRow(vehicle);
    EXPECT_EQ(row->Number1, 0);
    EXPECT_EQ(row->Number2, 7);
    EXPECT_EQ(ToModel(*row, 0)->Number1(), std::optional<int>(0));
}

} // namespace
