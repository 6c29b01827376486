#include "shared/data/access/ShopRepository.h"

#include "shared/app/AppResources.h"
#include "shared/data/RecordKind.h"

namespace kelo {

using platform::async::Task;
using platform::orm::Col;
using SqlValue = platform::orm::Value;

namespace {

// Rows whose flag is already false keep their stamp, so that they are not
// taken for changed and uploaded again.
constexpr const char* ClearDefaultCommand =
    "UPDATE \"Shop\" SET \"Flag1\" = @p0, \"ChangeStamp\" = @p1 WHERE \"Flag1\" = 1";
// A full update of a key that no row has writes nothing, so it takes the
// flag from no shop either.
constexpr const char* ClearOtherDefaultCommand =
    "UPDATE \"Shop\" SET \"Flag1\" = @p0, \"ChangeStamp\" = @p1 WHERE \"Id\" <> @p2 AND \"Flag1\" = 1 "
    "AND EXISTS (SELECT 1 FROM \"Shop\" WHERE \"Id\" = @p2)";

} // namespace

ShopRepository::ShopRepository(AppDbContext& context) : RecordRepository(context) {}

Task<std::vector<std::shared_ptr<Shop>>> ShopRepository::GetByFlagAsync(bool flag) {
    auto query = Records().Where(Col<&Shop::RecordFlag>() == flag);
    query.OrderByDescending<&Shop::Flag1>();
    co_return co_await query.ToListAsync();
}

Task<std::vector<RecordCountItem>> ShopRepository::GetDependentCountsAsync(Guid shopId) {
    std::vector<RecordCountItem> items;
    const int maintenance = co_await Context().Maintenance().Where(Col<&Maintenance::ShopId>() == shopId).CountAsync();
    const int services =
        co_await Context().ScheduledService().Where(Col<&ScheduledService::ShopId>() == shopId).CountAsync();
    items.push_back(RecordCountItem{AppResources::MaintenanceRecordsText(), maintenance});
    items.push_back(RecordCountItem{AppResources::ScheduledServicesText(), services});
    co_return items;
}

Task<> ShopRepository::AddAsync(std::shared_ptr<Shop> shop) {
    if (!shop) throw platform::core::ArgumentNullException("shop");
    QueueFlagCommand(*shop, true);
    co_await Records().AddAsync(std::move(shop));
}

Task<> ShopRepository::UpdateShopAsync(std::shared_ptr<Shop> shop) {
    if (!shop) throw platform::core::ArgumentNullException("shop");
    QueueFlagCommand(*shop, false);
    Records().Update(shop);
    co_return;
}

// The flag command goes with the caller's save, in its transaction, so that
// the flag moves only when the shop that takes it is written.
void ShopRepository::QueueFlagCommand(const Shop& shop, bool isNew) {
    if (!shop.Flag1) return;
    std::vector<SqlValue> values{SqlValue(false), SqlValue(shop.ChangeStamp)};
    if (!isNew) values.emplace_back(shop.Id);
    Context().ExecuteWithNextSave(std::string(isNew ? ClearDefaultCommand : ClearOtherDefaultCommand),
                                  std::move(values));
}

Task<MergeResult<ShopModel>> ShopRepository::MergeIncomingAsync(std::vector<std::shared_ptr<Shop>> incoming, std::vector<Guid> unreadable) {
    co_return co_await merge::MergeTextStamped<RecordKind<Shop>>(Context(), std::move(incoming), std::move(unreadable));
}

} // namespace kelo
