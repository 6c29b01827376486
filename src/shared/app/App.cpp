#include "shared/app/App.h"

#include "platform/async/FireAndForget.h"
#include "platform/core/DependencyService.h"
#include "platform/forms/Device.h"
#include "shared/app/AppResources.h"
#include "shared/app/ILocalizeService.h"
#include "shared/data/ChangeStamps.h"
#include "shared/data/facades/SupportingDocumentFacade.h"
#include "shared/data/facades/ThemeFacade.h"
#include "shared/pages/LanguagePage.h"
#include "shared/pages/MainTabbedPage.h"
#include "shared/viewmodels/MaintenanceEditViewModel.h"

#include <exception>
#include <memory>
#include <utility>

namespace kelo {

App::App() {
    HandOverCulture();
    // Before the main page appears: the statistics tab, its first tab, loads
    // at once and needs the option rows of its charts. The database work of
    // the facades completes on this thread, so the rows exist when it loads.
    platform::async::FireAndForget(ThemeFacade().SeedDefaultKindsAsync(), "creating the default kind rows");
    std::shared_ptr<platform::forms::Page> main;
    try {
        main = ChooseMainPage();
    } catch (const std::exception&) {
        // Only the choice is guarded: whatever fails in it, the owner gets
        // the main tabbed page.
        main = std::make_shared<MainTabbedPage>();
    }
    SetMainPage(std::move(main));
}

void App::HandOverCulture() {
    using platform::core::DependencyService;
    const std::string& platform = platform::forms::Device::RuntimePlatform();
    if (platform != PrimaryPlatformName && platform != SecondaryPlatformName) return;
    // A language the owner chose on the language page wins over the device's.
    const auto chosen = LanguagePage::ChosenCulture(*this);
    const auto culture = chosen ? *chosen : DependencyService::Get<ILocalizeService>()->GetCurrentCulture();
    AppResources::SetCulture(culture);
    DependencyService::Get<ILocalizeService>()->ApplyCulture(culture);
}

std::shared_ptr<platform::forms::Page> App::ChooseMainPage() {
    if (platform::forms::Device::RuntimePlatform() != PrimaryPlatformName) return std::make_shared<MainTabbedPage>();
    auto& properties = Properties();
    if (properties.ContainsKey(FirstRunPropertyKey)) return std::make_shared<MainTabbedPage>();
    // Without a first-run page the key stays unwritten, so that the first
    // run is still offered once there is one.
    if (!firstRunPage_) return std::make_shared<MainTabbedPage>();
    properties.Set(std::string(FirstRunPropertyKey), true);
    return firstRunPage_();
}

platform::async::Task<> App::RunStartup() {
    // Whatever a new maintenance entry left unsaved in an earlier run.
    auto sweeping = DiscardDocumentsOfUnsavedEntriesAsync(std::make_shared<SupportingDocumentFacade>(), CurrentChangeDate());
    platform::async::FireAndForget(std::move(sweeping), "removing the documents of unsaved maintenance entries");
    ThemeFacade themes;
    co_await themes.ApplySelectedThemeAsync();
    co_await themes.WarmUpDatabaseAsync();
}

void App::OnStart() { platform::async::FireAndForget(RunStartup(), "start-up"); }

} // namespace kelo
