/*
 * Draws the garage's vehicle records as photo cards and keeps the grid in step with the view
 * model. Once the view model is known, a delegate is built over it and a subscription listens for
 * vehicle changes; an addition or deletion among the shown items refreshes the collection, while a
 * plain edit waits for the next render. The first card drawn fixes the thumbnail size that all
 * later cards reuse. Loading and adding run as tasks on the view model, which they hold by shared
 * pointer.
 */
#include "head/renderers/GaragePageRenderer.h"

#include "head/app/LayoutFactories.h"
#include "head/app/SlideMenuHandler.h"
#include "head/native/Cells.h"
#include "head/native/PageDelegates.h"
#include "head/renderers/VehicleListOwner.h"
#include "platform/core/Errors.h"
#include "platform/forms/Device.h"
#include "platform/forms/Image.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/pages/GaragePage.h"
#include "shared/viewmodels/StartWork.h"
#include "shared/viewmodels/VehicleListViewModel.h"

#include <cmath>
#include <utility>

namespace kelo::head {

using platform::forms::Value;
using platform::web::Node;

// Both sides are in screen pixels, rounded to the nearest whole one. A card 180 wide on a screen
// of scale 2 asks for 180 × 2 × 1.5 = 540 pixels of width; the height leaves out the text strip
// and gets no such factor.
PictureSize GaragePageRenderer::ThumbnailSizeFor(double cellWidth, double cellHeight, double screenScale) {
    return {static_cast<int>(std::lround(cellWidth * screenScale * 1.5)),
            static_cast<int>(std::lround((cellHeight - VehicleCell::TextStripHeight) * screenScale))};
}

GaragePageRenderer::GaragePageRenderer()
    : ViewModelCollectionRenderer({[] { return AdaptiveGridLayoutFactory::CreateAdaptiveLayout(false); },
                                   &AppResources::GarageEmptyText, &AppResources::GarageSearchPlaceholderText}) {}

void GaragePageRenderer::OnViewModel(platform::forms::Page&) {
    delegate_.emplace(std::make_shared<VehicleListOwner>(viewModel_));
    // The subscription ends with the renderer.
    viewModel_->VehiclesChanged.Add([this, alive = lifetime_.Watch()](VehicleListViewModel&,
                                                                      const std::vector<VehicleChange>& changes) {
        // Tested before anything of the renderer is touched, since the handler stays in the view
        // model's event after the renderer has gone.
        if (!alive) return;
        // The changes are copied because the event only lends its vector, while the task may still
        // need it after the handler returns.
        StartWork([this, changes] { return ApplyChangesAsync(changes); }, "showing changed vehicles");
    });
}

platform::async::Task<> GaragePageRenderer::ApplyChangesAsync(std::vector<VehicleChange> changes) {
    if (Items().empty()) co_return;
    // A changed card needs nothing more: every render draws the cards from
    // their rows.
    bool rebuild = false;
    // One match is enough to rebuild. With vehicles 1 and 2 shown, deleting 2 refreshes the grid;
    // editing 1 or deleting 9 does not.
    for (const auto& item : Items()) {
        const auto& id = item.As<std::shared_ptr<VehicleModel>>()->Id();
        for (const auto& change : changes)
            rebuild = rebuild || (change.Id == id && change.State != VehicleChange::Changed);
    }
    if (!rebuild) co_return;
    auto refreshing = RefreshAsync();
    co_await refreshing;
}

Node GaragePageRenderer::Cell(const Value& record, platform::web::RenderContext& context) {
    const auto item = VehicleCoverItem::From(record.As<std::shared_ptr<VehicleModel>>());
    VehicleCell cell;
    cell.Configure(item.Name, item.Detail, CardHeight);
    // Computed once and then kept, so later renders ask for the same thumbnails even if the screen
    // width has changed since.
    if (!thumbnailSize_) {
        // The menu handler's width counts only once it is above zero; until then the device's
        // width stands in.
        const double width = SlideMenuHandler::MainScreenWidth > 0 ? SlideMenuHandler::MainScreenWidth
                                                                   : platform::forms::Device::ScreenWidth();
        thumbnailSize_ = ThumbnailSizeFor(width * AdaptiveGridLayoutFactory::AdaptiveItemFraction(width), CardHeight,
                                          platform::forms::Device::ScreenScale());
    }
    // A vehicle without a cover keeps the placeholder.
    if (const auto* path = item.ObjectValue.TryGet<std::string>(); path && !path->empty()) {
        const auto source = platform::forms::ImageSource::FromFile(*path);
        cell.ShowPhoto(context.Images().ThumbnailUrlOf(*source, thumbnailSize_->Width, thumbnailSize_->Height));
    }
    return cell.Draw();
}

std::vector<CollectionPageRenderer::BarButton> GaragePageRenderer::BarButtons() {
    if (!viewModel_) return {};
    // The button's action shares ownership of the view model and does not refer to the renderer,
    // so it can run without it.
    return {{std::string(AppConstants::AddToolbarText), [viewModel = viewModel_] {
                 StartWork([viewModel] { return viewModel->ShowNewVehicleEditorAsync(); }, "adding a vehicle");
             }}};
}

platform::async::Task<> GaragePageRenderer::LoadAsync() {
    if (!viewModel_) co_return;
    // The local copy keeps the view model alive while the load is suspended.
    auto viewModel = viewModel_;
    auto loading = viewModel->LoadGarageAsync();
    co_await loading;
}

void RegisterGaragePageRenderer(platform::web::WebRendererRegistry& registry) {
    registry.Register<GaragePage>([] { return std::make_unique<GaragePageRenderer>(); });
}

} // namespace kelo::head
