/*
 * Turns stored shops into list rows with composed display lines and carries out the actions on a
 * row. Deleting is split in two: CanDeleteAsync counts the uses and asks, DeleteFromStoreAsync
 * only removes. The contact and website actions each check their text first and then share
 * OpenAsync, which reports a link that did not open. The map action hands its texts to
 * MapsLaunchHelper instead.
 */
#include "shared/viewmodels/ShopListViewModel.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IShopFacade.h"
#include "shared/data/facades/MapsLaunchHelper.h"
#include "shared/data/models/RowModels.h"
#include "shared/services/ILinkOpener.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/DisplayText.h"
#include "shared/viewmodels/DeleteCheck.h"
#include "shared/viewmodels/ContactLink.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

// The parts that are set, in order, with the separator between them.
std::string JoinSet(std::initializer_list<std::string_view> parts, std::string_view separator) {
    std::string joined;
    for (const auto part : parts) {
        if (part.empty()) continue;
        // The separator is added only once there is text before it, so skipped parts leave no
        // stray one: an empty part and "Zug" give just "Zug".
        if (!joined.empty()) joined += separator;
        joined += part;
    }
    return joined;
}

// A missing text reads as empty. The view points into the optional's own string, so it must not
// outlive that string or be kept across a change to it.
std::string_view TextOf(const std::optional<std::string>& text) { return text ? std::string_view(*text) : ""; }

} // namespace

ShopListViewModel::ShopListViewModel(std::shared_ptr<IShopFacade> facade, platform::forms::INavigation& navigation,
                                     ShopPageMakers pages)
    : facade_(std::move(facade)), navigation_(navigation), pages_(std::move(pages)) {
    if (!facade_) throw platform::core::ArgumentNullException("facade");
}

Task<> ShopListViewModel::EditShopAsync(ModelPtr shop) {
    // Calling an empty std::function would throw, so without a maker the action ends quietly.
    if (!pages_.ShopEditor) co_return;
    auto pushing = navigation_.PushAsync(pages_.ShopEditor(std::move(shop)));
    co_await pushing;
}

std::string ShopListViewModel::EmptyListText() const { return AppResources::EmptyListText(); }
std::string ShopListViewModel::LoadErrorText() const { return AppResources::LoadFailedText(); }

Task<ShopListViewModel::RecordList> ShopListViewModel::FetchRecordsAsync() { return facade_->GetAllAsync(false); }

void ShopListViewModel::CopyToModel(const Shop& record, ShopModel& model) const {
    ToModel(record, model);
    // A missing name stays missing here, whereas the two joined lines below become empty strings
    // when they have no parts.
    model.SetExtraText1(record.Name ? std::optional<std::string>(ToDisplayText(*record.Name)) : std::nullopt);
    // The inner join uses a space, the outer one a comma: "Hill Rd 4", "8000" and "Zug" give "Hill
    // Rd 4, 8000 Zug", and without the first part "8000 Zug". The inner result is a temporary that
    // lives until the whole call ends, so viewing it is fine.
    model.SetExtraText2(
        JoinSet({TextOf(record.Detail3), JoinSet({TextOf(record.Text3), TextOf(record.Text1)}, " ")}, ", "));
    model.SetExtraText3(JoinSet({TextOf(record.Text2), TextOf(record.Text4)}, ", "));
}

// The row is held by reference across the awaits, so the caller must keep it alive until the task
// finishes. The uses are counted first because the confirmation step decides by them.
Task<bool> ShopListViewModel::CanDeleteAsync(const ShopModel& row) {
    auto counting = facade_->GetDependentCountsAsync(row.Id());
    auto uses = co_await counting;
    auto checking = ConfirmDeleteUnlessUsedAsync(std::move(uses), AppResources::ShopDeleteConfirmText(), true);
    co_return co_await checking;
}

Task<> ShopListViewModel::DeleteFromStoreAsync(const ShopModel& row) {
    auto deleting = facade_->DeleteByIdAsync(row.Id());
    (void)co_await deleting;
}

// The link is taken by value so that the coroutine owns it while suspended. A missing opener and
// an opener that returns false lead to the same notice; only the former is logged here.
Task<> ShopListViewModel::OpenAsync(std::string link) {
    const auto opener = platform::core::DependencyService::TryGet<ILinkOpener>();
    bool opened = false;
    if (opener) {
        auto opening = opener->OpenAsync(std::move(link));
        opened = co_await opening;
    } else {
        platform::core::Log::Warning("No link opener: a shop's link was not opened");
    }
    if (!opened) {
        auto shown = DialogHelper::ShowNoticeAsync(AppResources::ShopLinkNotOpenedText());
        co_await shown;
    }
}

Task<> ShopListViewModel::OpenLinkAsync(ModelPtr shop) {
    // Only a missing or empty number counts as none: blanks are the owner's text.
    const auto& number = shop->Detail1();
    if (!number || number->empty()) {
        auto shown = DialogHelper::ShowNoticeAsync(AppResources::ShopPhoneMissingText());
        co_await shown;
        co_return;
    }
    auto opening = OpenAsync(ContactLink(*number));
    co_await opening;
}

Task<> ShopListViewModel::OpenWebsiteAsync(ModelPtr shop) {
    // Copied into a string of its own, since TextOf returns only a view and the text is still
    // needed for building the link.
    const std::string website(TextOf(shop->Detail4()));
    if (website.empty()) {
        auto shown = DialogHelper::ShowNoticeAsync(AppResources::ShopWebsiteMissingText());
        co_await shown;
        co_return;
    }
    const bool hasScheme = website.starts_with("http://") || website.starts_with("https://");
    auto opening = OpenAsync(hasScheme ? website : "https://" + website);
    co_await opening;
}

Task<> ShopListViewModel::ShowOnMapAsync(ModelPtr shop) {
    // The order is name, country, region, street, city. All five are strings, so swapped arguments
    // would still compile; missing ones are passed as empty.
    auto opening = MapsLaunchHelper::OpenMapsAsync(std::string(TextOf(shop->Name())), std::string(TextOf(shop->Text4())),
                                                   std::string(TextOf(shop->Text2())),
                                                   std::string(TextOf(shop->Detail3())),
                                                   std::string(TextOf(shop->Text1())));
    co_await opening;
}

} // namespace kelo
