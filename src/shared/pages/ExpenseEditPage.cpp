/*
 * Builds a short expense form in code and runs it against an ExpenseEditViewModelB that holds the
 * expense being edited. Vehicle and date reach the view model through two-way bindings, while the
 * amount is handled by hand: each text change goes through OnAmountTyped, which updates the model
 * or puts a message under the field. That message label doubles as shared state, because SaveAsync
 * reads it to decide whether the amount was refused. Saving runs in a fixed order: check, alert on
 * problems, store, and leave the page only when the store succeeded.
 */
#include "shared/pages/ExpenseEditPage.h"

#include "platform/core/Errors.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Device.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/data/models/ExpenseModel.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/AmountInput.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/ExpenseEditViewModelB.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// A field's caption over its input.
std::shared_ptr<StackLayout> FieldRow(std::string caption, const char* captionMargin, const char* padding,
                                      std::shared_ptr<View> input) {
    // The row takes over the input, so a caller that needs the control later must have captured it
    // with Ref while making it.
    return Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                              {"Padding", padding},
                              {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                             Make<Label>({{"Text", std::move(caption)},
                                          {"FontSize", "Small"},
                                          {"Margin", captionMargin},
                                          {"Style", ThemeResource(ThemeRoles::FieldCaption)}}),
                             std::move(input));
}

} // namespace

