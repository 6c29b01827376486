#pragma once

#include "shared/data/facades/DataFacadeBase.h"
#include "shared/data/facades/IThemeFacade.h"

namespace kelo {

// The data facade of the colour themes, over ThemeStore, and the data steps
// of the start-up.
class ThemeFacade : public DataFacadeBase, public IThemeFacade {
public:
    platform::async::Task<std::shared_ptr<Theme>> GetSelectedAsync() override;
    platform::async::Task<ThemeList> GetAllAsync() override;
    platform::async::Task<int> AddAsync(std::shared_ptr<Theme> theme) override;
    platform::async::Task<int> SelectAsync(Guid id) override;
    platform::async::Task<> ApplySelectedThemeAsync() override;
    platform::async::Task<> WarmUpDatabaseAsync() override;
    // Adds the settings rows that are missing (the cloud switch, off, and the
    // chart options), so that their readers find them; faults when a save
    // fails, keeping the rows saved before it.
    platform::async::Task<> SeedDefaultKindsAsync();
};

} // namespace kelo
