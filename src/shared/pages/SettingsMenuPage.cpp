/*
 * Shows two lists of settings entries in one scrolling page and turns a tap into an action. The
 * constructor builds the tree, then creates the view model, whose entry counts fix the height of
 * the lists. A tap starts a coroutine that reads the selected entry, takes its number as the kind
 * and asks the page registry for the matching page, which is shown as a sheet or pushed. Each
 * coroutine clears the selection once it has dealt with an entry, so both depend on the list's
 * selection as shared state.
 */
#include "shared/pages/SettingsMenuPage.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/core/StringFormat.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Device.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppResources.h"
#include "shared/app/PageRegistry.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/KindRecordFacade.h"
#include "shared/data/models/ListRowItem.h"
#include "shared/services/IAppActionService.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/EventRelayViews.h"
#include "shared/ui/NamedColors.h"
#include "shared/ui/NavigationPages.h"
#include "shared/ui/rows/MenuRows.h"
#include "shared/ui/rows/ValueCell.h"
#include "shared/viewmodels/SettingsMenuViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// Copies the key into a string that the resource owns, so the view passed in need not live on.
DynamicResource SettingsStyle(std::string_view key) { return DynamicResource{std::string(key)}; }

// Makes a list whose cells each wrap their own TRow, since the template function runs anew for
// each cell. The items path is resolved later, when the page gets its binding context.
template <class TRow>
std::shared_ptr<ListView> EntryList(const char* itemsPath, const char* id) {
    return Make<ListViewVariant>(
        {{"HasUnevenRows", false},
         {"ItemsSource", Bind(itemsPath)},
         {"BackgroundColor", NamedColors::NamedColorC},
         {"SeparatorVisibility", SeparatorVisibility::Default},
         {"Style", SettingsStyle(ThemeKeys::SettingsListViewStyle)},
         {"RowHeight", SettingsMenuPage::RowHeight},
         {"ItemTemplate", Template([] { return Make<ViewCell>({}, std::make_shared<TRow>()); })}},
        Id(id));
}

// Tall enough for every row, so that the list never scrolls on its own.
void FitToRows(ListView& list, std::size_t rows) {
    // Five rows give 5 * 50 - 1 = 249. No rows give -1, which is not a usable height. The factor
    // must stay the RowHeight that EntryList sets on the list, or the height no longer fits the
    // rows.
    list.SetHeightRequest(static_cast<double>(rows) * SettingsMenuPage::RowHeight - 1);
}

// Reads the selection but does not clear it; the tap handlers do that themselves at their end.
std::shared_ptr<ListRowItem> TakeSelectedEntry(ListView& list) { return list.SelectedItem().AsPointer<ListRowItem>(); }

} // namespace

SettingsMenuPage::SettingsMenuPage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    generalListView_ = EntryList<ItemView10>("GeneralEntries", "GeneralListView");
    cloudListView_ = EntryList<ItemView09>("CloudEntries", "CloudListView");
    auto cloudHeader = std::make_shared<SmallXamlView05>();
    cloudHeader->SetHeaderText(CloudHeaderText);
    SetContent(Make<ScrollViewVariant>(
        {},
        Make<StackLayout>(
            {}, Ref(contentStack_),
            Make<StackLayout>({{"Spacing", 0.0},
                               {"Margin", "0,24,0,0"},
                               {"BackgroundColor", SettingsStyle(ThemeRoles::FormRowBackground)}},
                              generalListView_),
            Make<StackLayout>({{"Spacing", 0.0}}, std::move(cloudHeader),
                              Make<StackLayout>({{"Spacing", 0.0},
                                                 {"BackgroundColor", SettingsStyle(ThemeRoles::FormRowBackground)}},
                                                cloudListView_)),
            Make<Label>({{"FontSize", "Small"},
                         {"HorizontalOptions", LayoutOptions::StartAndExpand()},
                         {"Style", SettingsStyle(ThemeKeys::LabelStyle017)},
                         {"Margin", "10,30,10,20"}},
                        Id("FooterLabel"), Ref(footerLabel_)))));

    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    SetFlowDirection(Device::FlowDirection());
    SetTitle(AppResources::SettingsText());
    // Has to come before the two FitToRows calls, which read the entry counts from the view model.
    viewModel_ = std::make_shared<SettingsMenuViewModel>(std::make_shared<KindRecordFacade>());
    SetBindingContext(viewModel_);
    // The heights are set once, from the counts at this moment. An entry added later would not
    // make its list taller.
    FitToRows(*generalListView_, viewModel_->GeneralEntries()->Count());
    FitToRows(*cloudListView_, viewModel_->CloudEntries()->Count());
    // The event arguments are ignored: the coroutine looks at the list's SelectedItem, so the
    // selection has to be in place when the tap is reported.
    generalListView_->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs&) {
        StartWork(OnGeneralEntryTapped(), "opening a settings entry");
    });
    cloudListView_->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs&) {
        StartWork(OnCloudEntryTapped(), "opening a cloud entry");
    });
    // The footer resource is a format string that receives the platform's name and is formatted
    // for the current culture.
    footerLabel_->SetText(platform::core::StringFormat::Format(platform::core::CultureInfo::CurrentCulture(),
                                                               AppResources::SettingsFooterText(),
                                                               Device::RuntimePlatform()));
}

