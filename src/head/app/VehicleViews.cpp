/*
 * Builds the markup for vehicles, a photo caption and the small widget page, and backs the vehicle
 * chooser. The picker keeps no rows of its own: counts, titles and selection go through the view
 * model's list at each call, with VehicleAt as the one place that turns a row into a vehicle. A
 * missing view model, list or row therefore ends as zero rows, an empty title or a selection that
 * does nothing.
 */
#include "head/app/VehicleViews.h"

#include "head/app/ThemeColorHelper.h"

#include "shared/data/models/VehicleModel.h"
#include "shared/viewmodels/StartWork.h"
#include "shared/viewmodels/VehicleSelectionViewModel.h"

#include <utility>

namespace kelo::head {

namespace {

using platform::web::Node;

} // namespace

Node VehicleViewController::ViewDidLoad() const {
    Node card("div");
    card.Class("k-vehicle-preview").Style("width", "min(400px, 100vw)").Style("height", "300px");
    card.Style("color", ThemeColorHelper::PanelThemeColor().Css());
    Node& texts = card.Add(Node("div"));
    texts.Class("k-vehicle-preview-texts");
    // Without a vehicle the card keeps its size and an empty text block; a vehicle without a name
    // or second text gets empty spans.
    if (!ShownVehicle) return card;
    texts.AddElement("span", ShownVehicle->Name().value_or(std::string())).Class("k-vehicle-preview-name");
    texts.AddElement("span", ShownVehicle->Text1().value_or(std::string())).Class("k-vehicle-preview-detail");
    return card;
}

Node PhotoDetailView2(const std::string& caption) {
    Node block("div");
    block.Class("k-caption").Style("color", ThemeColorHelper::CaptionThemeColor().Css());
    block.AddText(caption);
    return block;
}

std::string TodaysExtensionPage(const std::string& stylesheetUrl) {
    std::string escapedUrl;
    // The address goes into a quoted attribute below, so it is escaped before the page is put
    // together.
    platform::web::AppendEscaped(stylesheetUrl, escapedUrl);
    return "<!doctype html><html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>Kelo</title><link rel=\"stylesheet\" href=\"" + escapedUrl + "\"></head>"
           "<body><main class=\"k-today\"><a href=\"/\">Kelo</a></main></body></html>";
}

VehiclePickerModel::VehiclePickerModel(std::shared_ptr<VehicleSelectionViewModel> viewModel)
    : viewModel_(std::move(viewModel)) {}

int VehiclePickerModel::NumberOfRows(int) const {
    const auto& vehicles = viewModel_ ? viewModel_->Vehicles() : nullptr;
    return vehicles ? static_cast<int>(vehicles->Count()) : 0;
}

std::shared_ptr<VehicleModel> VehiclePickerModel::VehicleAt(int row) const {
    // The count is 0 without a view model or a list, so passing this check also makes the
    // dereferences below valid.
    if (row < 0 || row >= NumberOfRows(0)) return nullptr;
    return (*viewModel_->Vehicles())[static_cast<std::size_t>(row)];
}

std::string VehiclePickerModel::TitleForRow(int row, int component) const {
    // Other components give the row number without checking that the row exists.
    if (component != 0) return std::to_string(row);
    const auto vehicle = VehicleAt(row);
    return vehicle ? vehicle->Name().value_or(std::string()) : std::string();
}

VehiclePickerModel::AttributedTitle VehiclePickerModel::AttributedTitleForRow(int row, int) const {
    // Component 0 is passed on purpose of the row's name: the title is the vehicle's name
    // whichever component asks.
    return {TitleForRow(row, 0), HeadColor::System(PlatformColour::Label).Css()};
}

void VehiclePickerModel::DidSelectRow(int selectedRowOfFirstComponent) {
    auto vehicle = VehicleAt(selectedRowOfFirstComponent);
    if (!vehicle) return;
    // viewModel_ cannot be null here, since VehicleAt found a vehicle through it.
    StartWork(viewModel_->SelectVehicleAsync(std::move(vehicle)), "choosing a vehicle");
}

Node VehiclePickerModel::Render(int selectedRow) const {
    Node select("select");
    select.Class("k-vehicle-picker").Style("width", "240px");
    // The count is read once, but each title looks its row up again; a row gone by then gives an
    // empty option.
    const int rows = NumberOfRows(0);
    for (int row = 0; row < rows; ++row) {
        const AttributedTitle title = AttributedTitleForRow(row, 0);
        Node& option = select.Add(Node("option"));
        option.Attr("value", std::to_string(row)).Style("color", title.ForegroundColour);
        if (row == selectedRow) option.Flag("selected", true);
        option.AddText(title.Text);
    }
    return select;
}

} // namespace kelo::head
