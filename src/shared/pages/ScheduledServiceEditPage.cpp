/*
 * Builds the service form and joins it to its view model. The constructor first makes the rows and
 * keeps local pointers to the controls that still need texts or handlers, then creates the view
 * model and sets it as binding context, and last fills in texts and click handlers. Typed and
 * picked values flow through two-way bindings, while vehicle, shop and description are shown as
 * values and changed on pages that the view model opens. Loading is left to OnAppearing, so
 * construction itself starts no asynchronous work.
 */
#include "shared/pages/ScheduledServiceEditPage.h"

#include "platform/core/TextCase.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/ScheduledServiceFacade.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/pages/ScheduledServicePages.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/rows/ChevronSource.h"
#include "shared/viewmodels/ScheduledServiceEditViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// Button, value and chevron: the chevron takes its own width and the value gets what is left. In a
// row 360 wide with a chevron of 20, the value has 230, before padding and spacing.
constexpr std::string_view ChooserColumns = "110,*,Auto";
// The first column repeats the 110 of the chooser rows; changing just one of the two gives the
// form two caption widths.
constexpr std::string_view InputColumns = "110,*";
// The caption takes its own width here, and the switch column gets the rest, with the switch at
// its far end.
constexpr std::string_view SwitchColumns = "Auto,*";


} // namespace

