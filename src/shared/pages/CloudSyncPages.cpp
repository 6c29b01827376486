/*
 * Implements three settings pages around the cloud copy of the data, and registers them with the
 * page registry. The synchronisation page and the cloud action page share the small builders at
 * the top and one course of events: a click asks for confirmation, checks that nothing is running,
 * makes a fresh progress receiver and awaits the view model's work, whose messages reach the
 * status line. The switch page works differently: it fills a table from the stored options at each
 * appearing and closes itself after a successful save. The pages hold no data of their own beyond
 * their view models and that receiver.
 */
#include "shared/pages/CloudSyncPages.h"

#include "platform/core/Log.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Device.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageSettings.h"
#include "platform/forms/TableView.h"
#include "shared/app/AppResources.h"
#include "shared/app/PageRegistry.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/KindRecordFacade.h"
#include "shared/data/facades/SyncedRecordImportFacade.h"
#include "shared/pages/TextDisplayPage.h"
#include "shared/ui/CustomControls.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/NavigationPages.h"
#include "shared/ui/NotifyingItemA.h"
#include "shared/viewmodels/CloudSettingsViewModels.h"
#include "shared/viewmodels/CloudSyncViewModel.h"
#include "shared/viewmodels/SettingsMenuViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;
using platform::async::Task;