// Builds the page in dependent steps: the view model first, then the control tree whose Ref
// arguments fill the pointers, then the first amount, and the text handler last. Moving a step up
// would use a pointer that is still null or treat the stored amount as typing.
ExpenseEditPage::ExpenseEditPage(int mode, std::shared_ptr<ExpenseModel> record) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    // The mode is reduced to zero or not zero here and again for the view model, so 1 and 2 both
    // give the edit title and pass true. Keep the two tests alike, or the title and the behaviour
    // will disagree.
    SetTitle(mode != 0 ? AppResources::Kind7EditTitleText() : AppResources::Kind7AddTitleText());
    SetFlowDirection(Device::FlowDirection());
    viewModel_ = std::make_shared<ExpenseEditViewModelB>(Navigation(), std::make_shared<VehicleFacade>(),
                                                         std::make_shared<ExpenseFacade>(), mode != 0,
                                                         std::move(record));
    SetBindingContext(viewModel_);

    // These two are locals because only the constructor needs them; after SetContent the control
    // tree keeps the objects alive.
    std::shared_ptr<ActivityIndicator> busyIndicator;
    std::shared_ptr<Button> saveButton;
    // Built ahead of the tree so that the entry and its message can share one input slot of
    // FieldRow. Zero spacing keeps the message directly under the entry. The stack is moved into
    // its row below, so it must not be used after that.
    auto amountField = Make<StackLayout>(
        {{"Spacing", 0.0}},
        Make<Entry>({{"Keyboard", Keyboard::Numeric},
                     {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                     {"Style", ThemeResource(ThemeRoles::Entry)}},
                    Id("AmountEntry"), Ref(amountEntry_)),
        Make<Label>({{"FontSize", "Small"},
                     {"TextColor", platform::core::Color::Parse("#D32F2F")},
                     {"IsFieldMessage", true}},
                    Id("AmountMessageLabel"), Ref(amountMessageLabel_)));
    // The form stack is bound to IsReady, so the fields are shown according to the view model,
    // while the spinner and the save button sit inside the same stack and follow it too. The
    // vehicle picker holds whole vehicle objects and displays their Name.
    SetContent(Make<StackLayout>(
        {},
        Make<ScrollView>(
            {{"VerticalOptions", LayoutOptions::FillAndExpand()}},
            Make<StackLayout>(
                {{"HorizontalOptions", LayoutOptions::FillAndExpand()}, {"VerticalOptions", LayoutOptions::FillAndExpand()}},
                Make<StackLayout>(
                    {{"Spacing", 5.0},
                     {"Padding", "20,0,20,0"},
                     {"IsVisible", Bind("IsReady")},
                     {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                    Id("FormStack"),
                    FieldRow(AppResources::VehicleText(), "0,10,0,0", "0,0,0,0",
                             Make<SmallControl06>({{"Margin", "0"},
                                                         {"Title", AppResources::ChooseVehicleText()},
                                                         {"ItemsSource", Bind("Vehicles")},
                                                         {"SelectedItem", BindTwoWay("SelectedVehicle")},
                                                         {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                                         {"Style", ThemeResource(ThemeRoles::DatePicker)}},
                                                        Id("VehiclePicker"), Ref(vehiclePickerField_),
                                                        [](Picker& picker) { picker.SetItemDisplayBinding(Bind("Name")); })),
                    FieldRow(AppResources::EntryDateText(), "0,10,0,0", "0,0,0,0",
                             Make<DatePicker>({{"Format", std::string(AppConstants::DateFormat)},
                                               {"Margin", "0"},
                                               {"Date", BindTwoWay("Model.Date")},
                                               {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                               {"Style", ThemeResource(ThemeRoles::Picker)}},
                                              Id("DatePicker"), Ref(datePickerField_))),
                    FieldRow(AppResources::Kind7AmountText(), "0,0,5,0", "0,10,0,0", std::move(amountField)),
                    Make<StackLayout>({{"Orientation", StackOrientation::Horizontal},
                                       {"Padding", "0,10,5,0"},
                                       {"HorizontalOptions", LayoutOptions::End()}},
                                      Make<ActivityIndicator>({{"HorizontalOptions", LayoutOptions::Center()},
                                                               {"VerticalOptions", LayoutOptions::Center()}},
                                                              Id("BusyIndicator"), Ref(busyIndicator)),
                                      Make<Button>({{"Text", AppResources::SaveText()},
                                                    {"Margin", "0,10,0,0"},
                                                    {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                                    {"Style", ThemeResource(ThemeRoles::Button)}},
                                                   Id("SaveButton"), Ref(saveButton))))))));
    // Must come after the tree is made, since Ref fills busyIndicator only then and it is
    // dereferenced here.
    BindBusyIndicator(*busyIndicator);
    // The click handler returns nothing, so the coroutine is handed to StartWork with a phrase
    // that describes the work.
    saveButton->Clicked.Add(
        [this](Button&) { StartWork(SaveAsync(), "saving an expense"); });
    // Called before the TextChanged handler is added and after viewModel_, amountEntry_ and
    // amountMessageLabel_ are set, all of which it dereferences.
    ShowAmount();
    // The flag separates typing from text the page sets itself. Without it, any call of ShowAmount
    // after this point would have its own formatted text read back into the model.
    amountEntry_->TextChanged.Add([this](InputView&, const TextChangedEventArgs& args) {
        if (!showingAmount_) OnAmountTyped(args.NewTextValue);
    });
}

ExpenseEditPage::~ExpenseEditPage() = default;

// Runs on each appearance, not just the first, so the load is repeated on the same view model when
// the page is shown again.
void ExpenseEditPage::OnAppearing() {
    StartWork(viewModel_->LoadAsync(), "loading the vehicles of the expense editor");
}

// Writes the model's amount into the entry with showingAmount_ raised, so a change event raised
// during SetText is not taken for typing. The flag has to drop again right after the call, or
// later typing would be ignored.
void ExpenseEditPage::ShowAmount() {
    showingAmount_ = true;
    // A field with nothing typed shows the stored amount as the owner would type it.
    amountEntry_->SetText(AmountField().Text(viewModel_->Model()->Amount()));
    // The message is cleared together with the text, because a refusal left over from earlier
    // typing would still make SaveAsync stop.
    showingAmount_ = false;
    amountMessageLabel_->SetText(std::string());
}

// Keeps the model and the message in step with the text after each change. When Read yields no
// amount the model is left alone: if 12 was read and the next text gives none, the model still
// holds 12, and only the message tells SaveAsync that the field shows something else.
void ExpenseEditPage::OnAmountTyped(const std::string& text) {
    AmountInput input = AmountInput::Read(text);
    if (input.Amount) viewModel_->Model()->SetAmount(*input.Amount);
    amountMessageLabel_->SetText(std::move(input.Message));
}

// Saves in stages, each of which can end the coroutine with the page still open: first the input
// problems, then a store that reports false. Only a true result reaches the pop.
platform::async::Task<> ExpenseEditPage::SaveAsync() {
    // CheckInput is given none of the typed text, so a refused amount has to be added from the
    // message label afterwards.
    std::string problems = viewModel_->CheckInput();
    // Text that is no amount leaves the expense's amount as it was: refuse it.
    if (const std::string refused = amountMessageLabel_->Text(); !refused.empty()) problems = refused + "\n" + problems;
    // The refusal goes first on its own line: refused "A" with problems "B" gives A, then B. With
    // no other problems the text is still not empty, so the refusal alone is enough to stop the
    // save.
    if (!problems.empty()) {
        // The alert's answer is discarded; either button leads back to the open editor and nothing
        // is stored.
        auto alerting = DisplayAlert(AppResources::AlertTitleText(), problems, AppResources::OkButtonText(),
                                     AppResources::CancelButtonText());
        (void)co_await alerting;
        co_return;
    }
    // Reached only when there are no problems, so the amount in the model agrees with a field that
    // has no message.
    auto saving = viewModel_->SaveExpenseAsync();
    const bool stored = co_await saving;
    // A write that failed keeps the editor open with what was typed.
    if (!stored) co_return;
    // Leaving last means the typed values stay on screen until the store has reported success.
    auto popping = Navigation().PopAsync();
    (void)co_await popping;
}

} // namespace kelo
