// The theme rows: their creation at every start, the current theme, and the
// theme step of the start-up against a recording catalogue.
#include "shared/data/access/RepositoryTestSupport.h"

#include "shared/app/AppConstants.h"
#include "shared/app/IThemeCatalog.h"
#include "shared/data/access/ThemeStartup.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace repotest {
namespace {

using C = AppConstants;

// Name, three preview colours, current flag.
using Values = std::tuple<std::string, std::string, std::string, std::string, bool>;

// Turns a row into a tuple that can be compared whole. A missing text becomes "", so a null column
// and an empty one count as equal here.
Values ValuesOf(const Theme& row) {
    return {row.Name.value_or(""), row.Text1.value_or(""), row.Text2.value_or(""), row.Text3.value_or(""), row.Flag2};
}

Values Expected(std::string_view name, std::string_view first, std::string_view second, std::string_view third,
                bool current) {
    return {std::string(name), std::string(first), std::string(second), std::string(third), current};
}

// The rows of an empty table after the seeding, in their fixed order.
const std::vector<Values>& SeededRows() {
    // The order matters, since the test compares the whole list with the rows in the order they
    // were written. The default theme is second and the only current one.
    static const std::vector<Values> rows = {
        Expected(C::ThemeName2, C::ThemePreviewColour1, C::ThemePreviewColourA, C::ThemePreviewColourE, false),
        Expected(C::DefaultThemeName, C::ThemePreviewColour2, C::ThemePreviewColourB, C::ThemePreviewColourF, true),
        Expected(C::ThemeName3, C::ThemePreviewColour3, C::ThemePreviewColourC, C::ThemePreviewColourG, false),
        Expected(C::ThemeName4, C::ThemePreviewColour4, C::ThemePreviewColourA, C::ThemePreviewColourE, false),
        Expected(C::ThemeName5, C::ThemePreviewColour5, C::ThemePreviewColourB, C::ThemePreviewColourE, false),
        Expected(C::ThemeName6, C::ThemePreviewColour6, C::ThemePreviewColourB, C::ThemePreviewColourE, false),
        Expected(C::ThemeName7, C::ThemePreviewColour7, C::ThemePreviewColourD, C::ThemePreviewColourE, false),
        Expected(C::ThemeName8, C::ThemePreviewColour8, C::ThemePreviewColourA, C::ThemePreviewColourH, false),
    };
    return rows;
}

// Applies nothing; notes the names it was asked for and what the table held then.
class RepositoryRecordingCatalog final : public IThemeCatalog {
public:
    // Asked at the moment a theme is applied, so each note shows whether the rows had been created
    // by then.
    std::function<int()> rowCount;
    std::vector<std::pair<std::string, int>> applied;

    // The view is copied into a string because the note outlives the call.
    void ApplyTheme(std::string_view name) override { applied.emplace_back(std::string(name), rowCount()); }
};

// Registers a recording catalogue for the length of one test, so that the start-up step, which is
// handed only the repository, reports the themes it applies to the test.
class ThemeRepositoryTest : public RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        catalog_ = std::make_shared<RepositoryRecordingCatalog>();
        // The function captures this fixture, so the catalogue must not be used after the test has
        // ended.
        catalog_->rowCount = [this] { return CountRows<Theme>(); };
        platform::core::DependencyService::Register<IThemeCatalog>(catalog_);
    }
    void TearDown() override {
        // The catalogue goes before the base class tears down, because its row count still reads
        // the test's table.
        platform::core::DependencyService::Unregister<IThemeCatalog>();
        RepositoryTest::TearDown();
    }

    // Sets the name and the current flag only and leaves the colours empty, which is enough for
    // rows that are already there when the themes are ensured.
    static std::shared_ptr<Theme> Row(std::string name, bool current) {
        auto row = std::make_shared<Theme>();
        row->Id = Guid::NewGuid();
        row->Name = std::move(name);
        row->Flag2 = current;
        return row;
    }

    // Returns the number of rows created. No SaveAsync follows, so the repository has to store
    // them itself.
    int Ensure() const {
        auto work = NewUnitOfWork();
        return Await(work->Repository<Theme>().EnsureThemesAsync());
    }

    // Every row's values, in the order they were written.
    std::vector<Values> StoredRows() const {
        // Sorting by SQLite's rowid gives the order of insertion. GetThemesAsync would not do
        // here, since it sorts by name.
        auto context = NewContext();
        std::vector<Values> values;
        for (const auto& row : context->Theme().Select("", {}, "rowid", false, -1)) values.push_back(ValuesOf(*row));
        return values;
    }

    // The matches come in the order the rows were written, not in the order of the names passed
    // in, and the expected lists have to follow that.
    std::vector<Values> StoredRowsNamed(const std::vector<std::string_view>& names) const {
        std::vector<Values> found;
        for (const auto& values : StoredRows())
            if (std::find(names.begin(), names.end(), std::get<0>(values)) != names.end()) found.push_back(values);
        return found;
    }

    int CurrentRows() const {
        auto context = NewContext();
        return context->Theme().Where(platform::orm::Col<&Theme::Flag2>() == true).Count();
    }

    std::shared_ptr<RepositoryRecordingCatalog> catalog_;
};

