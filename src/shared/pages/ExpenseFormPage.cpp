/*
 * Lays out the full expense form as a table of two sections, one for the fields and one for the
 * save row, and ties it to an ExpenseEditViewModel. The constructor builds the rows first with
 * bindings given by name, then creates the view model and sets it as binding context, and finally
 * fills in the texts through the pointers that the rows stored. Field values travel through the
 * bindings, so the page itself copies none of them. The vehicle and description rows act as
 * buttons whose clicks start coroutines on the view model, and each appearance starts its load
 * again.
 */
#include "shared/pages/ExpenseFormPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/pages/ExpensePages.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/rows/ChevronSource.h"
#include "shared/viewmodels/ExpenseEditViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// The caption column of the rows, and the wider one of the amount row.
constexpr std::string_view CaptionColumns = "110,*,Auto";
// Two columns only, so the amount entry gets everything beside its 120 wide caption.
// CaptionColumns ends in an Auto column, which the vehicle and description rows use for their
// chevron.
constexpr std::string_view AmountColumns = "120,*";

// Makes a caption without text and stores it in field, so that the constructor can set the text
// later. Captions sit in columns of fixed width, 110 or 120, which is why a long one is cut at its
// end instead of pushing the input aside.
std::shared_ptr<Label> CaptionLabel(std::string id, std::shared_ptr<Label>& field) {
    return Make<Label>({{"Style", ThemeResource(ThemeRoles::RowCaption)},
                        {"LineBreakMode", LineBreakMode::TailTruncation},
                        {"VerticalOptions", LayoutOptions::Center()}},
                       Id(std::move(id)), Ref(field));
}

} // namespace

