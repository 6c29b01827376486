#pragma once

#include "platform/web/render/Html.h"

#include <memory>
#include <string>

namespace kelo {
class VehicleModel;
class VehicleSelectionViewModel;
} // namespace kelo

namespace kelo::head {

// The preview card of a vehicle above its context menu: the vehicle's name
// large, its second text below, 400 by 300 (never wider than the screen).
// Built from the vehicle as it is when the card is made.
class VehicleViewController {
public:
    explicit VehicleViewController(std::shared_ptr<VehicleModel> vehicle) : ShownVehicle(std::move(vehicle)) {}

    platform::web::Node ViewDidLoad() const;

    std::shared_ptr<VehicleModel> ShownVehicle;
};

// A photo's caption: one bold text block with 16-point side margins.
platform::web::Node PhotoDetailView2(const std::string& caption);

// The compact page of a home-screen widget: our own local page, with no
// remote content, that opens the program.
std::string TodaysExtensionPage(const std::string& stylesheetUrl);

// The vehicle chooser as a list box: one row per vehicle of the view model,
// read afresh on every call; choosing a row hands that vehicle to the view
// model's selection.
class VehiclePickerModel {
public:
    explicit VehiclePickerModel(std::shared_ptr<VehicleSelectionViewModel> viewModel);

    struct AttributedTitle {
        std::string Text;
        std::string ForegroundColour; // a CSS colour
    };

    int NumberOfComponents() const { return 1; }
    int NumberOfRows(int component) const;
    // Component 0: the vehicle's name; any other: the row as a number.
    std::string TitleForRow(int row, int component) const;
    AttributedTitle AttributedTitleForRow(int row, int component) const;
    double WidthForComponent(int component) const { return component == 0 ? 240 : 40; }
    double RowHeight(int) const { return 40; }
    // Hands the vehicle at the picker's selected row of component 0 to the
    // view model, whichever component reported the change. A row the list
    // no longer has (a stale choice) is ignored.
    void DidSelectRow(int selectedRowOfFirstComponent);

    // The list box, with the row selected (none for -1).
    platform::web::Node Render(int selectedRow) const;

private:
    std::shared_ptr<VehicleModel> VehicleAt(int row) const;

    std::shared_ptr<VehicleSelectionViewModel> viewModel_;
};

} // namespace kelo::head
