// The start-up steps of the theme facade: the current theme applied before
// the built-in rows are ensured, the warm-up that never fails, and the
// settings rows that every start makes sure of.
#include "shared/data/facades/FacadeTestSupport.h"

#include "platform/core/Log.h"
#include "shared/app/AppConstants.h"
#include "shared/app/IThemeCatalog.h"
#include "shared/data/facades/KindRecordFacade.h"
#include "shared/data/facades/ThemeFacade.h"

#include <gmock/gmock.h>

namespace facadetest {
namespace {

// Applies nothing; notes each name with the number of theme rows stored then.
class FacadeRecordingCatalog final : public IThemeCatalog {
public:
    // Has to be set before ApplyTheme runs, since calling an empty std::function throws. The
    // fixture does so in SetUp.
    std::function<int()> rowCount;
    // The name applied, paired with the row count at that moment; the count reveals whether the
    // built-in rows were already there.
    std::vector<std::pair<std::string, int>> applied;

    void ApplyTheme(std::string_view name) override { applied.emplace_back(std::string(name), rowCount()); }
};

// Registers the recording catalog for the facade to find, and ties its row count to the test's
// database.
class ThemeFacadeTest : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        // The lambda holds the fixture's address, so the catalog must leave the registry before
        // the fixture is gone; TearDown sees to that.
        catalog->rowCount = [this] { return CountRows<Theme>(); };
        platform::core::DependencyService::Register<IThemeCatalog>(catalog);
    }
    void TearDown() override {
        platform::core::DependencyService::Unregister<IThemeCatalog>();
        FacadeTest::TearDown();
    }

    std::shared_ptr<FacadeRecordingCatalog> catalog = std::make_shared<FacadeRecordingCatalog>();
    // Built together with the fixture, before SetUp runs, so its constructor cannot count on the
    // catalog being registered.
    ThemeFacade facade;
};

TEST_F(ThemeFacadeTest, TheFirstStartAppliesTheDefaultThemeAndThenAddsTheBuiltInOnes) {
    Await(facade.ApplySelectedThemeAsync());

    using Applied = std::vector<std::pair<std::string, int>>;
    // The count of 0 proves the order: the default theme was applied while the table was still
    // empty, and the eight rows checked next came afterwards.
    EXPECT_EQ(catalog->applied, (Applied{{std::string(AppConstants::DefaultThemeName), 0}}));
    EXPECT_EQ(Await(facade.GetAllAsync()).size(), 8u);
    const auto selected = Await(facade.GetSelectedAsync());
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->Name, std::string(AppConstants::DefaultThemeName));
}

TEST_F(ThemeFacadeTest, AThemeSelectedIsAppliedAtTheNextApplication) {
    Await(facade.ApplySelectedThemeAsync());
    std::shared_ptr<Theme> midnight;
    for (const auto& theme : Await(facade.GetAllAsync()))
        if (theme->Name == std::string(AppConstants::ThemeName2)) midnight = theme;
    ASSERT_TRUE(midnight);

    // The test asks for at least one changed row and does not fix the number.
    EXPECT_GT(Await(facade.SelectAsync(midnight->Id)), 0);
    // An unknown key changes no row and leaves the selection alone, as the next application still
    // uses the theme chosen before.
    EXPECT_EQ(Await(facade.SelectAsync(Guid::NewGuid())), 0);
    Await(facade.ApplySelectedThemeAsync());
    // The list also holds the default theme from the first application, so the last entry is the
    // one to check.
    EXPECT_EQ(catalog->applied.back().first, AppConstants::ThemeName2);
    EXPECT_EQ(Await(facade.GetAllAsync()).size(), 8u) << "no built-in theme is added twice";
}

TEST_F(ThemeFacadeTest, AThemeAddedIsListedAmongTheOthers) {
    auto theme = std::make_shared<Theme>();
    theme->Name = "Custom";
    EXPECT_EQ(Await(facade.AddAsync(theme)), 1);
    const auto themes = Await(facade.GetAllAsync());
    // One row, not nine: adding or listing themes does not bring in the built-in ones, which come
    // with ApplySelectedThemeAsync.
    ASSERT_EQ(themes.size(), 1u);
    EXPECT_EQ(themes.front()->Name, "Custom");
}

TEST_F(ThemeFacadeTest, TheWarmUpPreparesTheDatabaseAndNeverFails) {
    Await(facade.WarmUpDatabaseAsync());
    EXPECT_TRUE(std::filesystem::exists(DatabasePath()));

    std::vector<std::string> errors;
    // The sink writes to a local vector, so it must be replaced before the test can return. That
    // is why the old one goes back before the assertions, one of which can end the test early.
    auto previous = platform::core::Log::SetSink([&](platform::core::LogLevel level, std::string_view message) {
        if (level == platform::core::LogLevel::Error) errors.emplace_back(message);
    });
    // The new path lies in a folder that does not exist. SQLite creates a missing file but not a
    // missing folder, so opening the database fails.
    platform::core::DependencyService::Register<IFileService>(
        std::make_shared<testsupport::TemporaryFileService>(DatabasePath().parent_path() / "missing" / "x.db3"));
    auto warmUp = facade.WarmUpDatabaseAsync();
    platform::core::Log::SetSink(std::move(previous));

    // The failure is caught inside the warm-up: the task ends normally, and the one error in the
    // log is what shows it.
    EXPECT_TRUE(warmUp.IsCompleted());
    EXPECT_FALSE(warmUp.IsFaulted());
    ASSERT_EQ(errors.size(), 1u) << "the failure is logged, not lost";
    EXPECT_THAT(errors[0], ::testing::HasSubstr("database"));
}

TEST_F(ThemeFacadeTest, EveryStartAddsOnlyTheMissingSettingsRowsWithTheCloudSwitchOff) {
    Await(facade.SeedDefaultKindsAsync());
    // One switch and nine options make 10. The second call must find them by their kind and add
    // none.
    EXPECT_EQ(CountRows<KindRecord>(), 10) << "the cloud switch and the nine chart options";
    Await(facade.SeedDefaultKindsAsync());
    EXPECT_EQ(CountRows<KindRecord>(), 10) << "a second start adds nothing";
    // Kind 0 is the cloud switch, and its value 0 means off.
    const auto cloudSwitch = Await(KindRecordFacade().GetByKindAsync(0));
    ASSERT_TRUE(cloudSwitch);
    EXPECT_EQ(cloudSwitch->Value, 0);
}

} // namespace
} // namespace facadetest
