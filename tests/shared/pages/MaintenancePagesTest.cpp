// The maintenance pages as the owner uses them, with strict bindings: the
// maintenance tab's list, its form with the cost in the owner's culture, the
// documents page reached from the form with its choice of what to add, the
// form left without a save taking its documents along, and the log entries
// of the main menu with their sheet.

#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/core/PlatformFolders.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ListView.h"
#include "shared/app/AppPaths.h"
#include "shared/app/PageRegistry.h"
#include "shared/data/IFileStorageService.h"
#include "shared/data/access/RepositoryTestSupport.h"
#include "shared/data/facades/IDateDisplayService.h"
#include "shared/data/facades/MaintenanceFacade.h"
#include "shared/data/facades/RecordT11Facade.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/data/facades/SupportingDocumentFacade.h"
#include "shared/pages/ListEntrance.h"
#include "shared/pages/MaintenanceEditPage.h"
#include "shared/pages/MaintenanceListPage.h"
#include "shared/pages/MaintenancePages.h"
#include "shared/pages/RecordT11Pages.h"
#include "shared/pages/SupportingDocumentPages.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/MainMenuViewModel.h"
#include "shared/viewmodels/MaintenanceEditViewModel.h"
#include "shared/viewmodels/RecordT04T13Fixture.h"
#include "shared/viewmodels/SupportingDocumentListViewModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace kelo {
namespace {

using namespace platform::forms;

// Drives the maintenance list, its form, the documents page and the log entries, and checks both
// what is shown and what the facades have stored. The fixture moves the personal folder to a
// temporary directory and registers a file storage and this date service, whose plain
// year-month-day text ignores the second argument; TearDown takes these back in reverse order.
// Open creates a page from the registry by menu and kind, pushes it and lets queued work finish.
// Documents are stored under the form's maintenance key, so a test can look them up even after the
// form has gone.
class DayDates final : public IDateDisplayService {
public:
    std::string GetDateText(DateTime date, int) override { return date.ToString("yyyy-MM-dd"); }
};

class MaintenancePagesTest : public testsupport::RecordT04T13Test {
protected:
    void SetUp() override {
        RecordT04T13Test::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        personal_ = std::filesystem::temp_directory_path() / ("kelo-maint-pages-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left if it ended before
        // TearDown.
        std::filesystem::remove_all(personal_);
        // The personal folder is switched before AppPaths is asked for the data folder just below,
        // and it stays switched until TearDown.
        platform::core::PlatformFolders::SetPersonal(personal_);
        platform::core::DependencyService::Register<IFileStorageService>(
            std::make_shared<repotest::TemporaryFileStorage>(AppPaths::DataFolderPath()));
        platform::core::DependencyService::Register<IDateDisplayService>(std::make_shared<DayDates>());
        // With one vehicle and one shop stored, the maintenance form has both chosen when it
        // opens, which the first test relies on.
        StoreVehicle("Camper");
        auto shop = std::make_shared<Shop>();
        shop->Name = "Rapid Repairs";
        (void)Await(ShopFacade().AddAsync(shop));
    }
    void TearDown() override {
        platform::core::DependencyService::Unregister<IDateDisplayService>();
        platform::core::DependencyService::Unregister<IFileStorageService>();
        platform::core::PlatformFolders::SetPersonal({});
        // The folder goes only after the services are unregistered and the personal folder no
        // longer points to it.
        std::filesystem::remove_all(personal_);
        RecordT04T13Test::TearDown();
    }
    // The registry lives only for this call. The page lives on through the navigation stack and
    // the returned pointer, which a test can compare with the top of the stack later.
    std::shared_ptr<Page> Open(PageMenu menu, int kind) {
        PageRegistry registry;
        RegisterMaintenancePages(registry);
        auto page = registry.Create(menu, kind);
        (void)Navigation().PushAsync(page);
        Settle();
        return page;
    }
    std::string Text(std::string_view id) const { return driver.Find<Label>(id).Text(); }

    // The next document pick gives a small PDF (it stays, it is no temporary copy).
    void PickBill() {
        const auto bill = personal_ / "bill.pdf";
        // The unnamed stream is closed at the end of this statement, so the bytes are written
        // before the pick names the file.
        std::ofstream(bill, std::ios::binary) << "%PDF";
        // The document stays set in the fake, so one call serves several picks: the test with two
        // documents calls this once and imports twice.
        services.documents->document = PickedDocument{bill, "bill.pdf", "bill.pdf", "pdf", false, std::nullopt};
    }
    std::filesystem::path personal_;
    MaintenanceFacade maintenance;
};

TEST_F(MaintenancePagesTest, TheOwnerAddsAnEntryWithItsCostInGermanAndSeesItInTheLog) {
    // The current culture is shared beyond this test, so the old one is kept to be put back at the
    // end.
    const auto previousCulture = platform::core::CultureInfo::CurrentCulture();
    // The language of the texts and the current culture are set separately. Both are switched
    // before the page is created.
    AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("de"));
    platform::core::CultureInfo::SetCurrentCulture(platform::core::CultureInfo::GetCultureInfo("de-DE"));
    auto page = Open(PageMenu::Tab, 3);
    ASSERT_TRUE(std::dynamic_pointer_cast<MaintenanceListPage>(page));
    EXPECT_TRUE(driver.IsShown(AppResources::EmptyListText()));
    EXPECT_TRUE(driver.IsShown("Camper")) << "the vehicle row";