// The edit flag decides two things: the mode number given to the view model (1 or 0) and the page
// title. The icons are made in the initializer list because the rows in the body already take
// them.
ScheduledServiceEditPage::ScheduledServiceEditPage(bool edit, std::shared_ptr<ScheduledServiceModel> service)
    : vehicleIcon_(MakeChevronSource(ChevronDirection::Reading)),
      shopIcon_(MakeChevronSource(ChevronDirection::Reading)),
      descriptionIcon_(MakeChevronSource(ChevronDirection::Reading)) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::EditorPage));
    // Each pointer is filled by the row that creates its control and dereferenced further down. A
    // row that is removed must take those later uses with it, or they would go through a null
    // pointer.
    std::shared_ptr<Button> vehicleButton, shopButton, descriptionButton;
    std::shared_ptr<Entry> subjectEntry;
    std::shared_ptr<Button> saveButton;
    std::shared_ptr<ActivityIndicator> busyIndicator;

    auto section = std::make_shared<TableSection>();
    section->SetTitle(AppResources::ServiceSectionText());
    // The button doubles as the caption of the row: it gets its text near the end of the
    // constructor, and a click on it opens the choice. The label beside it shows the name chosen
    // so far.
    section->Add(FormTableRow(ChooserColumns, FormRowInset::Chooser, "", FormRowButton("VehicleButton", vehicleButton),
                              FormValueLabel("SelectedVehicle.Name", "VehicleValueLabel"), FormRowIcon(vehicleIcon_)));
    section->Add(FormTableRow(ChooserColumns, FormRowInset::Chooser, "", FormRowButton("ShopButton", shopButton),
                              FormValueLabel("SelectedShop.Name", "ShopValueLabel"), FormRowIcon(shopIcon_)));
    section->Add(FormTableRow(InputColumns, FormRowInset::Entry, "",
                              FormCaptionLabel(AppResources::ServiceSubjectText(), "SubjectLabel"),
                              Make<BorderlessEntry>({{"Text", BindTwoWay("Model.Detail5")},
                                                     {"Keyboard", Keyboard::Text},
                                                     {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                                     {"Style", ThemeResource(ThemeRoles::FormValue)}},
                                                    Id("SubjectEntry"), Ref(subjectEntry))));
    // The description is not typed in this row. The label shows the view model's NotesText, and
    // the button leads to a page of its own.
    section->Add(FormTableRow(ChooserColumns, FormRowInset::Chooser, "",
                              FormRowButton("DescriptionButton", descriptionButton),
                              FormValueLabel("NotesText", "DescriptionValueLabel"), FormRowIcon(descriptionIcon_)));
    section->Add(FormTableRow(InputColumns, FormRowInset::Entry, "",
                              FormCaptionLabel(AppResources::ServiceDateText(), "DateLabel"),
                              Make<SmallControl05>({{"Date", BindTwoWay("Model.Date1")},
                                                    {"Format", std::string(AppConstants::DateFormat)},
                                                    {"Style", ThemeResource(ThemeRoles::FormDatePicker)}},
                                                   Id("ServiceDatePicker"))));
    // Date and time of day are bound to two separate model properties, so this picker leaves the
    // date above untouched.
    section->Add(FormTableRow(InputColumns, FormRowInset::Entry, "",
                              FormCaptionLabel(AppResources::ServiceTimeText(), "TimeLabel"),
                              Make<TimePicker>({{"Time", BindTwoWay("Model.Text1")}}, Id("ServiceTimePicker"))));
    // The picker displays each option's Text, but what travels back through SelectedItem is the
    // option itself, not its text.
    section->Add(FormTableRow(
        InputColumns, FormRowInset::Entry, "", FormCaptionLabel(AppResources::ServiceReminderText(), "ReminderLabel"),
        Make<SmallControl06>({{"ItemsSource", Bind("ReminderOptions")},
                              {"SelectedItem", BindTwoWay("SelectedReminderOption")},
                              {"Style", ThemeResource(ThemeRoles::FormPicker)}},
                             Id("ReminderPicker"),
                             [](Picker& picker) { picker.SetItemDisplayBinding(Bind("Text")); })));
    // Kept in a variable because the row still needs its own binding. That has to be set before
    // the move into the section, after which doneRow must not be used.
    auto doneRow = FormTableRow(
        SwitchColumns, FormRowInset::Wide, "", FormCaptionLabel(AppResources::ServiceDoneText(), "DoneLabel"),
        Make<Switch>({{"IsToggled", BindTwoWay("Model.Flag1")}, {"HorizontalOptions", LayoutOptions::End()}},
                     Id("DoneSwitch")));
    // A service is marked done only once it is stored.
    doneRow->SetBinding(Cell::IsEnabledProperty, "IsEditMode");
    section->Add(std::move(doneRow));

    auto actionSection = std::make_shared<TableSection>();
    // Hands back the save button and the activity indicator; below, the button gets its text and
    // the indicator goes to BindBusyIndicator.
    actionSection->Add(FormSaveRow(saveButton, busyIndicator));
    auto table = Make<SmallControl14>(
        {{"Intent", TableIntent::Form}, {"HasUnevenRows", true}, {"Style", ThemeResource(ThemeRoles::FormTable)}},
        Id("FormTable"));
    table->Root().Add(std::move(section));
    table->Root().Add(std::move(actionSection));
    SetContent(std::move(table));
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    SetFlowDirection(Device::FlowDirection());

    // The view model receives the navigation and the page makers, so it opens the choosers itself.
    // One of those makers creates this same page type. The service is moved in here and must not
    // be read afterwards.
    viewModel_ = std::make_shared<ScheduledServiceEditViewModel>(
        Navigation(), std::make_shared<ScheduledServiceFacade>(), std::make_shared<VehicleFacade>(),
        std::make_shared<ShopFacade>(), edit ? 1 : 0, std::move(service), ScheduledServicePageMakersForPages());
    // The bindings made above name only paths; this call gives them the object to resolve those
    // paths against.
    SetBindingContext(viewModel_);
    SetTitle(edit ? AppResources::ServiceEditTitleText() : AppResources::ServiceAddTitleText());
    subjectEntry->SetPlaceholder(platform::core::TextCase::ToLower(AppResources::ServiceSubjectPlaceholderText()));
    vehicleButton->SetText(AppResources::VehicleText());
    shopButton->SetText(AppResources::ShopsText());
    descriptionButton->SetText(AppResources::DescriptionLabelText());
    saveButton->SetText(AppResources::SaveText());
    BindBusyIndicator(*busyIndicator);

    // A click handler cannot await, so the task goes to StartWork with a phrase that names the
    // work. The handlers hold a plain pointer to the page and must not be called after it is gone.
    vehicleButton->Clicked.Add([this](Button&) {
        StartWork(viewModel_->ShowVehicleSelectionAsync(), "opening the vehicle choice");
    });
    shopButton->Clicked.Add([this](Button&) { StartWork(viewModel_->ShowShopSelectionAsync(), "opening the shop choice"); });
    descriptionButton->Clicked.Add([this](Button&) {
        StartWork(viewModel_->ShowDescriptionAsync(), "opening the description");
    });
}

ScheduledServiceEditPage::~ScheduledServiceEditPage() = default;

// Can run more than once for one page, for instance on return from a page opened above it. The
// same view model is then initialised again, not replaced.
void ScheduledServiceEditPage::OnAppearing() {
    StartWork(viewModel_->InitializeAsync(), "loading the service form");
}

} // namespace kelo