TEST_F(ThemeRepositoryTest, AnEmptyTableGetsTheEightDefaultRowsWithTheDefaultThemeCurrent) {
    // The second call further down must create nothing, since the step runs at every start and may
    // not add the rows twice.
    EXPECT_EQ(Ensure(), 8);
    EXPECT_EQ(StoredRows(), SeededRows());
    EXPECT_EQ(Ensure(), 0) << "a complete table is left alone";

    auto work = NewUnitOfWork();
    auto& repository = work->Repository<Theme>();
    EXPECT_EQ(Await(repository.GetSelectedThemeAsync())->Name, std::optional<std::string>(C::DefaultThemeName));
    std::vector<std::string> names;
    for (const auto& theme : Await(repository.GetThemesAsync())) names.push_back(*theme->Name);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "by name, not in the order of creation";
    EXPECT_EQ(names.size(), 8u);
}

TEST_F(ThemeRepositoryTest, MissingThemesAreCreatedWithTheirCreationValuesAndOneCurrentRowAtMost) {
    // Only the default theme, current: the others come back, none of them current.
    Store<Theme>({Row(std::string(C::DefaultThemeName), true)});
    EXPECT_EQ(Ensure(), 7);
    EXPECT_EQ(CurrentRows(), 1);
    // Rows created one by one do not all get the colours of the first seeding: the second colour
    // of ThemeName3 is ThemePreviewColourA here and ThemePreviewColourC in SeededRows(), and
    // ThemeName7 and ThemeName8 differ in the same column. A change to one set of values does not
    // carry over to the other.
    EXPECT_EQ(StoredRowsNamed({C::ThemeName2, C::ThemeName3, C::ThemeName7, C::ThemeName8}),
              (std::vector<Values>{
                  Expected(C::ThemeName2, C::ThemePreviewColour1, C::ThemePreviewColourA, C::ThemePreviewColourE,
                           false),
                  Expected(C::ThemeName3, C::ThemePreviewColour3, C::ThemePreviewColourA, C::ThemePreviewColourG,
                           false),
                  Expected(C::ThemeName7, C::ThemePreviewColour7, C::ThemePreviewColourI, C::ThemePreviewColourE,
                           false),
                  Expected(C::ThemeName8, C::ThemePreviewColour8, C::ThemePreviewColourB, C::ThemePreviewColourH,
                           false),
              }));
}

TEST_F(ThemeRepositoryTest, ATableWithoutACurrentRowGetsTheFirstThemeCurrentWhenItIsMissing) {
    // A name differing in letter case only is another theme; a ninth row stays.
    std::string lowerDefault(C::DefaultThemeName);
    std::transform(lowerDefault.begin(), lowerDefault.end(), lowerDefault.begin(), ::tolower);
    // Neither stored name matches one of the eight, so all eight are created and the table ends
    // with 2 + 8 = 10 rows.
    Store<Theme>({Row(lowerDefault, false), Row("Ninth", false)});
    EXPECT_EQ(Ensure(), 8);
    EXPECT_EQ(CountRows<Theme>(), 10);
    auto work = NewUnitOfWork();
    // In a table that already has rows but no current one, the flag goes to the first theme,
    // ThemeName2, and not to the default theme as it does in an empty table.
    EXPECT_EQ(Await(work->Repository<Theme>().GetSelectedThemeAsync())->Name,
              std::optional<std::string>(C::ThemeName2));
    EXPECT_EQ(CurrentRows(), 1);
}

