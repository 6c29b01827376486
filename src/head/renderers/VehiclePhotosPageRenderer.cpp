/*
 * Shows a vehicle's photos and files as a searchable grid with a header of year segments, and lets
 * the user add, open, share and reorder them. The view model holds the items, the chosen year and
 * the search text; the renderer reads them when drawing, and events write the choice back and then
 * refresh. Work that outlives an event runs as a coroutine through StartWork. Since the page may
 * close during a wait, such work keeps its own pointer to the view model and a watch on the
 * renderer's lifetime.
 */
#include "head/renderers/VehiclePhotosPageRenderer.h"

#include "head/app/ImageCache.h"
#include "head/app/LayoutFactories.h"
#include "head/app/ProgressHub.h"
#include "head/app/SlideMenuHandler.h"
#include "head/native/PageDelegates.h"
#include "head/native/PhotoDragAndDrop.h"
#include "head/renderers/MediaFileKinds.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/Image.h"
#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"
#include "shared/app/AppResources.h"
#include "shared/pages/VehiclePhotosPage.h"
#include "shared/viewmodels/MediaItemActions.h"
#include "shared/viewmodels/RecordT16ListViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <cmath>
#include <utility>

namespace kelo::head {

namespace {

namespace attr = platform::web::wire::attr;
using platform::forms::Value;
using platform::web::EventType;
using platform::web::Node;
using MediaPtr = std::shared_ptr<RecordT16Model>;

// The photos page's view model as the photo delegates reach it.
class MediaPhotoSource final : public VehiclePhotoSource {
public:
    explicit MediaPhotoSource(std::shared_ptr<RecordT16ListViewModel> viewModel) : viewModel_(std::move(viewModel)) {}

