#pragma once

#include "head/app/Thumbnailer.h"
#include "head/native/CollectionControllers.h"
#include "head/native/ContextMenuDelegates.h"
#include "head/renderers/ViewModelCollectionRenderer.h"
#include "platform/core/Lifetime.h"
#include "shared/pages/GaragePage.h"
#include "shared/viewmodels/VehicleListViewModel.h"

#include <memory>
#include <optional>
#include <vector>

namespace kelo {
struct VehicleChange;
}

namespace kelo::head {

// Draws the garage (GaragePage) as a grid of vehicle cards: the cover
// picture as a thumbnail made for the card in the screen's pixels (never
// the whole photo) over the name and year, a search field, and the add
// button. A tap opens the vehicle form; a card's menu deletes, edits, makes
// the vehicle the current one or opens its photos. An empty garage says so.
//
// The thumbnail size is fixed by the first card drawn: 1.5 times its width
// and its height less the text strip, both in the screen's pixels. The
// thumbnails are made and cached by the head's thumbnail service, so a
// second drawing of the garage decodes nothing.
class GaragePageRenderer final : public ViewModelCollectionRenderer<GaragePage, VehicleCollectionViewDelegate> {
public:
    GaragePageRenderer();

    // The card height of the adaptive grid, in CSS pixels.
    static constexpr double CardHeight = 190;

    // The thumbnail box of a card of the size on a screen of the scale.
    static PictureSize ThumbnailSizeFor(double cellWidth, double cellHeight, double screenScale);

    const std::optional<PictureSize>& ThumbnailSize() const noexcept { return thumbnailSize_; }

protected:
    void OnViewModel(platform::forms::Page& page) override;
    platform::web::Node Cell(const platform::forms::Value& record, platform::web::RenderContext& context) override;
    std::vector<BarButton> BarButtons() override;
    platform::async::Task<> LoadAsync() override;

private:
    // Cards of changed vehicles are drawn again in place; a shown vehicle
    // that was added or deleted loads the garage anew.
    platform::async::Task<> ApplyChangesAsync(std::vector<VehicleChange> changes);

    std::optional<PictureSize> thumbnailSize_;
    // Last, so that it goes first: a change heard after that applies nothing.
    platform::core::Lifetime lifetime_;
};

void RegisterGaragePageRenderer(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
