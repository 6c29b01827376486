#include "shared/pages/MainTabbedPage.h"

#include "platform/core/DependencyService.h"
#include "platform/forms/Page.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/App.h"
#include "shared/app/AppResources.h"
#include "shared/app/PageRegistry.h"
#include "shared/app/ThemeKeys.h"
#include "shared/ui/NavigationPages.h"

#include <array>
#include <memory>
#include <string>

namespace kelo {

namespace {

using platform::forms::ContentPage;

// The root page its area registered for the tab; until the area is built,
// a titled empty page.
std::shared_ptr<platform::forms::Page> TabRoot(const PageRegistry* registry, int tab, std::string title) {
    if (registry != nullptr && registry->Contains(PageMenu::Tab, tab)) return registry->Create(PageMenu::Tab, tab);
    auto page = std::make_shared<ContentPage>();
    page->SetTitle(std::move(title));
    return page;
}

} // namespace

MainTabbedPage::MainTabbedPage() {
    App::MarkStarted();
    platform::forms::PageSettings::SetUseSafeArea(*this, false);
    SetDynamicResource(StyleProperty, std::string(ThemeKeys::TabbedPageStyle));
    const std::array<std::string, 5> titles{AppResources::StatisticsTabText(), AppResources::ScheduledServicesText(),
                                            AppResources::ExpenseRecordsText(), AppResources::MaintenanceTabText(),
                                            AppResources::MenuTabText()};
    const auto registry = platform::core::DependencyService::TryGet<PageRegistry>();
    for (std::size_t tab = 0; tab < titles.size(); ++tab) {
        auto navigation = std::make_shared<AppNavigationPage>(
            TabRoot(registry.get(), static_cast<int>(tab), titles[tab]));
        platform::forms::PageSettings::SetPrefersLargeTitles(*navigation, true);
        Children().Add(std::move(navigation));
    }
}

void MainTabbedPage::SelectTab(std::int32_t code) {
    static constexpr std::array<std::size_t, 5> TabOfCode{0, 4, 2, 4, 4};
    if (code < 0 || code >= static_cast<std::int32_t>(TabOfCode.size())) return;
    SetCurrentPage(Children()[TabOfCode[static_cast<std::size_t>(code)]]);
}

} // namespace kelo
