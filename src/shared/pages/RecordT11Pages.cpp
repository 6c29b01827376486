/*
 * Holds a log entry list and the form that adds or changes one entry. The list page combines a
 * scaffold, a year and vehicle header and a view model; its add item and row taps both go through
 * ShowEditorAsync, which wraps the form in a modal sheet. The form page builds a table of rows
 * bound to its own view model and loads the vehicles to choose from when it appears. The two pages
 * share no view model: only the mode and the tapped record pass from list to form.
 */
#include "shared/pages/RecordT11Pages.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/RecordT11Facade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/pages/ListPageScaffold.h"
#include "shared/pages/TextDisplayPage.h"
#include "shared/pages/VehicleSelectionPage.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/NavigationPages.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/rows/ItemView07.h"
#include "shared/viewmodels/RecordT11EditViewModel.h"
#include "shared/viewmodels/RecordT11ListViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// Captions get a fixed width of 120 and the input takes the rest, so the inputs line up from row
// to row.
constexpr std::string_view EntryColumns = "120,*";

std::shared_ptr<DataTemplate> RowTemplate(const std::shared_ptr<RecordT11ListViewModel>& list) {
    // Wrapped once as the explicit source for the delete binding, because inside a row the default
    // context is the record and not the list's view model.
    const Value source(list);
    return Template([source] {
        return Make<ViewCell>({}, Id("RowCell"), std::make_shared<ItemView07>(),
                              Make<MenuItem>({{"Text", AppResources::DeleteText()},
                                              {"IsDestructive", true},
                                              {"Command", Binding{.Path = "DeleteCommand", .Source = source}},
                                              {"CommandParameter", Bind(".")}}));
    });
}


// The callers pass paths such as "FirstValueText", which lie on the view model and not under
// "Model." like the date and the description. The amounts are therefore edited as text, and the
// view model stands between the input and the record.
std::shared_ptr<View> AmountEntry(std::string path, std::string id, std::string placeholder) {
    return Make<BorderlessEntry>({{"Text", BindTwoWay(std::move(path))},
                                  {"Keyboard", Keyboard::Numeric},
                                  {"Placeholder", std::move(placeholder)},
                                  {"HorizontalTextAlignment", TextAlignment::End},
                                  {"Style", ThemeResource(ThemeKeys::StyleKey096)}},
                                 Id(std::move(id)));
}

} // namespace

// Three later steps rely on earlier ones: the tap handler and the template need list_, which Ref
// fills during the scaffold call, and the year header needs the view model for its options.
RecordT11ListPage::RecordT11ListPage() {
    scaffold_ = std::make_unique<ListPageScaffold>(
        *this,
        Make<ListView>({{"ItemsSource", Bind("Records")},
                        {"RowHeight", 200},
                        {"SelectionMode", ListViewSelectionMode::Single}},
                       Id("RecordsList"), Ref(list_)),
        ListPageMessage{.Path = "Message"});
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    SetFlowDirection(Device::FlowDirection());
    SetTitle(AppResources::RecordT11RecordsText());
    // The view model gets a factory for the selection page, so it can open the vehicle choice
    // without knowing the page type. The host it passes in is moved on to the new page.
    viewModel_ = std::make_shared<RecordT11ListViewModel>(
        std::make_shared<VehicleFacade>(), std::make_shared<RecordT11Facade>(), Navigation(),
        [](std::shared_ptr<IVehicleSelectionHost> host) -> std::shared_ptr<Page> {
            return std::make_shared<VehicleSelectionPage>(std::move(host));
        });
    SetBindingContext(viewModel_);
    // Both flags are set before the first load, which only starts when the page appears.
    viewModel_->SetIsBusy(true);
    viewModel_->SetIsEmpty(true);
    auto add = std::make_shared<ToolbarItem>(std::string(AppConstants::AddToolbarText), "", [this] {
        StartWork(ShowEditorAsync(0, nullptr), "opening the log entry form");
    });
    add->SetAutomationId("AddToolbarItem");
    ToolbarItems().Add(std::move(add));
    // The tapped item must hold a shared pointer to RecordT11Model. Mode 1 goes with a record,
    // while the add item passes mode 0 and null.
    list_->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs& args) {
        StartWork(ShowEditorAsync(1, args.Item.As<std::shared_ptr<RecordT11Model>>()), "opening a log entry");
    });
    // The first callback opens the vehicle choice. The second loads only the records again,
    // whereas an appearance runs the full InitializeAsync.
    scaffold_->AddYearHeader(
        viewModel_->YearOptions(),
        [this] { StartWork(viewModel_->OpenVehicleChooserAsync(), "opening the vehicle choice"); },
        [this] { StartWork(viewModel_->LoadRecordsAsync(), "loading the log entries of a year"); },
        YearListHeaderPaths());
    list_->SetItemTemplate(RowTemplate(viewModel_));
}

