#include "shared/data/stores/ThemeStore.h"

#include <utility>

namespace kelo {

using platform::async::Task;

Task<std::shared_ptr<Theme>> ThemeStore::GetSelectedAsync() {
    co_return co_await Work().Repository<Theme>().GetSelectedThemeAsync();
}

Task<ThemeStore::ThemeList> ThemeStore::GetAllAsync() { co_return co_await Work().Repository<Theme>().GetThemesAsync(); }

Task<int> ThemeStore::AddAsync(std::shared_ptr<Theme> theme) {
    co_await Work().Repository<Theme>().AddAsync(std::move(theme));
    co_return co_await Work().SaveAsync();
}

Task<int> ThemeStore::SelectAsync(Guid id) { co_return co_await Work().Repository<Theme>().SelectAsync(id); }

Task<int> ThemeStore::EnsureDefaultThemesAsync() { co_return co_await Work().Repository<Theme>().EnsureThemesAsync(); }

Task<int> SingleCountStore::CountAsync() { co_return co_await Work().Repository<Theme>().CountAsync(); }

} // namespace kelo
