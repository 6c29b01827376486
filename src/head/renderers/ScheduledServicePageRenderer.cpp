/*
 * Draws a list of scheduled services as cards together with the sheet that filters it, and turns
 * taps into calls on one ScheduledServiceListViewModel that both share. The list renderer keeps no
 * rows of its own choosing: the view model's events tell it to apply a snapshot or to load again.
 * The sheet travels the other way: Render writes a row's position into its key, OnEvent reads it
 * back, and the filter owner switches that option on in the view model. The view model's sheet
 * flag ties the two together, set when the sheet opens and cleared when the list appears again.
 * OnViewModel must run before the sheet can open, since it supplies the navigation.
 */
#include "head/renderers/ScheduledServicePageRenderer.h"

#include "head/app/CalendarService.h"
#include "head/app/LayoutFactories.h"
#include "head/app/ThemeColorHelper.h"
#include "head/native/Cells.h"
#include "head/native/SheetControllers.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MenuItem.h"
#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/pages/DiffableScheduledServicePage.h"
#include "shared/pages/ItemDetailPage.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/ScheduledServiceListViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <exception>
#include <string_view>
#include <utility>

namespace kelo::head {

namespace attr = platform::web::wire::attr;
using platform::async::Task;
using platform::forms::Value;
using platform::web::EventType;
using platform::web::Node;
using ServicePtr = ScheduledServiceListViewModel::ModelPtr;
using OptionPtr = ScheduledServiceListViewModel::OptionPtr;

namespace {

constexpr std::string_view HeaderSeparator = " \u00b7 ";
// Render writes this prefix and OnEvent strips it, so both must go on using the same constant or
// taps on the rows are no longer recognised.
constexpr std::string_view FilterRowKeyPrefix = "filter-";

// Closes the sheet the filter page is shown in; nothing when it is not shown.
Task<> CloseFilterSheetAsync(std::shared_ptr<ItemDetailPage> page) {
    // The page is taken by value, so the coroutine holds a share of it until the closing has
    // finished, even if the caller lets go of its own.
    auto closing = SheetContainerPage::CloseAsync(*page);
    co_await closing;
}

} // namespace

ScheduledServiceListOwner::ScheduledServiceListOwner(std::shared_ptr<ScheduledServiceListViewModel> viewModel)
    : viewModel_(std::move(viewModel)) {}

std::vector<Value> ScheduledServiceListOwner::Records() const { return RowsOf(viewModel_->Records()); }

// The record must hold a ServicePtr, as the rows from Records() do; the same holds for the delete
// and second actions.
Task<> ScheduledServiceListOwner::EditAsync(Value record) { return viewModel_->EditRecordAsync(record.As<ServicePtr>()); }

Task<> ScheduledServiceListOwner::DeleteAsync(Value record) {
    return DeleteIfConfirmedAsync(AppResources::ServiceDeleteQuestion(),
                                  [viewModel = viewModel_, service = record.As<ServicePtr>()] {
                                      // The callback holds its own shares of the view model and
                                      // the service instead of this owner, so it does not depend
                                      // on the owner still being there when the answer comes.
                                      return viewModel->DeleteRecordAsync(service);
                                  });
}

// A missing calendar service and a download that reports false end alike: offered stays false and
// the notice is shown. An exception from the download leaves the method before the notice.
Task<> ScheduledServiceListOwner::SecondActionAsync(Value record) {
    const auto calendar = platform::core::DependencyService::TryGet<CalendarService>();
    const auto service = record.As<ServicePtr>();
    bool offered = false;
    if (calendar) {
        auto offering = calendar->DownloadEventAsync(service->Id());
        offered = co_await offering;
    }
    if (offered) co_return;
    auto telling = DialogHelper::ShowNoticeAsync(AppResources::CalendarDeniedText());
    co_await telling;
}

ScheduledServiceFilterOwner::ScheduledServiceFilterOwner(std::shared_ptr<ScheduledServiceListViewModel> viewModel)
    : viewModel_(std::move(viewModel)) {}

std::vector<Value> ScheduledServiceFilterOwner::Filters() const {
    std::vector<Value> filters;
    for (const auto& option : viewModel_->FilterOptions()) filters.emplace_back(option);
    return filters;
}

// Goes over the same options in the same order as Filters(), so a row number means the same entry
// in both. An option without a caption gets an empty label, and its SecondNumber fills both number
// fields of the record.
std::vector<FilterRecord> ScheduledServiceFilterOwner::FilterRecords() const {
    std::vector<FilterRecord> records;
    for (const auto& option : viewModel_->FilterOptions())
        records.push_back({option->SecondNumber(), option->Caption().value_or(std::string()), option->SecondNumber()});
    return records;
}

// Nothing is awaited here, so the finished task says that the option was switched on, not that its
// rows have arrived.
Task<> ScheduledServiceFilterOwner::SelectFilterAsync(Value filter) {
    // The view model loads the rows of an option that becomes selected.
    filter.As<OptionPtr>()->SetIsOn(true);
    co_return;
}

void DiffableScheduledServicePageRenderer::ConfigureCell(ScheduledServiceCell& cell, const ScheduledServiceCoverItem& item) {
    cell.PrepareForReuse();
    std::string when = item.ExtraText4.value_or(std::string());
    when += HeaderSeparator;
    when += item.ExtraText5.value_or(std::string());
    cell.Configure(item.ExtraText2.value_or(std::string()), item.Description.value_or(std::string()),
                   ToDisplayText(item.Detail5.value_or(std::string())), std::move(when), item.ExtraFlag1, item.Flag1, CardHeight);
}

DiffableScheduledServicePageRenderer::DiffableScheduledServicePageRenderer()
    : ViewModelCollectionRenderer({[] { return CollectionLayout{1, CardHeight, {6, 12, 6, 12}, 0, false, std::nullopt}; },
                                   &AppResources::EmptyListText}) {}

void DiffableScheduledServicePageRenderer::OnViewModel(platform::forms::Page& page) {
    navigation_ = &page.Navigation();
    delegate_.emplace(std::make_shared<ScheduledServiceListOwner>(viewModel_));
    // The view model asks for the rows it holds to be shown (after a filter
    // or a delete); the subscription ends with the renderer.
    viewModel_->RefreshRequested.Add([this, alive = lifetime_.Watch()](ScheduledServiceListViewModel&, bool refresh) {
        // The watch is tested first because the view model can outlive this renderer, and
        // ApplySnapshot would then run on a destroyed object. A request with refresh false changes
        // nothing.
        if (alive && refresh) ApplySnapshot();
    });
    // Services changed elsewhere: the rows load again when one of them is shown.
    viewModel_->RecordsChanged.Add([this, alive = lifetime_.Watch()](ScheduledServiceListViewModel& viewModel,
                                                                     const std::vector<ServiceRecordChange>& changes) {
        // The order of the tests matters: ShowsAnyChanged reads this renderer's items, so it may
        // run only after the watch has confirmed that the renderer still exists.
        if (!alive || !viewModel.RefreshesOnChanges() || !ShowsAnyChanged(changes)) return;
        StartWork([this] { return RefreshAsync(); }, "showing changed scheduled services");
    });
    viewModel_->ResetViewFlags();
}

// Compares the shown items with the changes by id and stops at the first match. A change in
// another state than Changed is passed over even if its id is shown, and an empty list of changes
// gives false.
bool DiffableScheduledServicePageRenderer::ShowsAnyChanged(const std::vector<ServiceRecordChange>& changes) const {
    for (const auto& item : Items()) {
        const auto& id = item.As<ServicePtr>()->Id();
        for (const auto& change : changes)
            if (change.State == ServiceRecordChange::Changed && change.Id == id) return true;
    }
    return false;
}

Node DiffableScheduledServicePageRenderer::Cell(const Value& record, platform::web::RenderContext&) {
    ScheduledServiceCell cell;
    ConfigureCell(cell, ScheduledServiceCoverItem::From(record.As<ServicePtr>()));
    return cell.Draw();
}

std::vector<CollectionPageRenderer::BarButton> DiffableScheduledServicePageRenderer::BarButtons() {
    if (!viewModel_) return {};
    std::vector<BarButton> buttons;
    if (viewModel_->ShowsFilterButton())
        buttons.push_back({AppResources::ServiceFilterText(), [this, alive = lifetime_.Watch()] {
                               // ShowFilterSheetAsync uses navigation_ without a test of its own,
                               // so the check belongs here. The add button below captures the view
                               // model instead of the renderer and needs no watch.
                               if (alive && navigation_)
                                   StartWork([this] { return ShowFilterSheetAsync(); }, "opening the filter");
                           }});
    if (viewModel_->ShowsAddButton())
        buttons.push_back({std::string(AppConstants::AddToolbarText), [viewModel = viewModel_] {
                               StartWork([viewModel] { return viewModel->ShowNewRecordEditorAsync(); },
                                         "adding a scheduled service");
                           }});
    return buttons;
}

Task<> DiffableScheduledServicePageRenderer::ShowFilterSheetAsync() {
    // One sheet at a time: a second tap while it opens shows no second one.
    if (viewModel_->IsFilterSheetShown()) co_return;
    // Set before the first suspension, so a second tap already finds it set. It stays set after a
    // successful showing; AppearingAsync clears it once the list is back.
    viewModel_->SetIsFilterSheetShown(true);
    // The sheet's page is made once, with its close button, and shown again each time.
    if (!filterController_) {
        filterController_ = std::make_shared<ItemDetailPage>(viewModel_);
        auto close = std::make_shared<platform::forms::ToolbarItem>();
        close->SetText(AppResources::CloseText());
        // The handler holds the page weakly because the page owns the toolbar item and the item
        // owns the handler; a shared pointer here would close a cycle and the page would never be
        // freed.
        close->Clicked.Add([page = std::weak_ptr<ItemDetailPage>(filterController_)](platform::forms::MenuItem&) {
            if (const auto shown = page.lock()) StartWork(CloseFilterSheetAsync(shown), "closing the filter");
        });
        filterController_->ToolbarItems().Add(std::move(close));
    }
    auto sheet = std::make_shared<SheetContainerPage>(filterController_, 4, 3);
    SheetPresentation::SetDetents(*sheet, SheetDetents::MediumAndLarge);
    auto showing = navigation_->PushModalAsync(std::move(sheet));
    // The renderer may be gone once the sheet is up: only the view model is used after this.
    auto viewModel = viewModel_;
    // A sheet that failed to show must not leave the flag set, or the check at the top would turn
    // away later taps. The error is thrown on so that the caller still learns of it.
    try {
        co_await showing;
    } catch (...) {
        viewModel->SetIsFilterSheetShown(false);
        throw;
    }
}

Task<> DiffableScheduledServicePageRenderer::DismissFilterAsync() {
    // The page is made on the first opening, so without one there has been no sheet to close.
    if (!filterController_) co_return;
    auto closing = CloseFilterSheetAsync(filterController_);
    co_await closing;
}

Task<> DiffableScheduledServicePageRenderer::LoadAsync() {
    if (!viewModel_) co_return;
    // The local share keeps the view model alive across the await, even if the renderer and its
    // member go away meanwhile.
    auto viewModel = viewModel_;
    auto loading = viewModel->LoadRecordsAsync();
    co_await loading;
}

Task<> DiffableScheduledServicePageRenderer::AppearingAsync() {
    if (!viewModel_) co_return;
    auto viewModel = viewModel_;
    // The list shows again when the filter sheet over it has closed.
    viewModel->SetIsFilterSheetShown(false);
    const auto alive = lifetime_.Watch();
    auto loading = viewModel->LoadVehiclesAsync();
    co_await loading;
    // The vehicles may take longer to load than the renderer lives. RefreshAsync belongs to the
    // renderer, so it must not be reached once the watch has ended.
    if (!alive) co_return;
    co_await RefreshAsync();
}

Node ServiceFilterUIViewController::Render(platform::forms::Element& element, platform::web::RenderContext& context) {
    auto& page = static_cast<ItemDetailPage&>(element);
    // The page's own ground goes on the outer node; the sheet lies inside it.
    Node root("div");
    root.Style("min-height", "100%").Style("display", "flex").Style("flex-direction", "column");
    Node& sheet = root.Add(Node("div"));
    sheet.Class("k-service-filter").Style("background", "rgba(45, 45, 57, 0.93)").Style("padding", "20px 5px 3px 3px");
    sheet.Style("flex", "1").Style("display", "flex").Style("flex-direction", "column").Style("gap", "12px");
    // The set-up of one row or of the list never takes the sheet down: it
    // shows as far as it got, and the log says why.
    try {
        // Drawn inside the try as well: if the vehicle choice throws, the sheet's ground still
        // comes back, without the list.
        sheet.Add(context.Render(*page.VehiclePicker()));
        Node& list = sheet.Add(Node("div"));
        list.Class("k-filter-list").Attr("role", "group").Style("border-radius", "10px").Style("overflow", "hidden");
        list.Style("display", "flex").Style("flex-direction", "column");
        list.Style("background", HeadColor::System(PlatformColour::Fill).Css());
        // Without an item the sheet shows the vehicle choice over an empty list.
        if (!page.Item()) return root;
        const ScheduledServiceFilterOwner owner(page.Item());
        const FilterCollectionController filters(owner.FilterRecords());
        const auto& options = page.Item()->FilterOptions();
        std::size_t row = 0;
        for (const auto& item : filters.Sections.front()->Items) {
            ServiceFilterCell cell;
            cell.Configure(item->FilterNumber, item->Label, item->FilterKind);
            // The rows come from the records and the state from the options, matched by position.
            // The bound keeps a row beyond the options from reading past their end; with four
            // options, a row 4 would be drawn unchecked.
            cell.UpdateConfigurationUsingState(row < options.Count() && options[row]->IsOn());
            Node& button = list.Add(Node("button"));
            // Each row is a toggle button: a list item cannot say whether it is on.
            button.Attr("type", "button").Class("k-filter-row");
            button.Style("display", "block").Style("width", "100%").Style("border", "0").Style("background", "transparent");
            button.Style("padding", "0 16px").Style("text-align", "start").Style("color", "#fff");
            button.Style("border-bottom", "1px solid rgba(128, 128, 128, 0.3)");
            // The key carries the row's position, not its filter number: the third row is
            // "filter-2" whatever its FilterNumber is.
            button.Attr(attr::Key, std::string(FilterRowKeyPrefix) + std::to_string(row));
            // Read from the cell rather than from the option, so the announced state and the drawn
            // checkmark cannot differ.
            button.Attr("aria-pressed", cell.IsChecked() ? "true" : "false");
            button.Add(cell.Draw());
            ++row;
        }
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("The filter sheet could not be drawn whole: ") + error.what());
    }
    return root;
}