    std::vector<Value> Photos() const override { return RowsOf(viewModel_->MediaItems()); }
    platform::async::Task<> OpenPhotoAsync(Value photo) override {
        return viewModel_->OpenMediaSwipeAsync(photo.As<MediaPtr>());
    }
    // This action returns nothing, so the task is handed to StartWork with words that name the
    // work, unlike OpenPhotoAsync, whose caller receives the task.
    void FirstPhotoAction(Value photo) override {
        StartWork(MediaItemActions::ShareAsync(photo.As<MediaPtr>()), "sharing a photo");
    }
    void SecondPhotoAction(Value photo) override {
        StartWork(viewModel_->MakeCoverAsync(photo.As<MediaPtr>()), "choosing the cover photo");
    }

private:
    std::shared_ptr<RecordT16ListViewModel> viewModel_;
};

} // namespace

// Turns a cell's size in layout units into whole device pixels, with half as much again in width.
// A cell of 130 by 150 at scale 2 gives 390 by 300.
PictureSize VehiclePhotosPageRenderer::ThumbnailSizeFor(double cellWidth, double cellHeight, double screenScale) {
    return {static_cast<int>(std::lround(cellWidth * screenScale * 1.5)),
            static_cast<int>(std::lround(cellHeight * screenScale))};
}

// The empty text and the search placeholder go to the base as functions, not as finished strings.
VehiclePhotosPageRenderer::VehiclePhotosPageRenderer()
    : ViewModelCollectionRenderer({[] { return GridLayoutFactory::CreateGridLayout(true); }, &AppResources::MediaEmptyText,
                                   &AppResources::MediaSearchPlaceholderText}) {}

// Expects viewModel_ to be set already. The token is kept so that the destructor can take the
// handler off again.
void VehiclePhotosPageRenderer::OnViewModel(platform::forms::Page&) {
    delegate_.emplace(std::make_shared<MediaPhotoSource>(viewModel_));
    // A viewer that closes after changes: the grid and its years are read again.
    changesToken_ = viewModel_->MediaChanged.Add([this, alive = lifetime_.Watch()](RecordT16ListViewModel&,
                                                                   const std::vector<MediaChange>& changes) {
        // The handler holds a plain this, so the watch must be tested before any member is
        // touched. The cached pictures are dropped before the refresh, or the redrawn grid could
        // show the old ones.
        if (!alive) return;
        for (const auto& change : changes) ImageCache::Instance().Remove(change.Id.ToString());
        StartWork([this] { return AppearingAsync(); }, "refreshing the photos");
    });
}

// The view model is shared and may live longer than the renderer, so the handler must not stay
// behind. Without a view model there was no subscription to remove.
VehiclePhotosPageRenderer::~VehiclePhotosPageRenderer() {
    if (viewModel_ && changesToken_) viewModel_->MediaChanged.Remove(*changesToken_);
}

Node VehiclePhotosPageRenderer::Cell(const Value& record, platform::web::RenderContext& context) {
    const auto media = record.As<MediaPtr>();
    PhotoCell cell;
    // The name comes first, then the description, then an empty text. A name that is present but
    // empty counts as present and does not fall through to the description.
    const std::string description = media->Name().value_or(media->Description().value_or(""));
    // Only pictures have thumbnails; every other file shows by its symbol.
    switch (MediaFileKindOf(media->Detail6())) {
    case MediaFileKind::Picture:
        break;
    case MediaFileKind::Video:
        cell.ShowVideo(description);
        return cell.Draw();
    case MediaFileKind::Pdf:
    case MediaFileKind::Text:
    case MediaFileKind::Download:
        cell.ShowFile(description.empty() ? media->Detail6().value_or("") : description);
        return cell.Draw();
    }
    // Worked out at the first picture and then kept, so later cells ask for thumbnails of the same
    // size. The main screen's width is used once it is known, the device's until then. A width of
    // 390 in 3 columns makes cells 130 wide; a layout without columns counts as one, and one
    // without a row height as 150.
    if (!thumbnailSize_) {
        const double width = SlideMenuHandler::MainScreenWidth > 0 ? SlideMenuHandler::MainScreenWidth
                                                                   : platform::forms::Device::ScreenWidth();
        const CollectionLayout layout = Layout();
        thumbnailSize_ = ThumbnailSizeFor(width / layout.Columns.value_or(1), layout.RowHeight.value_or(150),
                                          platform::forms::Device::ScreenScale());
    }
    // A picture without a path is still drawn, as a cell with no photo set.
    if (const auto& path = media->ExtraText1(); path && !path->empty()) {
        const auto source = platform::forms::ImageSource::FromFile(*path);
        cell.ShowPhoto(context.Images().ThumbnailUrlOf(*source, thumbnailSize_->Width, thumbnailSize_->Height),
                       description);
    }
    return cell.Draw();
}

// A second request while one is running is ignored, so two adds started from here do not overlap.
void VehiclePhotosPageRenderer::Add(AddSource source) {
    if (!viewModel_ || viewModel_->IsAddingMedia()) return;
    StartWork([this, viewModel = viewModel_, source, alive = lifetime_.Watch()]() -> platform::async::Task<> {
        auto adding = source == AddSource::Photos   ? viewModel->AddPhotosAsync()
                      : source == AddSource::Camera ? viewModel->TakePhotoAsync()
                                                    : viewModel->AddFileAsync();
        co_await adding;
        // The camera or a picker can stay open for long. If the page has gone meanwhile, the view
        // model has finished its part and there is nothing left to redraw.
        if (!alive) co_return;
        UpdateHeader();
        ApplySnapshot();
    }, source == AddSource::Camera ? "taking a photo" : source == AddSource::Photos ? "adding photos" : "adding a file");
}

std::vector<CollectionPageRenderer::BarButton> VehiclePhotosPageRenderer::BarButtons() {
    if (!viewModel_) return {};
    // Symbols, as the system's add and camera items are: three texts left the title no room on a phone.
    return {{AppResources::ChoosePhotosText(), [this] { Add(AddSource::Photos); }, "add"},
            {AppResources::TakePhotoText(), [this] { Add(AddSource::Camera); }, "camera"},
            {AppResources::MediaAddFileText(), [this] { Add(AddSource::File); }, "file-add"}};
}

// Emptying the search also returns to the first year option. The index is set before the base
// takes the text, so whatever the base does next already sees that year.
void VehiclePhotosPageRenderer::SetSearchText(std::optional<std::string> text) {
    if (viewModel_ && (!text || text->empty())) viewModel_->SetSelectedYearIndex(0);
    ViewModelCollectionRenderer::SetSearchText(std::move(text));
}

platform::async::Task<> VehiclePhotosPageRenderer::LoadAsync() {
    if (!viewModel_) co_return;
    // The local pointer keeps the view model alive until loading ends, even if the renderer and
    // its member are destroyed during the wait.
    auto viewModel = viewModel_;
    auto loading = viewModel->LoadMediaAsync(true);
    co_await loading;
}

platform::async::Task<> VehiclePhotosPageRenderer::SearchTextChangedAsync() {
    // An emptied field loads this vehicle's photos again: the matches of
    // every vehicle must not stay, nor be renumbered by a drag.
    const auto text = Search()->Text();
    SetSearchText(text && !text->empty() ? text : std::nullopt);
    return RefreshAsync();
}

// The year is reset before the base's cancel work starts, so a reload there finds the first option
// chosen.
platform::async::Task<> VehiclePhotosPageRenderer::SearchCancelClickedAsync() {
    if (viewModel_) viewModel_->SetSelectedYearIndex(0);
    return CollectionPageRenderer::SearchCancelClickedAsync();
}

// The year options are built before the photos are refreshed, and the header comes last, so its
// segments reflect the state after both steps.
platform::async::Task<> VehiclePhotosPageRenderer::AppearingAsync() {
    if (!viewModel_) co_return;
    const auto alive = lifetime_.Watch();
    auto viewModel = viewModel_;
    auto years = viewModel->BuildYearOptionsAsync();
    co_await years;
    auto refreshing = RefreshAsync();
    co_await refreshing;
    if (alive) UpdateHeader();
}

void VehiclePhotosPageRenderer::UpdateHeader() {
    if (!viewModel_) return;
    std::vector<std::string> titles;
    // A null option becomes an empty title instead of being skipped: segment numbers are used as
    // year indices, and a gap would make later segments choose the wrong year.
    for (const auto& option : viewModel_->YearOptions()) titles.push_back(option ? option->Text : std::string());
    // A search shows every year: no segment is chosen then.
    const bool searching = viewModel_->SearchText() && !viewModel_->SearchText()->empty();
    header_.ConfigureSegments(std::move(titles), searching ? -1 : viewModel_->SelectedYearIndex());
}

// The segments are configured again at each drawing, so the header cannot lag behind the view
// model.
std::optional<Node> VehiclePhotosPageRenderer::HeaderContent() {
    UpdateHeader();
    return header_.Draw();
}

void VehiclePhotosPageRenderer::DecorateItem(Node& item, const Value& record) {
    // The file name is the drag's payload: a photo without one stays put.
    const auto media = record.As<MediaPtr>();
    if (media->Detail6() && !media->Detail6()->empty()) item.Attr("draggable", "true").Attr(attr::Drag, "");
}

// The page is marked as a drop target at every drawing, whereas the progress layer is added only
// while media is being added. It vanishes with the first drawing after that ends.
void VehiclePhotosPageRenderer::DecoratePage(Node& page) {
    page.Attr(attr::DropList, "");
    if (!viewModel_ || !viewModel_->IsAddingMedia()) return;
    ProgressHub hub;
    hub.SetText(AppResources::MediaAddingText());
    hub.DidMoveToSuperview(std::pair{platform::forms::Device::ScreenWidth(), platform::forms::Device::ScreenHeight()});
    Node& layer = page.Add(Node("div"));
    layer.Class("k-progress-layer");
    layer.Add(ProgressHub::Overlay());
    layer.Add(hub.Render());
}

// False means that the event was not handled here: there is no view model, the tap key names no
// segment, or the event is of another type.
bool VehiclePhotosPageRenderer::OnPageEvent(const platform::web::WebEvent& event) {
    if (!viewModel_) return false;
    if (event.type == EventType::Tap) {
        const auto segment = SegmentedControlHeaderView::SegmentOfKey(event.key);
        if (!segment) return false;
        viewModel_->SetSelectedYearIndex(*segment);
        // The header is updated before the load starts, so the tapped segment is already the
        // chosen one while the photos are on their way.
        UpdateHeader();
        StartWork([this] { return RefreshAsync(); }, "showing a year's photos");
        return true;
    }
    // The key carries the dragged photo's id and the text the id of the drop target. An unreadable
    // source refuses the drop, but an unreadable target is passed on as no destination.
    if (event.type == EventType::Drop) {
        const auto source = platform::core::Guid::TryParse(event.key);
        if (!source) return false;
        const auto destination = platform::core::Guid::TryParse(event.text);
        StartWork([this, source = *source, destination] { return DropAsync(source, destination); }, "reordering photos");
        return true;
    }
    return false;
}

// The sections are rebuilt from the view model's items first, so that the reordering works on the
// same records in both of its lists. Without a new order nothing is saved or refreshed. The result
// of the save is not looked at; the refresh that follows reads the list again, provided the
// renderer is still there.
platform::async::Task<> VehiclePhotosPageRenderer::DropAsync(platform::core::Guid source,
                                                             std::optional<platform::core::Guid> destination) {
    if (!viewModel_) co_return;
    const auto alive = lifetime_.Watch();
    auto viewModel = viewModel_;
    collection_.Build(viewModel->MediaItems().ToVector());
    auto ordered = PhotoDragAndDrop::ReorderDroppedItem(collection_.Sections.front()->Items,
                                                        viewModel->MediaItems().ToVector(), source, destination);
    if (!ordered) co_return;
    auto saving = viewModel->SaveOrderAsync(std::move(*ordered));
    (void)co_await saving;
    if (!alive) co_return;
    auto refreshing = RefreshAsync();
    co_await refreshing;
}

// The factory makes a new renderer at each call, so the subscription, thumbnail size and header
// belong to one renderer and are not shared between pages.
void RegisterVehiclePhotosPageRenderer(platform::web::WebRendererRegistry& registry) {
    registry.Register<VehiclePhotosPage>([] { return std::make_unique<VehiclePhotosPageRenderer>(); });
}

} // namespace kelo::head