RecordT11ListPage::~RecordT11ListPage() = default;

void RecordT11ListPage::OnAppearing() { StartWork(ReloadAsync(), "loading the log entries"); }

// The vehicle header is built only after initialisation has finished; if that throws, the header
// step is skipped. The coroutine uses viewModel_ after resuming, so the page must still exist
// then.
platform::async::Task<> RecordT11ListPage::ReloadAsync() {
    auto loading = viewModel_->InitializeAsync();
    co_await loading;
    viewModel_->BuildVehicleHeader();
}

platform::async::Task<> RecordT11ListPage::ShowEditorAsync(std::uint8_t mode, std::shared_ptr<RecordT11Model> record) {
    // A new form is made for each opening, so no input carries over in the controls from one entry
    // to the next.
    auto sheet = std::make_shared<SheetContainerPage>(std::make_shared<RecordT11EditPage>(mode, std::move(record)), 4, 3);
    auto presenting = Navigation().PushModalAsync(std::move(sheet));
    co_await presenting;
}

// The rows are put together before the view model exists, which works because they hold only
// binding paths. The steps that read from the view model, such as the title, have to stay below
// its creation.
RecordT11EditPage::RecordT11EditPage(std::uint8_t mode, std::shared_ptr<RecordT11Model> record) {
    SetDynamicResource(StyleProperty, std::string(ThemeKeys::EditorPageStyle));
    // A local handle is enough, since the indicator is needed only until it is bound further down.
    // FormSaveRow receives it and must have filled it before BindBusyIndicator dereferences it.
    std::shared_ptr<ActivityIndicator> busyIndicator;
    auto section = std::make_shared<TableSection>();
    // The picker's items are vehicle objects, so the display binding chooses their Name as the
    // text shown, while the whole selected object is written back to SelectedVehicle.
    section->Add(FormTableRow(
        EntryColumns, FormRowInset::Entry, RecordT11EditViewModel::Names::VehicleMessage,
        FormCaptionLabel(AppResources::VehicleText(), "VehicleLabel"),
        Make<SmallControl08>({{"ItemsSource", Bind("Vehicles")},
                              {"SelectedItem", BindTwoWay("SelectedVehicle")},
                              {"Title", AppResources::ChooseVehicleText()},
                              {"Style", ThemeResource(ThemeRoles::Picker)}},
                             Id("VehiclePicker"), [](Picker& picker) { picker.SetItemDisplayBinding(Bind("Name")); })));
    section->Add(FormTableRow(EntryColumns, FormRowInset::Entry, RecordT11EditViewModel::Names::DateMessage,
                              FormCaptionLabel(AppResources::EntryDateText(), "DateLabel"),
                              Make<SmallControl05>({{"Date", BindTwoWay("Model.Date")},
                                                    {"Format", std::string(AppConstants::DateFormat)},
                                                    {"Style", ThemeResource(ThemeKeys::StyleKey100)}},
                                                   Id("DatePicker"))));
    section->Add(FormTableRow(
        EntryColumns, FormRowInset::Entry, RecordT11EditViewModel::Names::FirstValueMessage,
        FormCaptionLabel(AppResources::RecordT11FirstValueText(), "FirstValueLabel"),
        AmountEntry("FirstValueText", "FirstValueEntry", ToLowerDisplayText(AppResources::RecordT11FirstValueText()))));
    section->Add(FormTableRow(EntryColumns, FormRowInset::Entry, RecordT11EditViewModel::Names::SecondValueMessage,
                              FormCaptionLabel(AppResources::RecordT11SecondValueText(), "SecondValueLabel"),
                              AmountEntry("SecondValueText", "SecondValueEntry",
                                          ToLowerDisplayText(AppResources::RecordT11SecondValueText()))));
    // The columns are reversed here: the caption takes the free width and the switch only what it
    // needs.
    section->Add(FormTableRow(
        "*,Auto", FormRowInset::Wide, "", FormCaptionLabel(AppResources::RecordT11CountedText(), "CountedLabel"),
        Make<Switch>({{"IsToggled", BindTwoWay("Model.Flag1")}, {"HorizontalOptions", LayoutOptions::End()}},
                     Id("CountedSwitch"))));
    section->Add(FormTableRow(
        EntryColumns, FormRowInset::Entry, "", FormCaptionLabel(AppResources::DescriptionLabelText(), "NoteLabel"),
        Make<Editor>({{"Text", BindTwoWay("Model.Description")},
                      {"Placeholder", ToLowerDisplayText(AppResources::DescriptionPlaceholderText())},
                      {"HeightRequest", 80.0}},
                     Id("NoteEditor"))));
    auto saveSection = std::make_shared<TableSection>();
    saveSection->Add(FormSaveRow(saveButton_, busyIndicator));
    // The table's visibility follows VehiclesReady, so the whole form, save button included, can
    // be hidden while there are no vehicles to choose from.
    auto table = Make<SmallControl14>({{"Intent", TableIntent::Form},
                                       {"HasUnevenRows", true},
                                       {"IsVisible", Bind("VehiclesReady")},
                                       {"Style", ThemeResource(ThemeKeys::TableViewStyle)}},
                                      Id("FormTableView"));
    table->Root().Add(std::move(section));
    table->Root().Add(std::move(saveSection));
    // The error label is a sibling of the table and not a row in it, so an error text can still be
    // seen while the table is hidden.
    SetContent(Make<StackLayout>({}, std::move(table),
                                 Make<Label>({{"Text", Bind("ErrorText")},
                                              {"Margin", "16,0,16,0"},
                                              {"Style", ThemeResource(ThemeKeys::LabelStyle035)}},
                                             Id("ErrorLabel"))));
    BindBusyIndicator(*busyIndicator);
    SetFlowDirection(Device::FlowDirection());
    viewModel_ = std::make_shared<RecordT11EditViewModel>(Navigation(), std::make_shared<VehicleFacade>(),
                                                          std::make_shared<RecordT11Facade>(), mode, std::move(record));
    SetBindingContext(viewModel_);
    // The title is copied once and not bound, so a later change in the view model would not reach
    // the page.
    SetTitle(viewModel_->Title());
    saveButton_->SetText(AppResources::SaveText());
    AddCancelToolbarItem(*this);
    // The sheet and its text page are created inside the callback, giving each tap a new pair. The
    // item captures a bare this for the navigation and belongs to this page's toolbar.
    auto info = std::make_shared<ToolbarItem>(AppResources::InfoButtonText(), "", [this] {
        auto sheet = std::make_shared<SheetContainerPage>(
            std::make_shared<TextDisplayPage>(AppResources::RecordT11InfoText()), 4, 3);
        StartWork(Navigation().PushModalAsync(std::move(sheet)), "showing how a log entry is made");
    });
    info->SetAutomationId("InfoToolbarItem");
    ToolbarItems().Add(std::move(info));
}

RecordT11EditPage::~RecordT11EditPage() = default;

// The vehicles are requested on each appearance and not in the constructor, when the binding
// context is already set and can take the result.
void RecordT11EditPage::OnAppearing() {
    StartWork(viewModel_->LoadVehiclesAsync(), "loading the vehicles of a log entry");
}

} // namespace kelo