    driver.Tap("AddToolbarItem");
    ASSERT_EQ(Navigation().NavigationStack().back()->Title(), AppResources::MaintenanceAddTitleText());
    // Nothing was chosen by hand: the vehicle and the shop are the ones stored in SetUp.
    EXPECT_EQ(Text("VehicleValueLabel"), "Camper");
    EXPECT_EQ(Text("ShopValueLabel"), "Rapid Repairs");
    EXPECT_FALSE(driver.IsShown("SecondDateField")) << "no next service planned yet";
    driver.EnterText("FirstTextEntry", "Inspektion");
    // In German the point groups thousands and the comma starts the decimals, so this stands for
    // 1234.50, the amount checked in the store below.
    driver.EnterText("CostEntry", "1.234,50");
    driver.Tap("SaveButton");
    EXPECT_EQ(Navigation().NavigationStack().back(), page) << "the form closes once stored";
    EXPECT_TRUE(driver.IsShown("INSPEKTION")) << "the row shows the name in capitals";
    const auto entries = Await(maintenance.GetAllAsync(false));
    ASSERT_EQ(entries.size(), 1u);
    // The cost is kept in an expense linked to the entry. The link is asserted because the next
    // line reads through it.
    ASSERT_TRUE(entries[0]->Expense);
    EXPECT_EQ(entries[0]->Expense->Amount, platform::core::Decimal::Parse("1234.50"));
    // The expected text is made while the German culture is still in force, as it was when the row
    // was filled. That is why the old culture comes back only afterwards.
    EXPECT_TRUE(driver.IsShown(ExpenseTexts::AmountText(platform::core::Decimal::Parse("1234.50"))));
    platform::core::CultureInfo::SetCurrentCulture(previousCulture);
}

TEST_F(MaintenancePagesTest, TheYearListsSlideInFromBelowWhenTheyFirstShow) {
    // Both pages name their list RecordsList, so the same steps can check each of them.
    const struct {
        PageMenu menu;
        int kind;
    } cases[] = {{PageMenu::Tab, 3}, {PageMenu::Main, MainMenuViewModel::LogEntriesKind}};
    // The clock stands still, so the slide waits where it starts.
    platform::core::Clock::Override clock(
        std::make_shared<platform::core::FixedClock>(platform::core::Clock::UtcNow()));
    for (const auto& list : cases) {
        // Adds the kind to a failure message, which tells the two turns apart.
        SCOPED_TRACE(list.kind);
        auto page = Open(list.menu, list.kind);
        auto& rows = driver.Find<ListView>("RecordsList");
        // Open lets queued work finish but not animations, so the list is still at its starting
        // offset here.
        EXPECT_EQ(rows.TranslationY(), ListEntrance::Offset) << "still below its place";
        driver.FinishAnimations();
        EXPECT_EQ(rows.TranslationY(), 0.0);
        (void)Navigation().PopAsync();
        // The page is gone before the next one is opened, so each turn starts from the same stack.
        Settle();
    }
}

// The import stores the document at once, under the key of an entry that is not yet saved. Leaving
// the form without a save therefore has to remove it again.
TEST_F(MaintenancePagesTest, TheDocumentsPageAsksWhatToAddAndAFormLeftUnsavedLeavesNothing) {
    PickBill();
    Open(PageMenu::Tab, 3);
    driver.Tap("AddToolbarItem");
    // Holding the form keeps its view model readable after the page has been popped, which the
    // last check needs for the key.
    auto form = std::dynamic_pointer_cast<MaintenanceEditPage>(Navigation().NavigationStack().back());
    ASSERT_TRUE(form);
    driver.Tap("DocumentsButton");
    auto documents = std::dynamic_pointer_cast<SupportingDocumentListPage>(Navigation().NavigationStack().back());
    ASSERT_TRUE(documents);
    EXPECT_EQ(documents->Title(), AppResources::DocumentsTitleText());
    EXPECT_TRUE(driver.IsShown(AppResources::EmptyListText()));

    driver.Tap("AddDocumentToolbarItem");
    ASSERT_TRUE(driver.Alerts().HasPending());
    driver.Press(AppResources::DocumentImportText());
    Settle();
    ASSERT_EQ(services.documents->calls.size(), 1u);
    // The fake writes no file: the row stands for the stored one.
    EXPECT_TRUE(driver.IsShown("bill.pdf"));
    // The form learns of the new document while the documents page is still on top of it.
    EXPECT_EQ(form->ViewModel()->DocumentKeys().size(), 1u);

    // Its rename sheet, as the row's edit action opens it: Cancel keeps the
    // name, a save stores the new one and closes the sheet.
    const auto row = documents->ViewModel()->Documents()[0];
    // Reads the name from the store anew on each call. It gives no name unless exactly one
    // document is found, so a lost or doubled document fails the comparison too.
    const auto storedName = [&] {
        const auto stored =
            Await(SupportingDocumentFacade().GetByTextAsync(form->ViewModel()->MaintenanceKey().ToString()));
        return stored.size() == 1 ? stored[0]->Name() : std::nullopt;
    };
    // Cancel comes first, while the stored name is still bill.pdf. After the save it would be May
    // invoice, and the expected names below would not fit.
    for (const bool save : {false, true}) {
        (void)documents->ViewModel()->EditDocumentAsync(row);
        Settle();
        // The rename sheet is a modal page, so it is counted on the app's modal stack and not
        // among the pushed pages.
        ASSERT_EQ(app->ModalStack().size(), 1u);
        EXPECT_EQ(driver.Find<Entry>("TextEntry").Text(), *row->Name());
        driver.EnterText("TextEntry", save ? "May invoice" : "Draft");
        driver.Tap(save ? "SaveButton" : "CancelToolbarItem");
        Settle();
        EXPECT_TRUE(app->ModalStack().empty());
        EXPECT_EQ(storedName(), save ? "May invoice" : "bill.pdf");
    }

    (void)Navigation().PopAsync();
    // This pop only returns from the documents page to the form. The next one leaves the form
    // itself, and only then must the document be gone.
    Settle();
    EXPECT_TRUE(form->ViewModel()->HasDocuments()) << "the mark shows on the form";
    (void)Navigation().PopAsync();
    Settle();
    EXPECT_TRUE(Await(SupportingDocumentFacade().GetByTextAsync(form->ViewModel()->MaintenanceKey().ToString())).empty());
}

TEST_F(MaintenancePagesTest, AFormLeftUnsavedWithTwoDocumentsRemovesThemAfterThePageIsGone) {
    // With the cloud answering on later turns, each delete suspends the
    // discard; the page and its view model are freed meanwhile.
    cloud.supportingDocument->answerLater = true;
    PickBill();
    Open(PageMenu::Tab, 3);
    driver.Tap("AddToolbarItem");
    // Only the key is copied out. The block below ends the test's own hold on the form, which
    // would otherwise keep the page and its view model alive past the pop.
    platform::core::Guid key;
    {
        auto form = std::dynamic_pointer_cast<MaintenanceEditPage>(Navigation().NavigationStack().back());
        ASSERT_TRUE(form);
        key = form->ViewModel()->MaintenanceKey();
    }
    driver.Tap("DocumentsButton");
    // Two documents make the discard go on to another delete after it has already been suspended
    // once, when the page no longer exists.
    for (int i = 0; i < 2; ++i) {
        driver.Tap("AddDocumentToolbarItem");
        driver.Press(AppResources::DocumentImportText());
        Settle();
    }
    // Makes sure that both were stored, since the empty result at the end would otherwise prove
    // nothing.
    ASSERT_EQ(Await(SupportingDocumentFacade().GetByTextAsync(key.ToString())).size(), 2u);
    (void)Navigation().PopAsync();
    Settle();
    (void)Navigation().PopAsync();
    // Leaving the form starts the discard. Settle also runs the turns on which the cloud gives its
    // late answers, so both deletes can finish.
    Settle();
    EXPECT_TRUE(Await(SupportingDocumentFacade().GetByTextAsync(key.ToString())).empty());
    // The local records are gone by now; this checks that the cloud was asked to delete both as
    // well.
    EXPECT_EQ(cloud.supportingDocument->deletes.size(), 2u);
}

TEST_F(MaintenancePagesTest, TheShortcutsOpenAnEmptyMaintenanceFormAndALogEntrySheet) {
    PageRegistry registry;
    RegisterMaintenancePages(registry);
    EXPECT_TRUE(std::dynamic_pointer_cast<MaintenanceEditPage>(registry.Create(PageMenu::Shortcut, 3)));
    // The pages are only created here, not pushed. The log entry form comes inside a sheet
    // container, so the container is the type to check for.
    const auto sheet = std::dynamic_pointer_cast<SheetContainerPage>(registry.Create(PageMenu::Shortcut, 4));
    ASSERT_TRUE(sheet);
}

TEST_F(MaintenancePagesTest, TheLogEntriesOfTheMainMenuAddAnEntryInTheirSheet) {
    auto page = Open(PageMenu::Main, MainMenuViewModel::LogEntriesKind);
    auto list = std::dynamic_pointer_cast<RecordT11ListPage>(page);
    ASSERT_TRUE(list);
    EXPECT_EQ(page->Title(), AppResources::RecordT11RecordsText());
    EXPECT_EQ(list->RecordsList()->RowHeight(), 200);
    // It slides in from below as the other year lists do.
    driver.FinishAnimations();
    EXPECT_EQ(list->RecordsList()->TranslationY(), 0.0);
    driver.Tap("AddToolbarItem");
    // Asserted before typing, because the inputs below belong to the sheet and not to the list
    // page.
    ASSERT_EQ(app->ModalStack().size(), 1u) << "the form is a sheet";
    driver.EnterText("FirstValueEntry", "40");
    driver.EnterText("SecondValueEntry", "1.5");
    driver.SetToggled("CountedSwitch", true);
    driver.Tap("SaveButton");
    EXPECT_TRUE(app->ModalStack().empty());
    const auto stored = Await(RecordT11Facade().GetAllAsync(false));
    ASSERT_EQ(stored.size(), 1u);
    // The amount is the product of the two values, 40 times 1.5, which is 60. Equality goes by
    // value, so 60.0 here and a plain 60 in the next test both match it.
    EXPECT_EQ(stored[0]->Amount3, platform::core::Decimal::Parse("60.0"));
    EXPECT_TRUE(driver.IsShown(ExpenseTexts::AmountText(platform::core::Decimal(60))));

    // A tap on the row opens it to edit, its vehicle chosen.
    driver.Tap("60");
    ASSERT_EQ(app->ModalStack().size(), 1u);
    EXPECT_TRUE(driver.IsShown(AppResources::RecordT11EditTitleText()));
    // The sheet brings back the two values as they were typed, not the product shown in the row.
    EXPECT_EQ(driver.Find<Entry>("FirstValueEntry").Text(), "40");
    EXPECT_EQ(driver.Find<Entry>("SecondValueEntry").Text(), "1.5");
}

TEST_F(MaintenancePagesTest, ALogEntryRowsDeleteActionTakesThatRowAfterTheQuestion) {
    Open(PageMenu::Main, MainMenuViewModel::LogEntriesKind);
    // The products differ, 40 times 1.5 being 60 and 10 times 2 being 20, so each row can be named
    // by its amount.
    for (const auto& [first, second] : {std::pair{"40", "1.5"}, std::pair{"10", "2"}}) {
        driver.Tap("AddToolbarItem");
        driver.EnterText("FirstValueEntry", first);
        driver.EnterText("SecondValueEntry", second);
        driver.Tap("SaveButton");
        Settle();
    }
    // Both rows must be there first. Without this, the later check that 20 is no longer shown
    // could pass although it never appeared.
    ASSERT_TRUE(driver.IsShown("60") && driver.IsShown("20"));
    // Takes the entry added last, so a delete that took the first one added would be noticed.
    driver.ChooseContextAction("20", AppResources::DeleteText());
    Settle();
    ASSERT_TRUE(driver.Alerts().HasPending());
    driver.Press(AppResources::ConfirmButtonText());
    Settle();
    EXPECT_FALSE(driver.IsShown("20"));
    EXPECT_TRUE(driver.IsShown("60"));
    const auto stored = Await(RecordT11Facade().GetAllAsync(false));
    // The store is checked as well as the list: one record is left, and its amount of 60 shows
    // that the right one went.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Amount3, platform::core::Decimal(60));
}

} // namespace
} // namespace kelo