namespace {

// The key arrives as a view, and the resource is given a string of its own made from it.
DynamicResource CloudSyncStyle(std::string_view key) { return DynamicResource{std::string(key)}; }

// The extra properties are applied after the common ones, so a caller can add a text binding or a
// margin and can also replace the style or the line break mode set here.
std::shared_ptr<Label> BodyLabel(const char* id, std::initializer_list<Prop> more = {}) {
    auto label = Make<Label>({{"Style", CloudSyncStyle(ThemeRoles::CaptionLabel)},
                              {"LineBreakMode", LineBreakMode::WordWrap}},
                             Id(id));
    for (const auto& prop : more) prop.ApplyTo(*label);
    return label;
}

// The title, the button row and the message of both cloud pages.
std::shared_ptr<StackLayout> CloudPageStack(std::string title, const std::shared_ptr<Button>& button,
                                            std::shared_ptr<Label> message) {
    // The IsBusy bindings have no source here; they resolve against the page's binding context, so
    // the view model of each page using this stack has to offer IsBusy. The caller gets the stack
    // back and adds its own rows below the message, starting with the progress bar or the status
    // line.
    return Make<StackLayout>(
        {{"Spacing", 5.0}, {"Padding", "16,16,20,5"}, {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
        Make<Label>({{"Text", std::move(title)},
                     {"FontSize", "Medium"},
                     {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                     {"Style", CloudSyncStyle(ThemeRoles::CaptionLabel)}}),
        Make<StackLayout>({{"Orientation", StackOrientation::Horizontal}, {"Spacing", 5.0}},
                          Make<ActivityIndicator>({{"IsVisible", Bind("IsBusy")},
                                                   {"IsRunning", Bind("IsBusy")},
                                                   {"Style", CloudSyncStyle(ThemeRoles::ActivityIndicator)},
                                                   {"HorizontalOptions", LayoutOptions::Center()},
                                                   {"VerticalOptions", LayoutOptions::Center()}},
                                                  Id("BusyIndicator")),
                          button),
        std::move(message));
}

// Makes the button only. Connecting the click, and any binding of the enabled state, is left to
// the page, because the synchronisation page binds it and the action page does not.
std::shared_ptr<Button> CloudPageButton(std::string text, const char* id) {
    return Make<Button>({{"Text", std::move(text)},
                         {"WidthRequest", 170.0},
                         {"Margin", "0,16,0,0"},
                         {"Style", CloudSyncStyle(ThemeRoles::Button)}},
                        Id(id));
}

// Shows a progress message's text in the status line.
std::unique_ptr<platform::async::Progress<SmallRecord10>> StatusProgress(const std::shared_ptr<Label>& status) {
    // The receiver holds the label weakly, so it neither keeps the label alive nor touches one
    // that is gone; a late message is then simply dropped. A message without a text empties the
    // status line.
    return std::make_unique<platform::async::Progress<SmallRecord10>>(
        [label = std::weak_ptr(status)](auto&, const SmallRecord10& record) {
            if (const auto shown = label.lock()) shown->SetText(record.Text.value_or(""));
        });
}

} // namespace

CloudSyncPage::CloudSyncPage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    SetFlowDirection(Device::FlowDirection());
    // The bar names the page, before, while and after a run.
    SetTitle(AppResources::SettingsCloudSyncText());
    viewModel_ = std::make_shared<CloudSyncViewModel>(std::make_shared<SyncedRecordImportFacade>());
    SetBindingContext(viewModel_);

    startButton_ = CloudPageButton(AppResources::StartSyncButtonText(), "StartSyncButton");
    // The button follows the view model's IsStartEnabled, the same value that OnStartClickedAsync
    // checks again before it asks.
    startButton_->SetBinding(VisualElement::IsEnabledProperty, Bind("IsStartEnabled"));
    auto content = CloudPageStack(AppResources::SettingsCloudSyncText(), startButton_,
                                  BodyLabel("MessageLabel", {{"Text", Bind("Title")}}));
    // This hides the whole stack, with its button, bar and log, until the view model reports
    // IsLoaded; the load itself starts in OnAppearing.
    content->SetBinding(VisualElement::IsVisibleProperty, Bind("IsLoaded"));
    content->Children().Add(Make<ProgressBar>({{"Progress", Bind("SyncProgress")}, {"Margin", "0,10,0,0"}},
                                              Id("SyncProgressBar")));
    // The status line has no binding. The progress receiver writes to it and OnAppearing empties
    // it, which is why the page keeps a pointer to it, while the log label beneath is fed by
    // LogText alone.
    statusLabel_ = BodyLabel("StatusLabel");
    content->Children().Add(statusLabel_);
    content->Children().Add(BodyLabel("SyncLogLabel", {{"Text", Bind("LogText")}, {"FontSize", "Small"}}));
    SetContent(Make<ScrollView>({}, Make<StackLayout>({{"Spacing", 0.0},
                                                       {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                                       {"VerticalOptions", LayoutOptions::FillAndExpand()}},
                                                      std::move(content))));
    startButton_->Clicked.Add([this](Button&) { StartWork(OnStartClickedAsync(), "synchronising with the cloud"); });
}

CloudSyncPage::~CloudSyncPage() = default;

// The switch is read at each appearing because it may have changed on another page since the last
// one. Clearing the status line does not stop a run: its next message fills the line again.
void CloudSyncPage::OnAppearing() {
    ContentPage::OnAppearing();
    statusLabel_->SetText(std::string());
    StartWork(viewModel_->LoadSyncStateAsync(), "reading the cloud switch");
}

Task<> CloudSyncPage::OnStartClickedAsync() {
    // The method is public and can be called without the button, so the enabled state is checked
    // here too and not left to the binding.
    if (!viewModel_->IsStartEnabled()) co_return;
    auto asking = DialogHelper::ConfirmAsync(AppResources::SyncConfirmText(), false);
    const bool yes = co_await asking;
    // A run started meanwhile (a second question answered) reports to the receiver it was given.
    if (!yes || viewModel_->IsBusy()) co_return;
    // Assigning here destroys the previous receiver, while a run holds only a plain pointer to the
    // one it was given. The IsBusy check above must therefore stay ahead of this line, or a
    // running synchronisation would report to a deleted object.
    progress_ = StatusProgress(statusLabel_);
    // The view model borrows the receiver; the page owns it through progress_ and keeps it until
    // the next run replaces it or the page goes.
    auto running = viewModel_->SyncAllAsync(progress_.get());
    co_await running;
}

// Unlike the synchronisation page, this one loads nothing and does not bind its button's enabled
// state. What keeps a second deletion from starting is the IsBusy check in OnActionClickedAsync.
CloudSyncActionsPage::CloudSyncActionsPage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    SetFlowDirection(Device::FlowDirection());
    SetTitle(AppResources::SettingsCloudActionsText());
    viewModel_ = std::make_shared<CloudSyncActionsViewModel>();
    SetBindingContext(viewModel_);

    auto info = std::make_shared<ToolbarItem>(
        AppResources::CloudActionInfoToolbarText(), "info.circle",
        [this] { StartWork(ShowInfoAsync(), "showing the cloud action's explanation"); });
    info->SetAutomationId("CloudActionInfoToolbarItem");
    ToolbarItems().Add(std::move(info));

    auto button = CloudPageButton(AppResources::CloudActionButtonText(), "CloudActionButton");
    auto content = CloudPageStack(AppResources::SettingsCloudActionsText(), button,
                                  BodyLabel("MessageLabel", {{"Text", Bind("Title")}, {"Margin", "0,10,0,0"}}));
    statusLabel_ = BodyLabel("StatusLabel");
    content->Children().Add(statusLabel_);
    SetContent(Make<StackLayout>({{"Spacing", 0.0},
                                  {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                  {"VerticalOptions", LayoutOptions::FillAndExpand()}},
                                 std::move(content)));
    button->Clicked.Add([this](Button&) { StartWork(OnActionClickedAsync(), "deleting the cloud copy"); });
}

CloudSyncActionsPage::~CloudSyncActionsPage() = default;

void CloudSyncActionsPage::OnAppearing() {
    ContentPage::OnAppearing();
    statusLabel_->SetText(std::string());
}

// The busy check comes after the question, not before it, because the state can change while the
// dialog is open. With two questions open and both answered yes, the second answer finds the first
// deletion running and ends here.
Task<> CloudSyncActionsPage::OnActionClickedAsync() {
    // The action cannot be undone: the question says what goes and what stays.
    auto asking = DialogHelper::ConfirmDestructiveAsync(AppResources::CloudActionConfirmText());
    const bool yes = co_await asking;
    // One deletion at a time; a running one reports to the receiver it was given.
    if (!yes || viewModel_->IsBusy()) co_return;
    // As on the synchronisation page, the old receiver is destroyed by this assignment, so it must
    // not happen while a deletion still holds a pointer to it.
    progress_ = StatusProgress(statusLabel_);
    auto running = viewModel_->RunActionAsync(progress_.get());
    co_await running;
}

// The text page is wrapped in a navigation page of its own because it is pushed modally, outside
// the navigation that shows this page.
Task<> CloudSyncActionsPage::ShowInfoAsync() {
    auto page = std::make_shared<TextDisplayPage>(AppResources::CloudActionInfoText());
    auto pushing = Navigation().PushModalAsync(std::make_shared<StyledNavigationPage>(std::move(page)), true);
    co_await pushing;
}

OptionsTablePage::OptionsTablePage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    optionsSection_ = std::make_shared<TableSection>(AppResources::OptionsSectionText());
    // The indicator has a row with a fixed height of 30, so the table below does not move when the
    // indicator comes and goes.
    SetContent(Make<Grid>(
        {{"RowSpacing", 0.0}}, Rows("30,Auto"),
        Make<StackLayout>({{Grid::RowProperty, 0}},
                          Make<ActivityIndicator>({{"Margin", "10,5,0,0"},
                                                   {"HorizontalOptions", LayoutOptions::Start()},
                                                   {"Style", CloudSyncStyle(ThemeRoles::ActivityIndicator)},
                                                   {"IsVisible", Bind("IsBusy")},
                                                   {"IsRunning", Bind("IsBusy")}},
                                                  Id("BusyIndicator"), Ref(busyIndicator_))),
        Make<TableView>({{Grid::RowProperty, 1},
                         {"Intent", TableIntent::Settings},
                         {"Style", CloudSyncStyle(ThemeRoles::FormTable)}},
                        Id("OptionsTableView"), Ref(optionsTableView_))));
    // The table's pointer is filled by Ref while the content is being made, so the section can be
    // added only after SetContent's argument was built. The section stays the same object for the
    // page's life; only its rows are replaced.
    optionsTableView_->Root().Add(optionsSection_);
    SetFlowDirection(Device::FlowDirection());
    SetTitle(AppResources::CloudSwitchText());
    viewModel_ = std::make_shared<OptionsTableViewModel>(std::make_shared<KindRecordFacade>());
    SetBindingContext(viewModel_);
    auto done = std::make_shared<ToolbarItem>(AppResources::DoneText(), "",
                                              [this] { StartWork(SaveAsync(), "saving the cloud switch"); });
    done->SetAutomationId("DoneToolbarItem");
    ToolbarItems().Add(std::move(done));
}

OptionsTablePage::~OptionsTablePage() = default;

void OptionsTablePage::OnAppearing() {
    ContentPage::OnAppearing();
    StartWork(FillAsync(), "reading the cloud switch");
}

// Toggles not saved are dropped: the rows come from what is stored.
Task<> OptionsTablePage::FillAsync() {
    // Old rows go before the load starts, so that none can be toggled while the stored options are
    // still being read.
    optionsSection_->Clear();
    auto loading = viewModel_->LoadOptionsAsync();
    co_await loading;
    // Cleared again because another appearing may have filled the section during the await. With
    // one option and two overlapping fills, both would otherwise add their row and the option
    // would show twice. From here to the end of the loop nothing is awaited, so the rows are
    // replaced in one go.
    optionsSection_->Clear();
    for (const auto& option : *viewModel_->Options()) {
        auto cell = std::make_shared<SizedViewCellA>();
        // Each row gets its option as binding context, so the cell needs no further setup here.
        cell->SetBindingContext(Value(option));
        optionsSection_->Add(std::move(cell));
    }
}

Task<> OptionsTablePage::SaveAsync() {
    // The result is carried out of the try block in a flag because C++ does not allow co_await
    // inside a catch handler, and the error dialog has to be awaited. Only exceptions derived from
    // std::exception are turned into that dialog; others leave through the task.
    bool saved = false;
    try {
        auto saving = viewModel_->SaveOptionsAsync();
        co_await saving;
        saved = true;
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("The cloud switch was not saved: ") + error.what());
    }
    if (!saved) {
        // The sheet stays open with the owner's choice, which is not stored.
        auto telling = DialogHelper::ShowErrorAsync(AppResources::CloudSwitchSaveFailedText());
        co_await telling;
        co_return;
    }
    // Reached only after a successful save, since the failure branch has returned. The sheet
    // therefore never closes through Done with a choice that was not stored.
    auto closing = SheetContainerPage::CloseAsync(*this);
    co_await closing;
}

// Each page type is tied to a kind constant of the settings menu's view model. The menu entry and
// the page find each other through that constant, so both sides have to keep using the same one.
void RegisterCloudSyncPages(PageRegistry& registry) {
    registry.Register<OptionsTablePage>(PageMenu::Settings, SettingsMenuViewModel::CloudSwitchKind);
    registry.Register<CloudSyncPage>(PageMenu::Settings, SettingsMenuViewModel::CloudSyncKind);
    registry.Register<CloudSyncActionsPage>(PageMenu::Settings, SettingsMenuViewModel::CloudActionsKind);
}

} // namespace kelo