SettingsMenuPage::~SettingsMenuPage() = default;

void SettingsMenuPage::OnAppearing() {
    StartWork(viewModel_->LoadCloudSwitchAsync(), "reading the cloud switch");
}

// Wraps the bare page in a sheet container before pushing it, so callers must not wrap it
// themselves. The task ends when the push is done, not when the sheet is closed.
platform::async::Task<> SettingsMenuPage::PresentAsSheetAsync(std::shared_ptr<Page> page) {
    auto presenting = Navigation().PushModalAsync(std::make_shared<SheetContainerPage>(std::move(page), 4, 3));
    co_await presenting;
}

// Sorts the entry by its number: the app action runs directly, and any other kind is looked up in
// the registry under the settings menu.
platform::async::Task<> SettingsMenuPage::OnGeneralEntryTapped() {
    const auto entry = TakeSelectedEntry(*generalListView_);
    if (!entry) co_return;
    const int kind = entry->Number1();
    if (kind == SettingsMenuViewModel::AppActionKind) {
        // TryGet yields null when no such service is registered, and that chooses the notice
        // below. The notice is not awaited, so the selection is cleared without waiting for it to
        // be closed.
        if (const auto action = platform::core::DependencyService::TryGet<IAppActionService>()) {
            action->RunAppAction();
        } else {
            // Not every platform has the action; the owner learns why nothing happens.
            StartWork(DialogHelper::ShowNoticeAsync(AppResources::AppActionUnavailableText()),
                      "telling about a missing action");
        }
    } else if (const auto registry = platform::core::DependencyService::TryGet<PageRegistry>()) {
        // A kind nobody registered opens nothing; the registry logs it.
        if (auto page = registry->Create(PageMenu::Settings, kind)) {
            // Themes and language open as sheets; the other kinds go onto the navigation stack,
            // where the user can step back.
            if (kind == SettingsMenuViewModel::ThemesKind || kind == SettingsMenuViewModel::LanguageKind) {
                co_await PresentAsSheetAsync(std::move(page));
            } else {
                auto pushing = Navigation().PushAsync(std::move(page));
                co_await pushing;
            }
        }
    }
    // Reached whether or not a page opened. An empty value removes the highlight, so that a return
    // to the page shows no entry as still chosen.
    generalListView_->SetSelectedItem(Value());
}

// Follows the same path for the cloud list, but has no app action branch and shows just the cloud
// switch as a sheet.
platform::async::Task<> SettingsMenuPage::OnCloudEntryTapped() {
    const auto entry = TakeSelectedEntry(*cloudListView_);
    if (!entry) co_return;
    const int kind = entry->Number1();
    if (const auto registry = platform::core::DependencyService::TryGet<PageRegistry>()) {
        if (auto page = registry->Create(PageMenu::Settings, kind)) {
            if (kind == SettingsMenuViewModel::CloudSwitchKind) {
                co_await PresentAsSheetAsync(std::move(page));
            } else {
                auto pushing = Navigation().PushAsync(std::move(page));
                co_await pushing;
            }
        }
    }
    // Clears this list alone; the general list looks after its own selection.
    cloudListView_->SetSelectedItem(Value());
}

} // namespace kelo