TEST_F(ThemeRepositoryTest, SelectMakesOneRowCurrentAndDeleteLetsTheThemeComeBack) {
    Ensure();
    auto work = NewUnitOfWork();
    auto& repository = work->Repository<Theme>();
    const auto themes = Await(repository.GetThemesAsync());
    // The iterator is dereferenced unchecked, which holds because Ensure() has just created all
    // eight themes.
    auto chosen = *std::find_if(themes.begin(), themes.end(),
                                [](const auto& theme) { return theme->Name == std::string(C::ThemeName5); });

    // The result counts the rows that changed: one loses the flag and one gains it. Selecting the
    // same theme again changes none and returns 0.
    EXPECT_EQ(Await(repository.SelectAsync(chosen->Id)), 2) << "the old current row and the chosen one";
    EXPECT_EQ(Await(repository.SelectAsync(chosen->Id)), 0);
    EXPECT_EQ(Await(repository.SelectAsync(Guid::NewGuid())), 0) << "an unknown key keeps the current row";
    EXPECT_EQ(CurrentRows(), 1);
    EXPECT_TRUE(Read<Theme>(chosen->Id)->Flag2);

    // This deletes the current row, so no theme is current until another is selected.
    EXPECT_EQ(Await(repository.DeleteByIdAsync(chosen->Id)), 1);
    EXPECT_EQ(Await(repository.DeleteByIdAsync(chosen->Id)), 0);
    work.reset();
    // Only the deleted theme is missing. It comes back without the flag: the first theme is still
    // in the table, and only its creation would set a current row.
    EXPECT_EQ(Ensure(), 1);
    EXPECT_EQ(StoredRowsNamed({C::ThemeName5}),
              (std::vector<Values>{Expected(C::ThemeName5, C::ThemePreviewColour5, C::ThemePreviewColourB,
                                            C::ThemePreviewColourE, false)}));
}

TEST_F(ThemeRepositoryTest, StartUpAppliesTheCurrentThemeOrTheDefaultOneThenCompletesTheRows) {
    // Every start gets its own unit of work, so it reads the theme from the table and not from
    // objects of an earlier start.
    auto start = [this] {
        auto work = NewUnitOfWork();
        Await(ApplyCurrentThemeAsync(work->Repository<Theme>()));
    };
    start();
    // On the first start the table is still empty when the default theme is applied.
    EXPECT_EQ(catalog_->applied, (std::vector<std::pair<std::string, int>>{{std::string(C::DefaultThemeName), 0}}));
    // The eight rows appear only after the theme was applied, as the 0 in the note above shows.
    EXPECT_EQ(CountRows<Theme>(), 8);

    auto work = NewUnitOfWork();
    const auto themes = Await(work->Repository<Theme>().GetThemesAsync());
    auto chosen = *std::find_if(themes.begin(), themes.end(),
                                [](const auto& theme) { return theme->Name == std::string(C::ThemeName7); });
    Await(work->Repository<Theme>().SelectAsync(chosen->Id));
    work.reset();
    start();
    // The selected theme is applied, and this time the table already held its 8 rows.
    EXPECT_EQ(catalog_->applied.back(), std::make_pair(std::string(C::ThemeName7), 8));

    // No current row: the default theme.
    NewContext()->GetConnection().Execute("UPDATE \"Theme\" SET \"Flag2\" = 0", {});
    // All rows exist and none is current. The start-up then falls back to the default theme by
    // name, without needing a flagged row.
    start();
    EXPECT_EQ(catalog_->applied.back().first, std::string(C::DefaultThemeName));
}

} // namespace
} // namespace repotest
