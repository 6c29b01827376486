#include "shared/data/facades/ThemeFacade.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "shared/app/AppConstants.h"
#include "shared/app/IThemeCatalog.h"
#include "shared/data/stores/KindRecordStore.h"
#include "shared/data/stores/ThemeStore.h"

#include <exception>
#include <string>

namespace kelo {

using platform::async::Task;

namespace {

// The theme is applied before the built-in rows are ensured: on the very
// first start there is no row yet, and the default theme applies.
Task<> ApplySelectedAsync(ThemeStore& store) {
    const auto selected = co_await store.GetSelectedAsync();
    auto catalog = platform::core::DependencyService::Get<IThemeCatalog>();
    // The catalogue takes an empty name for its default theme.
    const std::string name =
        selected ? selected->Name.value_or(std::string()) : std::string(AppConstants::DefaultThemeName);
    catalog->ApplyTheme(name);
    co_await store.EnsureDefaultThemesAsync();
}

} // namespace

Task<std::shared_ptr<Theme>> ThemeFacade::GetSelectedAsync() {
    return Run<ThemeStore>([](ThemeStore& store) { return store.GetSelectedAsync(); });
}

Task<ThemeFacade::ThemeList> ThemeFacade::GetAllAsync() {
    return Run<ThemeStore>([](ThemeStore& store) { return store.GetAllAsync(); });
}

Task<int> ThemeFacade::AddAsync(std::shared_ptr<Theme> theme) {
    return Run<ThemeStore>([theme](ThemeStore& store) { return store.AddAsync(theme); });
}

Task<int> ThemeFacade::SelectAsync(Guid id) {
    return Run<ThemeStore>([id](ThemeStore& store) { return store.SelectAsync(id); });
}

Task<> ThemeFacade::ApplySelectedThemeAsync() {
    return Run<ThemeStore>([](ThemeStore& store) { return ApplySelectedAsync(store); });
}

Task<> ThemeFacade::WarmUpDatabaseAsync() {
    // The start-up must go on whatever the database does; the failure is not
    // lost, as the first data call that needs the database reports it again.
    try {
        auto count = Run<SingleCountStore>([](SingleCountStore& store) { return store.CountAsync(); });
        co_await count;
    } catch (const std::exception& error) {
        platform::core::Log::Error(std::string("The database could not be prepared at start-up: ") + error.what());
    }
}

Task<> ThemeFacade::SeedDefaultKindsAsync() {
    auto seeding = Run<KindRecordStore>([](KindRecordStore& store) { return store.SeedDefaultKindsAsync(); });
    co_await seeding;
}

} // namespace kelo
