/*
 * Lists the photos of one vehicle, with an add item, a delete action on each row and a modal page
 * for a tapped photo. The list, the heading and the message are bound to one view model, which
 * also does the loading, adding and deleting; the page only starts that work. Because the row
 * template needs that view model as the source of its delete command, the view model has to exist
 * before the content is built. Loading starts when the page appears, not in the constructor.
 */
#include "shared/pages/XamlPageL.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/pages/XamlPageJ.h"
#include "shared/ui/NavigationPages.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/rows/ItemView11.h"
#include "shared/viewmodels/StartWork.h"
#include "shared/viewmodels/VehicleItemListViewModel.h"

#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// A photo row with its delete action, which runs the list's command on the row's photo.
std::shared_ptr<DataTemplate> RowTemplate(const std::shared_ptr<VehicleItemListViewModel>& list) {
    // A row's own binding context is its photo, which has no part in the list's command, so the
    // command names the list's view model as its source. The parameter "." is the row's context
    // itself, that is, the photo to delete. The source is captured by value because the template
    // makes rows after this function has returned.
    const Value source(list);
    return Template([source] {
        return Make<ViewCell>({}, Id("RecordCell"), std::make_shared<ItemView11>(),
                              Make<MenuItem>({{"Text", AppResources::DeleteText()},
                                              {"IsDestructive", true},
                                              {"Command", Binding{.Path = "DeleteCommand", .Source = source}},
                                              {"CommandParameter", Bind(".")}}));
    });
}

} // namespace

// Makes the view model for the vehicle and leaves all the building to the other constructor, so
// the page is set up in one place whichever way it is opened.
XamlPageL::XamlPageL(std::shared_ptr<VehicleModel> vehicle)
    : XamlPageL(std::make_shared<VehicleItemListViewModel>(std::make_shared<VehicleFacade>(), std::move(vehicle))) {}

// The parameter is already moved from when the body starts; the body has to use viewModel_, as the
// row template does.
XamlPageL::XamlPageL(std::shared_ptr<VehicleItemListViewModel> viewModel) : viewModel_(std::move(viewModel)) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    // The heading takes its own height and the list the rest. The message label shares row 1 with
    // the list, so it stands in the middle of the list's area and not below it.
    SetContent(Make<Grid>(
        {{"RowSpacing", 0.0}, {"VerticalOptions", LayoutOptions::FillAndExpand()}}, Rows("Auto,*"),
        Make<Label>({{Grid::RowProperty, 0},
                     {"FontSize", "Large"},
                     {"Margin", "16"},
                     {"Text", Bind("SelectedVehicle.Name")},
                     {"HorizontalOptions", LayoutOptions::Center()},
                     {"LineBreakMode", LineBreakMode::TailTruncation},
                     {"FontAttributes", FontAttributes::Bold},
                     {"Style", ThemeResource(ThemeKeys::LabelStyle033)}},
                    Id("TopLabel"), Ref(topLabel_)),
        Make<ListView>({{Grid::RowProperty, 1},
                        {"HasUnevenRows", true},
                        {"ItemsSource", Bind("Records")},
                        {"BackgroundColor", Colors::Transparent},
                        {"SeparatorVisibility", SeparatorVisibility::None},
                        {"SelectionMode", ListViewSelectionMode::Single}},
                       Id("PhotoList"), Ref(photoList_),
                       [template_ = RowTemplate(viewModel_)](ListView& list) { list.SetItemTemplate(template_); }),
        ListBusyPanel(busyPanel_, busyIndicator_, busyLabel_, 1),
        Make<StackLayout>({{Grid::RowProperty, 1},
                           {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                           {"VerticalOptions", LayoutOptions::CenterAndExpand()},
                           {"Padding", "0"}},
                          Make<Label>({{"Text", Bind("Message")},
                                       {"HorizontalOptions", LayoutOptions::Center()},
                                       {TextAlignmentElement::HorizontalTextAlignmentProperty, TextAlignment::Center},
                                       {"VerticalOptions", LayoutOptions::CenterAndExpand()},
                                       {"Style", ThemeResource(ThemeRoles::EmptyStateLabel)}},
                                      Id("EmptyLabel"), Ref(emptyLabel_)))));
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    SetFlowDirection(Device::FlowDirection());
    SetTitle(AppResources::VehiclePhotoListTitleText());
    SetBindingContext(viewModel_);
    // The load starts only in OnAppearing; setting busy here means the page is already busy when
    // it first shows, and not an idle, empty list.
    viewModel_->SetIsBusy(true);

    // The item's handler returns at once, and StartWork takes over the task with a text that names
    // the work.
    auto add = std::make_shared<ToolbarItem>(std::string(AppConstants::AddToolbarText), "", [this] {
        StartWork(viewModel_->AddPhotoAsync(), "adding a photo");
    });
    add->SetAutomationId("AddToolbarItem");
    ToolbarItems().Add(std::move(add));
    // The photo comes from the tap event and not from the list's selection, so the handler below
    // can clear the selection without losing it.
    photoList_->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs& args) { OpenPhoto(args.Item); });
    // A tapped row opens its photo; it does not stay selected.
    photoList_->ItemSelected.Add(
        [this](ListView&, const SelectedItemChangedEventArgs&) { photoList_->SetSelectedItem({}); });
}

XamlPageL::~XamlPageL() = default;

// Runs at each appearance, so the records are loaded again when the page comes back into view.
void XamlPageL::OnAppearing() {
    StartWork(viewModel_->LoadRecordsAsync(), "loading a vehicle's photos");
}

void XamlPageL::OpenPhoto(const Value& item) {
    // Gives null when the item holds no photo, and the tap then opens nothing.
    auto photo = item.AsPointer<VehiclePhotoModel>();
    if (!photo) return;
    // The page edits the very row the list shows.
    auto sheet = std::make_shared<SheetContainerPage>(std::make_shared<XamlPageJ>(std::move(photo)), 4, 3);
    // The photo's page goes up inside its sheet container, and the sheet is moved into the call:
    // this page keeps no pointer to it and waits for no result.
    StartWork(Navigation().PushModalAsync(std::move(sheet)), "opening a photo");
}

} // namespace kelo