// Returns false for events that are not taps on a filter row, for a key with something other than
// digits after the prefix, and for a page without an item; otherwise the delegate's answer is
// passed on.
bool ServiceFilterUIViewController::OnEvent(platform::forms::Element& element, const platform::web::WebEvent& event) {
    if (event.type != EventType::Tap || !event.key.starts_with(FilterRowKeyPrefix)) return false;
    auto& page = static_cast<ItemDetailPage&>(element);
    if (!page.Item()) return false;
    std::size_t row = 0;
    for (const char digit : std::string_view(event.key).substr(FilterRowKeyPrefix.size())) {
        if (digit < '0' || digit > '9') return false;
        // Builds the number digit by digit: for "filter-12" the row goes from 0 to 1 and then to 1
        // * 10 + 2 = 12.
        row = row * 10 + static_cast<std::size_t>(digit - '0');
    }
    // Owner and delegate are made afresh for the tap, since the controller keeps nothing between
    // Render and OnEvent; the row number is all that links the two.
    ServiceFilterUICollectionViewDelegate delegate(std::make_shared<ScheduledServiceFilterOwner>(page.Item()));
    return delegate.DidSelectItem(row);
}

void RegisterScheduledServiceRenderers(platform::web::WebRendererRegistry& registry) {
    registry.Register<DiffableScheduledServicePage>([] { return std::make_unique<DiffableScheduledServicePageRenderer>(); });
    // Render and OnEvent cast their element to ItemDetailPage unchecked and rely on this pairing,
    // so the controller must not be registered for an unrelated element type.
    registry.Register<ItemDetailPage>([] { return std::make_unique<ServiceFilterUIViewController>(); });
}

} // namespace kelo::head
