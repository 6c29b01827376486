/*
 * Builds the form for one maintenance entry as a table of three sections: the record, the next
 * date and the save row. The fields bind by path to the view model, which is created after the
 * controls and then set as binding context, so values reach the record without copying code here.
 * Chooser rows are buttons whose clicks start view-model work that opens other pages. Appearing
 * loads the form's data, and disappearing looks at the navigation stack to tell a form that was
 * left from one that is only covered.
 */
#include "shared/pages/MaintenanceEditPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Device.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/MaintenanceFacade.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/data/facades/SupportingDocumentFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/pages/MaintenancePages.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/SymbolIcons.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/rows/ChevronSource.h"
#include "shared/viewmodels/MaintenanceEditViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// Caption, value and chevron: in a row 360 wide with a chevron of 20, the value gets 360 - 110 -
// 20 = 230, spacing aside.
constexpr std::string_view RowColumns = "110,*,Auto";
// The same caption width as in the chooser rows but no chevron column, so the field reaches the
// end of the row.
constexpr std::string_view EntryColumns = "110,*";
constexpr std::string_view DocumentsColumns = "*,Auto,Auto";
constexpr std::string_view SwitchColumns = "*,Auto";


std::shared_ptr<Image> Chevron() {
    auto image = MakeGlyphImage(MakeChevronSource(ChevronDirection::Reading));
    image->SetVerticalOptions(LayoutOptions::Center());
    return image;
}

// The two-way binding writes typed text back to the view model, so the page never reads the entry
// itself.
std::shared_ptr<View> TextEntry(std::string path, std::string id, std::string placeholder, Keyboard keyboard) {
    return Make<BorderlessEntry>({{"Text", BindTwoWay(std::move(path))},
                                  {"Keyboard", keyboard},
                                  {"Placeholder", std::move(placeholder)},
                                  {"HorizontalTextAlignment", TextAlignment::End},
                                  {"Style", ThemeResource(ThemeRoles::FormValue)}},
                                 Id(std::move(id)));
}

std::shared_ptr<View> DateField(std::string path, std::string id) {
    return Make<SmallControl05>({{"Date", BindTwoWay(std::move(path))},
                                 {"Format", std::string(AppConstants::DateFormat)},
                                 {"Style", ThemeResource(ThemeRoles::FormDatePicker)}},
                                Id(std::move(id)));
}

} // namespace