// The chevron sources are made in the initializer list because the rows built in the body already
// take them. Each of the two rows has a source of its own.
ExpenseFormPage::ExpenseFormPage(bool isEditMode, std::shared_ptr<ExpenseModel> record)
    : rowIcon_(MakeChevronSource(ChevronDirection::Reading)),
      descriptionIcon_(MakeChevronSource(ChevronDirection::Reading)) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::EditorPage));
    std::shared_ptr<ActivityIndicator> busyIndicator;
    // Rows appear in the order they are added, so the calls below fix the order on screen. The
    // section is kept as a member and gets its title further down.
    expenseSection_ = std::make_shared<TableSection>();
    // The caption of this row is a button, and the value beside it is a label bound to
    // SelectedVehicle.Name: the vehicle is displayed here but chosen through
    // OnVehicleClickedAsync. The message name comes from the view model's Names, which keeps row
    // and view model on one spelling.
    expenseSection_->Add(
        FormTableRow(CaptionColumns, FormRowInset::Chooser, ExpenseEditViewModel::Names::VehicleMessage,
                     FormRowButton("VehicleButton", vehicleButton_),
                     FormValueLabel("SelectedVehicle.Name", "VehicleValueLabel"), FormRowIcon(rowIcon_)));
    // The selection is bound both ways, so choosing a kind writes SelectedKind in the view model
    // without a handler here.
    expenseSection_->Add(FormTableRow(CaptionColumns, FormRowInset::Chooser, ExpenseEditViewModel::Names::KindMessage,
                                      CaptionLabel("KindLabel", kindLabel_),
                                      Make<SmallControl06>({{"ItemsSource", Bind("Kinds")},
                                                            {"SelectedItem", BindTwoWay("SelectedKind")},
                                                            {"Style", ThemeResource(ThemeRoles::FormPicker)}},
                                                           Id("KindPicker"), Ref(kindPicker_), [](Picker& picker) {
                                                               // The items are objects, so the picker has to be
                                                               // told which member to show.
                                                               picker.SetItemDisplayBinding(Bind("Name"));
                                                           })));
    // The path goes through Model, so the date is written to the expense itself, while kind and
    // amount are bound to members of the view model. No pointer is kept, as nothing else in the
    // page touches this picker.
    expenseSection_->Add(FormTableRow(CaptionColumns, FormRowInset::Entry, ExpenseEditViewModel::Names::DateMessage,
                                      CaptionLabel("ExpenseDateLabel", expenseDateLabel_),
                                      Make<SmallControl05>({{"Date", BindTwoWay("Model.Date")},
                                                            {"Format", std::string(AppConstants::DateFormat)},
                                                            {"Style", ThemeResource(ThemeRoles::FormDatePicker)}},
                                                           Id("ExpenseDatePicker"))));
    // The entry is bound to AmountText, a text and not a number, so turning it into an amount is
    // left to the view model; ExpenseEditPage does that step in the page instead.
    expenseSection_->Add(FormTableRow(AmountColumns, FormRowInset::Entry, ExpenseEditViewModel::Names::AmountMessage,
                                      CaptionLabel("AmountLabel", amountLabel_),
                                      Make<BorderlessEntry>({{"Text", BindTwoWay("AmountText")},
                                                             {"Keyboard", Keyboard::Numeric},
                                                             {"HorizontalTextAlignment", TextAlignment::End},
                                                             {"Style", ThemeResource(ThemeRoles::FormValue)}},
                                                            Id("AmountEntry"), Ref(amountEntry_))));
    // Built like the vehicle row: the label only displays Description, and editing starts from the
    // button.
    expenseSection_->Add(
        FormTableRow(CaptionColumns, FormRowInset::Chooser, "", FormRowButton("DescriptionButton", descriptionButton_),
                     FormValueLabel("Description", "DescriptionValueLabel"), FormRowIcon(descriptionIcon_)));

    // FormSaveRow fills saveButton_ and busyIndicator, and both are dereferenced further down, so
    // this call has to come first.
    auto saveSection = std::make_shared<TableSection>();
    saveSection->Add(FormSaveRow(saveButton_, busyIndicator));

    // Uneven rows let each row take its own height instead of one height shared by the whole
    // table.
    formTable_ = Make<SmallControl14>({{"Intent", TableIntent::Form},
                                       {"HasUnevenRows", true},
                                       {"Style", ThemeResource(ThemeRoles::FormTable)}},
                                      Id("FormTable"));
    // The fields go in before the save row, which puts saving at the bottom. The first section is
    // copied because the member is used again; the second is moved because this is its last use.
    formTable_->Root().Add(expenseSection_);
    formTable_->Root().Add(std::move(saveSection));
    SetContent(formTable_);
    // The busy area shows the spinner while the view model works.
    BindBusyIndicator(*busyIndicator);

    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    SetFlowDirection(Device::FlowDirection());
    // The view model gets the navigation and the page makers, so it can open further pages without
    // this class naming them.
    viewModel_ = std::make_shared<ExpenseEditViewModel>(Navigation(), std::make_shared<VehicleFacade>(),
                                                        std::make_shared<ExpenseFacade>(), isEditMode,
                                                        std::move(record), ExpensePageMakersForPages());
    // The rows were built before any view model existed; their bindings get their source from this
    // call.
    SetBindingContext(viewModel_);

    // From here on the texts are set through the pointers that Ref and the row helpers filled, so
    // a row removed above must also lose its line here, or a null pointer is dereferenced.
    expenseSection_->SetTitle(AppResources::ExpenseSectionText());
    SetTitle(isEditMode ? AppResources::ExpenseEditTitleText() : AppResources::ExpenseAddTitleText());
    vehicleButton_->SetText(AppResources::VehicleText());
    kindLabel_->SetText(AppResources::ExpenseKindLabelText());
    expenseDateLabel_->SetText(AppResources::ExpenseDateText());
    descriptionButton_->SetText(AppResources::DescriptionLabelText());
    amountLabel_->SetText(AppResources::AmountLabelText());
    // The placeholder is the amount caption in lower case, so one resource text serves both
    // places.
    amountEntry_->SetPlaceholder(ToLowerDisplayText(AppResources::AmountLabelText()));
    kindPicker_->SetTitle(AppResources::ChooseKindText());
    saveButton_->SetText(AppResources::SaveText());
    // StartWork bridges the plain click callback and the coroutine; the same holds for the
    // description button.
    vehicleButton_->Clicked.Add([this](Button&) {
        StartWork(OnVehicleClickedAsync(), "opening the vehicle choice");
    });
    descriptionButton_->Clicked.Add([this](Button&) {
        StartWork(OnDescriptionClickedAsync(), "opening the description");
    });
}

ExpenseFormPage::~ExpenseFormPage() = default;

// Coming back from a page opened on top of this one also counts as appearing, so LoadAsync must
// cope with running more than once on the same view model.
void ExpenseFormPage::OnAppearing() {
    StartWork(viewModel_->LoadAsync(), "loading the expense form");
}

// Nothing is returned to the page: a new choice becomes visible through the binding on
// SelectedVehicle.Name.
platform::async::Task<> ExpenseFormPage::OnVehicleClickedAsync() {
    auto choosing = viewModel_->ChooseVehicleAsync();
    co_await choosing;
}

// Works like the vehicle click, with the view model doing the navigation and the Description
// binding showing the text.
platform::async::Task<> ExpenseFormPage::OnDescriptionClickedAsync() {
    auto opening = viewModel_->OpenDescriptionAsync();
    co_await opening;
}

} // namespace kelo
