#pragma once

#include "platform/async/Task.h"
#include "shared/data/Entities.h"

#include <memory>
#include <vector>

namespace kelo {

// The colour themes as the theme list and the start-up reach them. The rows
// stay on the device: no stamp, no cloud step. Every call runs on a database
// context of its own and faults with whatever failed, but WarmUpDatabaseAsync.
class IThemeFacade {
public:
    using ThemeList = std::vector<std::shared_ptr<Theme>>;

    virtual ~IThemeFacade() = default;

    // The current theme; null when none is.
    virtual platform::async::Task<std::shared_ptr<Theme>> GetSelectedAsync() = 0;
    // Every theme, ordered by name.
    virtual platform::async::Task<ThemeList> GetAllAsync() = 0;
    // Stores the theme as a new row and saves. Yields the rows saved.
    virtual platform::async::Task<int> AddAsync(std::shared_ptr<Theme> theme) = 0;
    // Makes the theme with the key the only current one, written at once.
    // Yields the rows changed (0 when no row has the key); the theme is not
    // applied until ApplySelectedThemeAsync.
    virtual platform::async::Task<int> SelectAsync(Guid id) = 0;
    // Applies the current theme through the theme catalogue (the default
    // theme when none is current), then adds the built-in themes that are
    // missing. Call it on the user-interface thread.
    virtual platform::async::Task<> ApplySelectedThemeAsync() = 0;
    // Opens the database once, bringing its schema up to date, and counts
    // the themes. Never fails: a failure is logged, and the next data call
    // meets it again and reports it.
    virtual platform::async::Task<> WarmUpDatabaseAsync() = 0;
};

} // namespace kelo