MaintenanceEditPage::MaintenanceEditPage(int mode, std::shared_ptr<MaintenanceModel> record) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::EditorPage));
    std::shared_ptr<ActivityIndicator> busyIndicator;
    recordSection_ = std::make_shared<TableSection>();
    // The button pointers are filled as the rows are made; their captions and click handlers are
    // set further down. The value labels follow the selected objects through their paths, so a new
    // choice needs no code here.
    recordSection_->Add(FormTableRow(RowColumns, FormRowInset::Chooser, MaintenanceEditViewModel::Names::VehicleMessage,
                                     FormRowButton("VehicleButton", vehicleButton_),
                                     FormValueLabel("SelectedVehicle.Name", "VehicleValueLabel"), Chevron()));
    recordSection_->Add(FormTableRow(RowColumns, FormRowInset::Chooser, MaintenanceEditViewModel::Names::ShopMessage,
                                     FormRowButton("ShopButton", shopButton_),
                                     FormValueLabel("SelectedShop.Name", "ShopValueLabel"), Chevron()));
    recordSection_->Add(FormTableRow(EntryColumns, FormRowInset::Entry, "",
                                     FormCaptionLabel(AppResources::MaintenanceDateText(), "DateLabel"),
                                     DateField("Model.Date1", "DateField")));
    recordSection_->Add(
        FormTableRow(EntryColumns, FormRowInset::Entry, MaintenanceEditViewModel::Names::NameMessage,
                     FormCaptionLabel(AppResources::MaintenanceNameText(), "FirstTextLabel"),
                     TextEntry("Model.Name", "FirstTextEntry", ToLowerDisplayText(AppResources::MaintenanceNameText()),
                               Keyboard::Text)));
    recordSection_->Add(
        FormTableRow(EntryColumns, FormRowInset::Entry, "",
                     FormCaptionLabel(AppResources::MaintenanceMileageText(), "SecondTextLabel"),
                     TextEntry("Model.Text1", "SecondTextEntry",
                               ToLowerDisplayText(AppResources::MaintenanceMileagePlaceholderText()), Keyboard::Text)));
    // The cost is bound to a text on the view model itself, not to a field under Model as the name
    // is, so turning it into an amount is left to the view model.
    recordSection_->Add(
        FormTableRow(EntryColumns, FormRowInset::Entry, MaintenanceEditViewModel::Names::CostMessage,
                     FormCaptionLabel(AppResources::MaintenanceCostText(), "CostLabel"),
                     TextEntry("CostText", "CostEntry", ToLowerDisplayText(AppResources::MaintenanceCostText()),
                               Keyboard::Numeric)));
    recordSection_->Add(FormTableRow(RowColumns, FormRowInset::Chooser, "",
                                     FormRowButton("DescriptionButton", descriptionButton_),
                                     FormValueLabel("NotesText", "DescriptionValueLabel"), Chevron()));
    // Stands where other chooser rows have a value: the row shows only whether there are
    // documents, not which.
    auto documentsMark = Make<DocumentImage>({{"IsVisible", Bind("HasDocuments")},
                                              {"VerticalOptions", LayoutOptions::Center()}},
                                             Id("DocumentsMarkIcon"));
    auto documentsRow = FormTableRow(DocumentsColumns, FormRowInset::Chooser, "",
                                     FormRowButton("DocumentsButton", documentsButton_), documentsMark, Chevron());
    recordSection_->Add(std::move(documentsRow));

    secondDateSection_ = std::make_shared<TableSection>();
    secondDateSection_->Add(FormTableRow(
        SwitchColumns, FormRowInset::Wide, "",
        FormCaptionLabel(AppResources::MaintenanceNextSwitchText(), "SwitchLabel"),
        Make<Switch>({{"IsToggled", BindTwoWay("Model.Flag1")}, {"HorizontalOptions", LayoutOptions::End()}},
                     Id("SecondDateSwitch"))));
    auto secondDate = DateField("Model.Date2", "SecondDateField");
    // Reads the same flag the switch above writes, so flipping the switch shows or hides the date
    // without a handler.
    secondDate->SetBinding(VisualElement::IsVisibleProperty, Bind("Model.Flag1"));
    secondDateSection_->Add(FormTableRow(EntryColumns, FormRowInset::Wide, "",
                                         FormCaptionLabel(AppResources::MaintenanceNextDateText(), "SecondDateLabel"),
                                         std::move(secondDate)));

    auto saveSection = std::make_shared<TableSection>();
    saveSection->Add(FormSaveRow(saveButton_, busyIndicator));

    auto table = Make<SmallControl14>({{"Intent", TableIntent::Form},
                                       {"HasUnevenRows", true},
                                       {"Style", ThemeResource(ThemeRoles::FormTable)}},
                                      Id("FormTableView"));
    table->Root().Add(recordSection_);
    table->Root().Add(secondDateSection_);
    table->Root().Add(std::move(saveSection));
    SetContent(std::move(table));
    // Has to come after FormSaveRow, because the indicator is null until that call fills it and is
    // dereferenced here.
    BindBusyIndicator(*busyIndicator);

    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    SetFlowDirection(Device::FlowDirection());
    // The mode is reduced to 0 or 1, so a mode of 3 reaches the view model as 1. The record may be
    // null, as it is when the list page adds an entry.
    viewModel_ = std::make_shared<MaintenanceEditViewModel>(
        Navigation(), std::make_shared<MaintenanceFacade>(), std::make_shared<VehicleFacade>(),
        std::make_shared<ShopFacade>(), std::make_shared<SupportingDocumentFacade>(), static_cast<std::uint8_t>(mode != 0),
        std::move(record), MaintenancePageMakersForPages());
    SetBindingContext(viewModel_);
    // Read once and not bound, so the view model's title has to be settled when its constructor
    // ends.
    SetTitle(viewModel_->Title());

    recordSection_->SetTitle(AppResources::MaintenanceSectionText());
    secondDateSection_->SetTitle(AppResources::MaintenanceNextSectionText());
    vehicleButton_->SetText(AppResources::VehicleText());
    shopButton_->SetText(AppResources::MaintenanceShopRowText());
    descriptionButton_->SetText(AppResources::DescriptionLabelText());
    documentsButton_->SetText(AppResources::DocumentsTitleText());
    saveButton_->SetText(AppResources::SaveText());
    // The handlers capture the bare page, since a shared pointer held by the page's own buttons
    // would keep it from ever being freed. A click handler returns nothing, so the task goes to
    // StartWork instead of being awaited.
    vehicleButton_->Clicked.Add(
        [this](Button&) { StartWork(viewModel_->ShowVehicleSelectionAsync(), "opening the vehicle choice"); });
    shopButton_->Clicked.Add([this](Button&) { StartWork(viewModel_->ShowShopSelectionAsync(), "opening the shop choice"); });
    descriptionButton_->Clicked.Add(
        [this](Button&) { StartWork(viewModel_->ShowDescriptionAsync(), "opening the notes"); });
    documentsButton_->Clicked.Add(
        [this](Button&) { StartWork(viewModel_->ShowSupportingDocumentsAsync(), "opening the documents"); });
}

MaintenanceEditPage::~MaintenanceEditPage() = default;

// Runs again when the user comes back from a chooser page, so InitializeAsync has to cope with
// repeated calls on one view model.
void MaintenanceEditPage::OnAppearing() {
    StartWork(viewModel_->InitializeAsync(), "loading the maintenance form");
}

void MaintenanceEditPage::OnDisappearing() {
    // Off the stack rather than covered by one of its own pages: the form was left.
    const auto stack = Navigation().NavigationStack();
    // With a stack of list, form and notes, for example, the form is still found and counts as
    // covered; once it is popped and only the list remains, none_of yields true.
    const bool left = std::none_of(stack.begin(), stack.end(), [this](const auto& page) { return page.get() == this; });
    // A save that pops the form comes through here as well, so telling saved from unsaved
    // documents is up to the view model.
    if (left) StartWork(viewModel_->DiscardUnsavedDocumentsAsync(), "removing the documents of an unsaved entry");
}

} // namespace kelo
