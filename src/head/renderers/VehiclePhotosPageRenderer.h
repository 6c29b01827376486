#pragma once

#include "head/app/Thumbnailer.h"
#include "head/native/Cells.h"
#include "head/native/CollectionControllers.h"
#include "head/native/ContextMenuDelegates.h"
#include "head/renderers/ViewModelCollectionRenderer.h"
#include "platform/core/Lifetime.h"
#include "shared/pages/VehiclePhotosPage.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace kelo::head {

// Draws the vehicle photos page (VehiclePhotosPage): the photos and files as
// a grid of thumbnails under a header of years, a search of names and
// captions, and the three add buttons (photos, the camera, a file) with a progress panel
// over the page while the view model adds. A tap opens the swipe viewer on
// the photo; a photo's menu shares it or makes it the vehicle's cover. A
// photo dragged onto another (or below the last) takes its place; the new
// order is stored and the grid drawn again from the store.
//
// Thumbnails fill their cell: 1.5 times its width and its height, in the
// screen's pixels. When the viewer closes after changes the grid is loaded
// again (a deletion may leave a year without photos).
class VehiclePhotosPageRenderer final
    : public ViewModelCollectionRenderer<VehiclePhotosPage, VehiclePhotosUICollectionViewDelegate> {
public:
    static PictureSize ThumbnailSizeFor(double cellWidth, double cellHeight, double screenScale);

    VehiclePhotosPageRenderer();
    ~VehiclePhotosPageRenderer() override;

    const SegmentedControlHeaderView& HeaderView() const noexcept { return header_; }
    const PhotoCollectionController& Collection() const noexcept { return collection_; }

    // The drop of 20.102 on the photos shown now: stores the new order and
    // draws the grid again.
    platform::async::Task<> DropAsync(platform::core::Guid source, std::optional<platform::core::Guid> destination);

protected:
    void OnViewModel(platform::forms::Page& page) override;
    platform::web::Node Cell(const platform::forms::Value& record, platform::web::RenderContext& context) override;
    std::vector<BarButton> BarButtons() override;
    // An emptied search goes back to the first year.
    void SetSearchText(std::optional<std::string> text) override;
    platform::async::Task<> LoadAsync() override;
    platform::async::Task<> SearchTextChangedAsync() override;
    platform::async::Task<> SearchCancelClickedAsync() override;
    platform::async::Task<> AppearingAsync() override;
    std::optional<platform::web::Node> HeaderContent() override;
    void DecorateItem(platform::web::Node& item, const platform::forms::Value& record) override;
    void DecoratePage(platform::web::Node& page) override;
    bool OnPageEvent(const platform::web::WebEvent& event) override;

private:
    enum class AddSource { Photos, Camera, File };

    void UpdateHeader();
    void Add(AddSource source);

    SegmentedControlHeaderView header_;
    PhotoCollectionController collection_;
    std::optional<PictureSize> thumbnailSize_;
    std::optional<std::uint64_t> changesToken_;
    platform::core::Lifetime lifetime_;
};

void RegisterVehiclePhotosPageRenderer(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
