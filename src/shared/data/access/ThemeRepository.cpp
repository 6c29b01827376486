#include "shared/data/access/ThemeRepository.h"

#include "shared/app/AppConstants.h"
#include "shared/data/RecordKind.h"

#include <algorithm>
#include <array>

namespace kelo {

using platform::async::Task;
using platform::orm::Col;

namespace {

using C = AppConstants;

// One theme row as this repository creates it.
struct ThemeRow {
    std::string_view name;
    std::string_view first, second, third;
    bool current;
};

// The default rows of an empty table, in their fixed order.
constexpr std::array<ThemeRow, 8> SeededRows = {{
    {C::ThemeName2, C::ThemePreviewColour1, C::ThemePreviewColourA, C::ThemePreviewColourE, false},
    {C::DefaultThemeName, C::ThemePreviewColour2, C::ThemePreviewColourB, C::ThemePreviewColourF, true},
    {C::ThemeName3, C::ThemePreviewColour3, C::ThemePreviewColourC, C::ThemePreviewColourG, false},
    {C::ThemeName4, C::ThemePreviewColour4, C::ThemePreviewColourA, C::ThemePreviewColourE, false},
    {C::ThemeName5, C::ThemePreviewColour5, C::ThemePreviewColourB, C::ThemePreviewColourE, false},
    {C::ThemeName6, C::ThemePreviewColour6, C::ThemePreviewColourB, C::ThemePreviewColourE, false},
    {C::ThemeName7, C::ThemePreviewColour7, C::ThemePreviewColourD, C::ThemePreviewColourE, false},
    {C::ThemeName8, C::ThemePreviewColour8, C::ThemePreviewColourA, C::ThemePreviewColourH, false},
}};

// The rows created one by one for the themes a table lacks, in the same order.
constexpr std::array<ThemeRow, 8> CreatedRows = {{
    {C::ThemeName2, C::ThemePreviewColour1, C::ThemePreviewColourA, C::ThemePreviewColourE, true},
    {C::DefaultThemeName, C::ThemePreviewColour2, C::ThemePreviewColourB, C::ThemePreviewColourF, false},
    {C::ThemeName3, C::ThemePreviewColour3, C::ThemePreviewColourA, C::ThemePreviewColourG, false},
    {C::ThemeName4, C::ThemePreviewColour4, C::ThemePreviewColourA, C::ThemePreviewColourE, false},
    {C::ThemeName5, C::ThemePreviewColour5, C::ThemePreviewColourB, C::ThemePreviewColourE, false},
    {C::ThemeName6, C::ThemePreviewColour6, C::ThemePreviewColourB, C::ThemePreviewColourE, false},
    {C::ThemeName7, C::ThemePreviewColour7, C::ThemePreviewColourI, C::ThemePreviewColourE, false},
    {C::ThemeName8, C::ThemePreviewColour8, C::ThemePreviewColourB, C::ThemePreviewColourH, false},
}};

// Nothing reads Flag1 of a theme row; the rows made here carry false.
constexpr bool ThemeFlag = false;

std::shared_ptr<Theme> NewTheme(std::string name, bool current, std::string first, std::string second,
                                std::string third, bool flag) {
    // The key stays empty: the record set gives the row a new one.
    auto theme = std::make_shared<Theme>();
    theme->Name = std::move(name);
    theme->Text1 = std::move(first);
    theme->Text2 = std::move(second);
    theme->Text3 = std::move(third);
    theme->Flag1 = flag;
    theme->Flag2 = current;
    return theme;
}

} // namespace

ThemeRepository::ThemeRepository(AppDbContext& context) : RecordRepository(context) {}

Task<std::shared_ptr<Theme>> ThemeRepository::GetSelectedThemeAsync() {
    co_return co_await Records().Where(Col<&Theme::Flag2>() == true).FirstOrDefaultAsync();
}

Task<ThemeRepository::ThemeList> ThemeRepository::GetThemesAsync() {
    auto query = Records().Query();
    query.OrderBy<&Theme::Name>();
    co_return co_await query.ToListAsync();
}

Task<int> ThemeRepository::CountAsync() { co_return co_await Records().Query().CountAsync(); }

Task<int> ThemeRepository::SelectAsync(Guid id) {
    // Only rows whose flag changes are written, and none when the key is
    // unknown: the current theme must not get lost to a stale key.
    static const std::string command =
        "UPDATE \"Theme\" SET \"Flag2\" = (\"Id\" = @p0) WHERE \"Flag2\" <> (\"Id\" = @p0) "
        "AND EXISTS (SELECT 1 FROM \"Theme\" WHERE \"Id\" = @p0)";
    std::vector<platform::orm::Value> values{id};
    co_return co_await Context().Database().ExecuteSqlRawAsync(command, std::move(values));
}

Task<> ThemeRepository::SeedThemesAsync() {
    ThemeList themes;
    themes.reserve(SeededRows.size());
    for (const auto& row : SeededRows)
        themes.push_back(NewTheme(std::string(row.name), row.current, std::string(row.first),
                                  std::string(row.second), std::string(row.third), ThemeFlag));
    co_await Records().AddRangeAsync(std::move(themes));
}

Task<> ThemeRepository::CreateThemeAsync(std::string name, bool current, std::string firstColour,
                                         std::string secondColour, std::string thirdColour, bool flag) {
    co_await AddAsync(NewTheme(std::move(name), current, std::move(firstColour), std::move(secondColour),
                               std::move(thirdColour), flag));
}

Task<int> ThemeRepository::EnsureThemesAsync() {
    const auto rows = co_await Records().Query().ToListAsync();
    if (rows.empty()) {
        co_await SeedThemesAsync();
    } else {
        // A second current row would leave the start-up to pick one by
        // chance; a created row takes the flag only when no row carries it.
        const bool anyCurrent = std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row->Flag2; });
        for (const auto& theme : CreatedRows) {
            const bool present = std::any_of(rows.begin(), rows.end(), [&theme](const auto& row) {
                return row->Name && *row->Name == theme.name;
            });
            if (present) continue;
            co_await CreateThemeAsync(std::string(theme.name), theme.current && !anyCurrent, std::string(theme.first),
                                      std::string(theme.second), std::string(theme.third), ThemeFlag);
        }
    }
    co_return co_await Context().SaveChangesAsync();
}

Task<MergeResult<ThemeModel>> ThemeRepository::MergeIncomingAsync(ThemeList incoming) {
    co_return co_await merge::MergeTextStamped<RecordKind<Theme>>(Context(), std::move(incoming));
}

} // namespace kelo
