/*
 * Builds the entry form for one contract period and ties it to its view model. The constructor
 * lays out the control tree first, and the Ref arguments store controls in the page's fields while
 * the tree is made. The view model then becomes the binding context, and captions, titles and the
 * busy indicator are set up through the stored fields, so the tree has to come before them. Dates,
 * choices and the save command travel through binding paths rather than through code here. Filling
 * the form is left to OnAppearing.
 */
#include "shared/pages/RecordT13EditPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/RecordT04Facade.h"
#include "shared/data/facades/RecordT13Facade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/data/models/RecordT13Model.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/RecordT13EditViewModel.h"

#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// Makes a date caption without text and hands it out twice: as the return value for the tree, and
// through field so that the constructor can set its text later.
std::shared_ptr<Label> DateCaption(std::shared_ptr<Label>& field, std::string automationId) {
    auto caption = Make<Label>({{"Style", ThemeResource(ThemeRoles::CaptionLabel)},
                                {TextAlignmentElement::HorizontalTextAlignmentProperty, TextAlignment::Start},
                                {"Margin", "0,5,0,0"},
                                {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                {"LineBreakMode", LineBreakMode::WordWrap},
                                {"FontSize", "Small"}},
                               Id(std::move(automationId)), Ref(field));
    caption->SetStyleId(std::string(AppConstants::TitleLabelStyleId));
    return caption;
}

// Puts Model. in front of the property, so Date1 binds to Model.Date1: the picker reads and writes
// the record held by the view model, not the view model itself.
std::shared_ptr<View> FormDatePicker(std::string modelProperty, std::string automationId) {
    return Make<SmallControl05>({{"Date", BindTwoWay("Model." + std::move(modelProperty))},
                                 {"Style", ThemeResource(ThemeRoles::DatePicker)},
                                 {"Format", std::string(AppConstants::DateFormat)}},
                                Id(std::move(automationId)));
}

// A picker of the items on the path, each shown by its Name, its choice bound to the view model's property.
std::shared_ptr<SmallControl08> ChoicePicker(std::shared_ptr<SmallControl08>& field, std::string automationId,
                                             std::string itemsPath, std::string selectionPath, std::string margin) {
    // Both paths resolve against the view model. The selection is an object from the items path,
    // not its Name, which affects the display alone.
    return Make<SmallControl08>({{"ItemsSource", Bind(std::move(itemsPath))},
                                 {"SelectedItem", BindTwoWay(std::move(selectionPath))},
                                 {"Margin", std::move(margin)},
                                 {"Style", ThemeResource(ThemeRoles::Picker)}},
                                Id(std::move(automationId)), Ref(field),
                                [](Picker& picker) { picker.SetItemDisplayBinding(Bind("Name")); });
}

} // namespace

// Mode and record go on to the view model as they come. The list page passes 0 with a null record
// to add a period, and 1 with the tapped row's record to change it.
RecordT13EditPage::RecordT13EditPage(std::uint8_t mode, std::shared_ptr<RecordT13Model> record) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    // The fields sit in row 1 and Save in row 2, the star row that takes the height left over.
    // Both stacks bind IsVisible to IsLoaded, so fields and button appear together; the title area
    // with the busy indicator is given no such binding here.
    SetContent(Make<ScrollView>(
        {},
        Make<Grid>(
            {}, Rows("Auto,Auto,*,Auto"),
            EditorTitleArea(ThemeRoles::CaptionLabel, busyIndicator_),
            Make<StackLayout>({{Grid::RowProperty, 1},
                               {"VerticalOptions", LayoutOptions::FillAndExpand()},
                               {"IsVisible", Bind("IsLoaded")},
                               {"Padding", "20,0,20,0"},
                               {"Spacing", 5.0}},
                              Id("FormFields"), DateCaption(startDateLabel_, "StartDateLabel"),
                              FormDatePicker("Date1", "StartDatePicker"), DateCaption(endDateLabel_, "EndDateLabel"),
                              FormDatePicker("Date2", "EndDatePicker"), FieldMessageLabel("DateMessage", "DateMessage"),
                              ChoicePicker(vehiclePicker_, "VehiclePicker", "Vehicles", "SelectedVehicle", "0,10,0,0"),
                              FieldMessageLabel("VehicleMessage", "VehicleMessage"),
                              ChoicePicker(recordT04Picker_, "RecordT04Picker", "RecordT04s", "SelectedRecordT04",
                                           "0,0,0,0"),
                              FieldMessageLabel("RecordT04Message", "RecordT04Message")),
            Make<StackLayout>({{Grid::RowProperty, 2},
                               {"VerticalOptions", LayoutOptions::FillAndExpand()},
                               {"IsVisible", Bind("IsLoaded")},
                               {"Padding", "20,0,20,0"}},
                              Make<Button>({{"Command", Bind("SaveCommand")},
                                            {"Margin", "0,10,0,10"},
                                            {"Style", ThemeResource(ThemeRoles::Button)}},
                                           Id("SaveButton"), Ref(saveButton_))))));
    SetFlowDirection(Device::FlowDirection());

    // The record is moved into the view model, so the parameter must not be read below this point.
    viewModel_ = std::make_shared<RecordT13EditViewModel>(Navigation(), std::make_shared<RecordT13Facade>(),
                                                          std::make_shared<VehicleFacade>(),
                                                          std::make_shared<RecordT04Facade>(), mode, std::move(record));
    SetBindingContext(viewModel_);

    cancelToolbarItem_ = AddCancelToolbarItem(*this);
    // These calls dereference fields that the tree above filled; placed ahead of SetContent they
    // would meet null pointers.
    startDateLabel_->SetText(ToDisplayText(AppResources::StartDateCaptionText()));
    endDateLabel_->SetText(ToDisplayText(AppResources::EndDateCaptionText()));
    saveButton_->SetText(AppResources::SaveText());
    vehiclePicker_->SetTitle(AppResources::ChooseVehicleText());
    recordT04Picker_->SetTitle(AppResources::ChooseRecordT04Text());
    BindBusyIndicator(*busyIndicator_);
}

RecordT13EditPage::~RecordT13EditPage() = default;

// A page can appear more than once, so Initialize has to cope with repeated calls on the same view
// model.
void RecordT13EditPage::OnAppearing() { viewModel_->Initialize(); }

} // namespace kelo
