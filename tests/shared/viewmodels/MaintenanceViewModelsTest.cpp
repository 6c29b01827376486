// The maintenance log, its documents and the log entries, headless over a
// real database and real files: an add stores the entry, its own expense and
// its documents together; an edit keeps the expense's key; a delete takes
// the expense and the files along; two picked files of one name both stay;
// a new entry left unsaved leaves nothing behind; the search shows only the
// last load started; an entry without its expense still shows.

#include "shared/data/access/RepositoryTestSupport.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/core/PlatformFolders.h"
#include "shared/app/AppPaths.h"
#include "shared/data/facades/IDateDisplayService.h"
#include "shared/data/facades/MaintenanceFacade.h"
#include "shared/data/facades/RecordT11Facade.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/data/facades/SupportingDocumentFacade.h"
#include "shared/viewmodels/MaintenanceEditViewModel.h"
#include "shared/viewmodels/MaintenanceListViewModel.h"
#include "shared/viewmodels/RecordT11EditViewModel.h"
#include "shared/viewmodels/RecordT11ListViewModel.h"
#include "shared/viewmodels/RecordT04T13Fixture.h"
#include "shared/viewmodels/SupportingDocumentEditViewModel.h"
#include "shared/viewmodels/SupportingDocumentListViewModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::async::Task;
using platform::core::Decimal;

// The document picker over real files: the save writes root/folder/file.
class DiskDocumentService final : public IDocumentService {
public:
    // A pick hands out a copy of `next` and leaves it set, so a test that wants a different file
    // must set it again before the next import. Unset, the pick yields nullopt.
    Task<std::optional<PickedDocument>> PickDocumentAsync() override { co_return next; }
    Task<bool> SaveDocumentDataAsync(std::vector<std::uint8_t> data, std::string root, std::string folder,
                                     std::string fileName) override {
        // The target folder is made on demand, one per entry. Opening the file for output
        // truncates one of the same name, so two documents only survive side by side when the
        // caller passes two different file names.
        const auto target = std::filesystem::path(root) / folder / fileName;
        std::filesystem::create_directories(target.parent_path());
        // The stream is a temporary: it closes at the end of this statement, so the bytes are on
        // disk before the task completes and a test can read the file straight after.
        std::ofstream(target, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                      static_cast<std::streamsize>(data.size()));
        co_return true;
    }
    Task<bool> SaveDocumentStreamAsync(std::string fileName, std::shared_ptr<std::istream> stream, std::string root,
                                       std::string folder) override {
        const auto target = std::filesystem::path(root) / folder / fileName;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << stream->rdbuf();
        co_return true;
    }
    Task<> OpenDocumentAsync(std::string root, std::string folder, std::string fileName,
                             std::string shownName) override {
        // Root, folder, stored name and shown name go into one string, so a single comparison
        // checks both where the file lies and what the owner sees.
        opened.push_back(root + "/" + folder + "/" + fileName + " as " + shownName);
        co_return;
    }
    // From here on the interface is answered without touching the disk: nothing is replaced,
    // emptied or shown, and the calls that report a result report false.
    Task<> PreviewPictureAsPdfAsync(std::string, std::string) override { co_return; }
    Task<bool> ReplaceFileAsync(std::vector<std::uint8_t>, std::string, std::string, std::string,
                                std::string) override {
        co_return false;
    }
    bool DeleteFolderContents(const std::string&, const std::string&) override { return false; }
    void OpenStoredFile(const std::string&, const std::string&, const std::string&) override {}
    void ShowFileActions(const std::filesystem::path&, const std::string&) override {}
    Task<> PreviewItemAsync(std::string, std::string) override { co_return; }

    std::optional<PickedDocument> next;
    std::vector<std::string> opened;
};

// The real facade whose searches wait, each until the test lets it finish.
class HeldMaintenanceFacade final : public MaintenanceFacade {
public:
    // The read runs before the wait, so a held search already has its rows. The test controls only
    // when they arrive, which is what makes an old result turn up after a newer one.
    Task<RecordList> GetFilteredAsync(const QueryFilter<Maintenance>& filter) override {
        auto reading = MaintenanceFacade::GetFilteredAsync(filter);
        auto records = co_await reading;
        // With `hold` off the rows pass straight through, so the list's first load can finish
        // before a test starts holding back searches.
        if (!hold) co_return records;
        // The waiting coroutine and the vector share the gate, which keeps it alive until the test
        // completes it. Gates are added as reads finish, so the index follows the order of the
        // searches.
        auto gate = std::make_shared<platform::async::TaskCompletionSource<bool>>();
        gates.push_back(gate);
        // The value passed to `SetResult` is dropped; only the completion matters.
        auto waiting = gate->Task();
        (void)co_await waiting;
        co_return records;
    }
    bool hold = false;
    std::vector<std::shared_ptr<platform::async::TaskCompletionSource<bool>>> gates;
};

// Gives each maintenance test an emptied personal folder, registered services, one vehicle and one
// shop. The helpers drive the view models as a user would and then read the database through
// separate contexts, so the checks see what was really stored.
class MaintenanceViewModelsTest : public testsupport::RecordT04T13Test {
protected:
    // The base fixture comes first because the helpers used below build on it. The personal folder
    // is redirected before the storage asks `AppPaths` for its path, so the order of these two
    // steps matters.
    void SetUp() override {
        RecordT04T13Test::SetUp();
        // The process id keeps test programs that run side by side apart. Within one process the
        // tests share the path, hence the removal of leftovers first; a folder that does not exist
        // is no error.
        personal_ = std::filesystem::temp_directory_path() / ("kelo-maint-" + std::to_string(::getpid()));
        std::filesystem::remove_all(personal_);
        platform::core::PlatformFolders::SetPersonal(personal_);
        storage = std::make_shared<repotest::TemporaryFileStorage>(AppPaths::DataFolderPath());
        platform::core::DependencyService::Register<IFileStorageService>(storage);
        platform::core::DependencyService::Register<IDateDisplayService>(std::make_shared<testsupport::PlainDateDisplay>());
        platform::core::DependencyService::Register<IDocumentService>(documents);
        vehicle = StoreVehicle("Camper");
        auto record = std::make_shared<Shop>();
        record->Name = "Rapid Repairs";
        record->Detail1 = "+44 113 496 0000";
        (void)Await(shops.AddAsync(record));
        // The record handed to the add is kept, since its Id is what the tests compare with the
        // stored entry's `ShopId`.
        shop = record;
    }
    // Undoes the set-up in reverse: services first, then the redirected path, then the files, and
    // the base fixture last. A service left registered would reach into the next test.
    void TearDown() override {
        platform::core::DependencyService::Unregister<IDocumentService>();
        platform::core::DependencyService::Unregister<IDateDisplayService>();
        platform::core::DependencyService::Unregister<IFileStorageService>();
        platform::core::PlatformFolders::SetPersonal({});
        std::filesystem::remove_all(personal_);
        RecordT04T13Test::TearDown();
    }

    // Mode 0 opens a form for a new entry, mode 1 one for the row passed as `model`. Each call
    // pushes a page of its own, so the navigation stack grows by one. After the second `Settle`
    // the choices of vehicle and shop are loaded and a test may use them.
    std::shared_ptr<MaintenanceEditViewModel> Editor(std::uint8_t mode, std::shared_ptr<MaintenanceModel> model = {}) {
        auto page = std::make_shared<platform::forms::ContentPage>();
        (void)Navigation().PushAsync(page);
        Settle();
        auto editor = std::make_shared<MaintenanceEditViewModel>(
            page->Navigation(), std::make_shared<MaintenanceFacade>(), std::make_shared<VehicleFacade>(),
            std::make_shared<ShopFacade>(), std::make_shared<SupportingDocumentFacade>(), mode, std::move(model));
        (void)editor->InitializeAsync();
        Settle();
        return editor;
    }
    // The list works on the editor's `MaintenanceKey`, which exists before the entry is saved.
    // That is how documents can be imported into a form that has not been stored yet.
    std::shared_ptr<SupportingDocumentListViewModel> DocumentsOf(std::shared_ptr<MaintenanceEditViewModel> editor) {
        auto list = std::make_shared<SupportingDocumentListViewModel>(
            editor, std::make_shared<SupportingDocumentFacade>(), Navigation());
        (void)list->LoadDocumentsAsync();
        Settle();
        return list;
    }
    void PickDocument(const std::string& fileName, const std::string& content) {
        // Where an upload lies until it is stored.
        const auto picked = personal_ / ("picked-" + fileName);
        // The same name gives the same picked path, so a second pick rewrites the first one's
        // file. Import each pick before making the next.
        std::ofstream(picked, std::ios::binary) << content;
        documents->next = PickedDocument{picked, fileName, fileName, "pdf", false, picked};
    }
    // Without an argument the list reads through the plain facade; the search test passes one that
    // can hold its results back.
    std::shared_ptr<MaintenanceListViewModel> LoadedList(std::shared_ptr<IMaintenanceFacade> facade = {}) {
        if (!facade) facade = std::make_shared<MaintenanceFacade>();
        auto list = std::make_shared<MaintenanceListViewModel>(facade, std::make_shared<VehicleFacade>(), Navigation());
        list->SetIsBusy(true);
        (void)list->InitializeAsync();
        Settle();
        return list;
    }
    // A stored entry through the form, as the owner adds one.
    void AddEntry(const std::string& name, const std::string& cost, DateTime date = DateTime(2024, 5, 2)) {
        // Vehicle and shop are not set here: the entry gets the ones the form selects by itself.
        // Name, date and cost are the only inputs, and the callers check the outcome through the
        // rows they load afterwards.
        auto editor = Editor(0);
        editor->Model()->SetName(name);
        editor->Model()->SetDate1(date);
        editor->SetCostText(cost);
        editor->SaveCommand()->Execute({});
        Settle();
    }
    std::vector<std::shared_ptr<Expense>> StoredExpenses() {
        // A new context without tracking reads the rows from the database, not objects that an
        // earlier context still holds in memory.
        return NewContext()->Set<Expense>().Query().AsNoTracking().ToList();
    }
    std::vector<std::shared_ptr<SupportingDocument>> StoredDocuments() {
        return NewContext()->Set<SupportingDocument>().Query().AsNoTracking().ToList();
    }
    // An entry's documents lie in one folder named after its key, so the folder can be checked,
    // and removed, as a whole.
    std::filesystem::path DocumentFolder(const Guid& key) const { return AppPaths::DocumentRootFolder() / key.ToString(); }
    std::vector<std::string> RowNames(const MaintenanceListViewModel& list) {
        std::vector<std::string> names;
        // The cast is there only because `Records()` is called on a non-const list; the rows are
        // not changed. A row without a name would break the dereference, so use this for named
        // entries.
        for (const auto& row : const_cast<MaintenanceListViewModel&>(list).Records()) names.push_back(*row->Name());
        return names;
    }

    std::filesystem::path personal_;
    std::shared_ptr<repotest::TemporaryFileStorage> storage;
    // Created with the fixture and registered in `SetUp`, so the tests steer the same object that
    // the view models use: they set `next` and read `opened`.
    std::shared_ptr<DiskDocumentService> documents = std::make_shared<DiskDocumentService>();
    ShopFacade shops;
    MaintenanceFacade maintenance;
    std::shared_ptr<Vehicle> vehicle;
    std::shared_ptr<Shop> shop;
};

// The documents are stored first, in a folder named after a key the editor already holds. The save
// then uses that key as the entry's Id, so the folder stays right without moving a file.
TEST_F(MaintenanceViewModelsTest, ANewEntryStoresItsOwnExpenseAndLinksItsDocumentsOfOneNameWithoutOverwriting) {
    auto editor = Editor(0);
    EXPECT_EQ(editor->Title(), AppResources::MaintenanceAddTitleText());
    ASSERT_TRUE(editor->SelectedVehicle() && editor->SelectedShop());
    auto list = DocumentsOf(editor);
    EXPECT_FALSE(list->HasAnyDocument());
    EXPECT_EQ(list->Message(), AppResources::EmptyListText());

    // Two picked files with the same name: two rows, two files, both kept.
    PickDocument("invoice.pdf", "%PDF-1.4 first");
    (void)list->ImportDocumentAsync();
    Settle();
    PickDocument("invoice.pdf", "%PDF-1.4 second");
    (void)list->ImportDocumentAsync();
    Settle();
    ASSERT_EQ(list->Documents().Count(), 2u);
    // Gathers the bytes behind each row and compares them as a set, because the order of the rows
    // is not under test. Had the second import overwritten the first, both rows would read the
    // same text and the set would hold one element instead of two.
    std::vector<std::string> contents;
    for (const auto& row : list->Documents()) {
        EXPECT_EQ(row->Name(), "invoice.pdf");
        // `Detail6` is the name on disk, distinct for each row, while `Name` keeps the picked name
        // for both.
        std::ifstream in(DocumentFolder(editor->MaintenanceKey()) / *row->Detail6(), std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_NE(list->Documents()[0]->Detail6(), list->Documents()[1]->Detail6());
    EXPECT_FALSE(std::filesystem::exists(personal_ / "picked-invoice.pdf")) << "the upload goes once stored";
    EXPECT_EQ(std::set<std::string>(contents.begin(), contents.end()),
              (std::set<std::string>{"%PDF-1.4 first", "%PDF-1.4 second"}));
    EXPECT_EQ(editor->DocumentKeys().size(), 2u);
    EXPECT_TRUE(editor->HasDocuments());

    editor->Model()->SetName(std::string("  Brake pads "));
    editor->SetNotesText(std::string("  front axle  "));
    // The comma is read as a thousands separator, so the stored amount is 1234.50. The blanks
    // around name and notes are cut off by the save.
    editor->SetCostText("1,234.50");
    editor->SaveCommand()->Execute({});
    Settle();

    const auto entries = Await(maintenance.GetAllAsync(false));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->Id, editor->MaintenanceKey());
    EXPECT_EQ(entries[0]->Name, "Brake pads");
    EXPECT_EQ(entries[0]->Description, "front axle");
    EXPECT_EQ(entries[0]->ShopId, shop->Id);
    // Entry and expense are tied by the entry's `ExpenseId`. Exactly one row shows that the save
    // wrote the expense once, not once per document.
    const auto expenses = StoredExpenses();
    ASSERT_EQ(expenses.size(), 1u);
    EXPECT_EQ(expenses[0]->Id, entries[0]->ExpenseId);
    EXPECT_EQ(expenses[0]->Kind, 8);
    EXPECT_EQ(expenses[0]->Amount, Decimal::Parse("1234.50"));
    EXPECT_TRUE(expenses[0]->Flag1);
    EXPECT_EQ(expenses[0]->VehicleId, vehicle->Id);
    // This loop would also pass with no documents at all; the count of two at the end of the test
    // rules that out.
    for (const auto& document : StoredDocuments()) EXPECT_EQ(document->MaintenanceId, entries[0]->Id);
    // Stored now: leaving the page removes nothing.
    (void)editor->DiscardUnsavedDocumentsAsync();
    Settle();
    EXPECT_EQ(StoredDocuments().size(), 2u);
}

// The counterpart of the saved case above: the same discard call, made before any save, must
// remove the database row and the whole folder.
TEST_F(MaintenanceViewModelsTest, ANewEntryLeftUnsavedTakesItsDocumentsAlong) {
    auto editor = Editor(0);
    auto list = DocumentsOf(editor);
    PickDocument("receipt.pdf", "%PDF-1.4");
    (void)list->ImportDocumentAsync();
    Settle();
    ASSERT_EQ(StoredDocuments().size(), 1u);
    // Proves that the folder was there, so its absence further down is the work of the discard.
    ASSERT_TRUE(std::filesystem::exists(DocumentFolder(editor->MaintenanceKey())));

    (void)editor->DiscardUnsavedDocumentsAsync();
    Settle();
    EXPECT_TRUE(StoredDocuments().empty());
    EXPECT_FALSE(std::filesystem::exists(DocumentFolder(editor->MaintenanceKey())));
}

// Sets up one document of a stored entry and one of an entry that never got saved, then sweeps
// twice with different time limits. A document goes only when its entry is not stored and its
// change stamp lies before the limit.
TEST_F(MaintenanceViewModelsTest, AtStartUpTheDocumentsOfAnEntryLeftOpenInAnEarlierRunGoWithTheirFolder) {
    AddEntry("Stored", "10");
    // The list is a temporary that ends with this statement. The row is a shared pointer copied
    // into the editor, so it lives on.
    auto stored = Editor(1, LoadedList()->Records()[0]);
    auto storedList = DocumentsOf(stored);
    PickDocument("kept.pdf", "%PDF-1.4 kept");
    (void)storedList->ImportDocumentAsync();
    Settle();
    // The program stops while a new entry with a document is open.
    auto open = Editor(0);
    auto openList = DocumentsOf(open);
    PickDocument("left.pdf", "%PDF-1.4 left");
    (void)openList->ImportDocumentAsync();
    Settle();
    ASSERT_EQ(StoredDocuments().size(), 2u);
    // Either document's stamp will do: both were written moments apart, and the limits below lie a
    // minute to each side.
    const auto stamp = StoredDocuments()[0]->ChangeStamp;

    // A run that started before the document was added leaves it alone.
    const auto sweep = [](DateTime before) {
        // The task is kept to look at its outcome after `Settle`. A faulted task counts as
        // completed too, so both conditions are needed to know that the sweep ran through.
        auto sweeping = DiscardDocumentsOfUnsavedEntriesAsync(std::make_shared<SupportingDocumentFacade>(), before);
        Settle();
        EXPECT_TRUE(sweeping.IsCompleted() && !sweeping.IsFaulted());
    };
    // With the limit 60 seconds before the stamp neither document is old enough and both stay.
    // With the limit 60 seconds after it both are, and only the one without a stored entry goes.
    sweep(stamp.AddSeconds(-60));
    EXPECT_EQ(StoredDocuments().size(), 2u);
    sweep(stamp.AddSeconds(60));
    const auto left = StoredDocuments();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->MaintenanceId, stored->MaintenanceKey());
    // The unsaved entry's folder goes with its row, while the stored entry keeps its folder.
    EXPECT_FALSE(std::filesystem::exists(DocumentFolder(open->MaintenanceKey())));
    EXPECT_TRUE(std::filesystem::exists(DocumentFolder(stored->MaintenanceKey())));
}

// Imports through the photo picker service instead of the document picker: first a file that
// exists, then one that does not. The failed import must tell the owner and add no row.
TEST_F(MaintenanceViewModelsTest, AnImportedFileIsStoredWithItsExtensionWithoutTheDotAndAnUnreadableOneIsTold) {
    auto editor = Editor(0);
    auto list = DocumentsOf(editor);
    const auto picked = personal_ / "manual.pdf";
    std::ofstream(picked, std::ios::binary) << "%PDF-1.4 manual";
    services.photoPicker->file = SuppliedFile{picked, "manual.pdf", picked};
    (void)list->ImportFileAsync();
    Settle();
    ASSERT_FALSE(driver.Alerts().HasPending()) << driver.Alerts().DescribePending();
    ASSERT_EQ(list->Documents().Count(), 1u);
    // A reference into the list's collection, used up before the next import can change that
    // collection.
    const auto& row = list->Documents()[0];
    EXPECT_EQ(row->Name(), "manual.pdf");
    EXPECT_EQ(StoredDocuments()[0]->Detail7, "pdf") << "the same form as the other imports";
    EXPECT_TRUE(std::filesystem::exists(DocumentFolder(editor->MaintenanceKey()) / *row->Detail6()));
    EXPECT_FALSE(std::filesystem::exists(picked)) << "the temporary copy goes";

    // No file was ever written at this path, so reading it fails. There is no temporary copy to
    // remove either, hence the nullopt.
    services.photoPicker->file = SuppliedFile{personal_ / "gone.pdf", "gone.pdf", std::nullopt};
    (void)list->ImportFileAsync();
    Settle();
    ASSERT_TRUE(driver.Alerts().HasPending());
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::MediaFileReadFailedText()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    EXPECT_EQ(StoredDocuments().size(), 1u);
}

// The message appears as soon as the text is set, before any save. The save then repeats it in an
// alert and stops before either the entry or its expense is written.
TEST_F(MaintenanceViewModelsTest, CostTextThatIsNoAmountIsRefusedAndNothingIsStored) {
    auto editor = Editor(0);
    editor->Model()->SetName(std::string("Oil"));
    editor->SetCostText("12 apples");
    EXPECT_FALSE(editor->CostMessage().empty());
    editor->SaveCommand()->Execute({});
    Settle();
    EXPECT_TRUE(driver.Alerts().HasPending());
    EXPECT_NE(driver.Alerts().DescribePending().find(editor->CostMessage()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    EXPECT_TRUE(Await(maintenance.GetAllAsync(false)).empty());
    EXPECT_TRUE(StoredExpenses().empty());
}

// The expense is read before and after the edit, so the test can tell an update in place from a
// delete followed by a new row: the count, the Id and the description must stay, and only the
// amount moves from 200 to 245.5.
TEST_F(MaintenanceViewModelsTest, AnEditKeepsTheExpensesKeyAndTextAndTheChoicesStayFixed) {
    AddEntry("Service", "200");
    const auto before = StoredExpenses();
    ASSERT_EQ(before.size(), 1u);
    auto list = LoadedList();
    ASSERT_EQ(list->Records().Count(), 1u);
    EXPECT_EQ(list->TotalText(), ExpenseTexts::AmountText(Decimal(200)));

    auto editor = Editor(1, list->Records()[0]);
    EXPECT_EQ(editor->SelectedVehicle()->Id(), vehicle->Id);
    EXPECT_EQ(editor->SelectedShop()->Id(), shop->Id);
    // Inside this loop `shop` is the bool, hiding the fixture's stored shop. Both selections are
    // asked for in turn, and each alert is pressed away before the next one can open.
    for (const bool shop : {true, false}) {
        (void)(shop ? editor->ShowShopSelectionAsync() : editor->ShowVehicleSelectionAsync());
        Settle();
        ASSERT_TRUE(driver.Alerts().HasPending());
        const auto alert = driver.Alerts().DescribePending();
        EXPECT_NE(alert.find(AppResources::NoticeTitleText()), std::string::npos) << alert;
        EXPECT_NE(alert.find(shop ? AppResources::MaintenanceShopLockedText() : AppResources::VehicleLockedText()),
                  std::string::npos)
            << alert;
        driver.Press(AppResources::OkButtonText());
        Settle();
    }

    editor->SetCostText("245.5");
    editor->SaveCommand()->Execute({});
    Settle();
    // Still one row: the save reuses the expense key that the entry carries.
    const auto after = StoredExpenses();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]->Id, before[0]->Id);
    EXPECT_EQ(after[0]->Amount, Decimal::Parse("245.5"));
    EXPECT_EQ(after[0]->Description, before[0]->Description);
    (void)list->LoadRecordsAsync();
    // The list's total came from its earlier load, so it is loaded again before the new sum is
    // compared.
    Settle();
    EXPECT_EQ(list->TotalText(), ExpenseTexts::AmountText(Decimal::Parse("245.5")));
}

// An entry with an expense, a document row and a file on disk is deleted through the list, and all
// four must be gone afterwards, the folder included.
TEST_F(MaintenanceViewModelsTest, ADeleteAsksFirstThenTakesTheExpenseAndTheDocumentFiles) {
    AddEntry("Tyres", "400");
    auto list = LoadedList();
    ASSERT_EQ(list->Records().Count(), 1u);
    auto editor = Editor(1, list->Records()[0]);
    // Hides the fixture's picker service of the same name. `PickDocument` still sets the service,
    // since it is a method of the fixture.
    auto documents = DocumentsOf(editor);
    PickDocument("photo.pdf", "%PDF-1.4");
    (void)documents->ImportDocumentAsync();
    Settle();
    ASSERT_EQ(StoredDocuments().size(), 1u);
    EXPECT_EQ(StoredDocuments()[0]->MaintenanceId, editor->MaintenanceKey());
    const auto folder = DocumentFolder(editor->MaintenanceKey());
    ASSERT_TRUE(std::filesystem::exists(folder));

    // The first pass cancels, the second confirms. The second finds a row at index 0 only because
    // cancelling left it there.
    for (const bool confirm : {false, true}) {
        (void)list->DeleteRecordAsync(list->Records()[0]);
        Settle();
        // Holds when the question was found in the alert: a found position makes the comparison
        // false, as expected.
        ASSERT_EQ(driver.Alerts().DescribePending().find(AppResources::MaintenanceDeleteQuestion()) == std::string::npos,
                  false);
        driver.Press(confirm ? AppResources::ConfirmButtonText() : AppResources::CancelButtonText());
        Settle();
        EXPECT_EQ(list->Records().Count(), confirm ? 0u : 1u);
    }
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_TRUE(Await(maintenance.GetAllAsync(false)).empty());
    EXPECT_TRUE(StoredExpenses().empty());
    EXPECT_TRUE(StoredDocuments().empty());
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// The entries lie in 2023 and 2024 and the first load shows 2024 alone. Finding "Brake pads"
// therefore needs the search to leave the selected year, and keeping it needs the late result for
// "oil" to be dropped.
TEST_F(MaintenanceViewModelsTest, ASearchShowsWhatTheLastKeystrokeFindsOverAllYears) {
    AddEntry("Brake pads", "100", DateTime(2023, 3, 1));
    AddEntry("Oil change", "50", DateTime(2024, 3, 1));
    auto facade = std::make_shared<HeldMaintenanceFacade>();
    auto list = LoadedList(facade);
    EXPECT_EQ(RowNames(*list), std::vector<std::string>{"Oil change"});

    // Set after the first load, which would otherwise wait at a gate that nobody opens.
    facade->hold = true;
    (void)list->SearchAsync(std::string("oil"));
    (void)list->SearchAsync(std::string("brake"));
    Settle();
    // Both searches have read their rows and now wait: gate 0 belongs to "oil", gate 1 to "brake".
    ASSERT_EQ(facade->gates.size(), 2u);
    // The later search finishes first; the earlier one must not replace its rows.
    facade->gates[1]->SetResult(true);
    Settle();
    // The older search ends last with "Oil change" in hand. It is released as well, so that no
    // search is left waiting at the end of the test.
    facade->gates[0]->SetResult(true);
    Settle();
    EXPECT_EQ(RowNames(*list), std::vector<std::string>{"Brake pads"});
    // The selected index is looked up in the options, so this checks the choice the owner sees,
    // not just the rows.
    EXPECT_EQ(list->YearOptions()[static_cast<std::size_t>(list->SelectedYearIndex())]->Value,
              MaintenanceListViewModel::AllYears);
    // The busy mark must be off although the dropped search was the last to finish.
    EXPECT_FALSE(list->IsBusy());
}

// Removes one expense behind the facade's back to get an entry that points to nothing. The list
// must still show it, at zero, and a later save must repair it.
TEST_F(MaintenanceViewModelsTest, AnEntryWhoseExpenseIsMissingShowsACostOfZeroBesideTheOthers) {
    AddEntry("Battery", "120");
    AddEntry("Wipers", "30");
    {
        auto context = NewContext();
        context->Database().ExecuteSqlRaw("PRAGMA foreign_keys = OFF");
        const auto entries = Await(maintenance.GetAllAsync(false));
        for (const auto& entry : entries)
            if (entry->Name == "Battery")
                context->Database().ExecuteSqlRaw("DELETE FROM \"Expense\" WHERE \"Id\" = '" +
                                                  entry->ExpenseId.ToString() + "'");
    }
    auto list = LoadedList();
    ASSERT_EQ(list->Records().Count(), 2u);
    for (const auto& row : list->Records())
        EXPECT_EQ(row->Cost(), *row->Name() == "Battery" ? Decimal() : Decimal(30));
    // The missing expense adds zero: 0 + 30 = 30.
    EXPECT_EQ(list->TotalText(), ExpenseTexts::AmountText(Decimal(30)));
    EXPECT_EQ(list->Message(), std::nullopt);

    // Its next save writes the expense again.
    for (const auto& row : list->Records())
        if (*row->Name() == "Battery") {
            // The row still carries its old cost of zero; the form writes 80 and creates the
            // expense anew. That brings the stored expenses from one back to two and the total to
            // 80 + 30 = 110.
            auto editor = Editor(1, row);
            editor->SetCostText("80");
            editor->SaveCommand()->Execute({});
            Settle();
        }
    EXPECT_EQ(StoredExpenses().size(), 2u);
    (void)list->LoadRecordsAsync();
    Settle();
    EXPECT_EQ(list->TotalText(), ExpenseTexts::AmountText(Decimal(110)));
}

// Renaming touches only the name shown to the owner. The file keeps its stored name and folder,
// and the shown name is put together when the document is opened.
TEST_F(MaintenanceViewModelsTest, ARenamedDocumentIsStoredAndOpensFromItsFolder) {
    auto editor = Editor(0);
    auto list = DocumentsOf(editor);
    PickDocument("scan.pdf", "%PDF-1.4");
    (void)list->ImportDocumentAsync();
    Settle();
    ASSERT_EQ(list->Documents().Count(), 1u);
    auto row = list->Documents()[0];
    auto sheet = ShowSheet();
    // The form edits the very row object that the list holds, so the list opens the document under
    // its new name without loading again.
    SupportingDocumentEditViewModel form(std::make_shared<SupportingDocumentFacade>(), row, sheet->Navigation());
    row->SetName(std::string("Invoice May"));
    form.SaveCommand()->Execute({});
    Settle();
    EXPECT_EQ(StoredDocuments()[0]->Name, "Invoice May");

    (void)list->ShowDocumentAsync(row);
    Settle();
    // Shown and downloaded under its own name, with the stored file's extension.
    EXPECT_EQ(documents->opened, std::vector<std::string>{AppPaths::GetDocumentsRoot().string() + "/" +
                                                          editor->MaintenanceKey().ToString() + "/" + *row->Detail6() +
                                                          " as Invoice May.pdf"});
    // Each case has "stored.pdf" as its stored name. "Invoice.PDF" already ends in that extension,
    // whatever the case, and stays. The slash in "../bill" becomes an underscore, so the name
    // cannot point to another folder. An empty name falls back to the stored one, and "notes.txt"
    // gets ".pdf" appended because its extension differs.
    const struct {
        const char* name;
        const char* shown;
    } names[] = {{"Invoice.PDF", "Invoice.PDF"}, {"../bill", ".._bill.pdf"}, {"", "stored.pdf"}, {"notes.txt", "notes.txt.pdf"}};
    for (const auto& c : names) {
        SupportingDocumentModel document;
        document.SetName(std::string(c.name));
        document.SetDetail6(std::string("stored.pdf"));
        EXPECT_EQ(SupportingDocumentListViewModel::ShownFileName(document), c.shown) << c.name;
    }
    // A stored name without an extension takes the row's, stored with its dot or without.
    for (const char* extension : {"pdf", ".pdf"}) {
        SupportingDocumentModel document;
        document.SetName(std::string("Invoice"));
        document.SetDetail6(std::string("stored"));
        document.SetDetail7(std::string(extension));
        EXPECT_EQ(SupportingDocumentListViewModel::ShownFileName(document), "Invoice.pdf") << extension;
    }
}

// The form is opened first and the entry deleted afterwards through the facade, so neither the
// list nor the form knows about it until the save fails.
TEST_F(MaintenanceViewModelsTest, AnEditOfAnEntryDeletedMeanwhileIsToldAndTheFormStays) {
    AddEntry("Clutch", "900");
    auto list = LoadedList();
    ASSERT_EQ(list->Records().Count(), 1u);
    auto editor = Editor(1, list->Records()[0]);
    // Measured after `Editor` pushed its page. An equal size at the end means that the failed save
    // did not close the form and the typed text is not lost.
    const auto shown = Navigation().NavigationStack().size();
    (void)Await(maintenance.DeleteByIdAsync(list->Records()[0]->Id(), list->Records()[0]->ExpenseId()));
    editor->SetCostText("950");
    editor->SaveCommand()->Execute({});
    Settle();
    ASSERT_TRUE(driver.Alerts().HasPending()) << "the owner is told";
    driver.Press(AppResources::OkButtonText());
    Settle();
    EXPECT_EQ(Navigation().NavigationStack().size(), shown) << "the form stays";
}

// Tests both sides of the limit: a due date equal to today counts as due, one day later does not.
TEST_F(MaintenanceViewModelsTest, ANextServiceDueTodayIsMarkedAndOneDueTomorrowIsNot) {
    const auto today = platform::core::Clock::Today();
    // Both pairs have the same type because the texts decay to pointers, which the braced list
    // needs. The entries share one `Date1`, so they fall in the same year and show up in the list
    // together.
    for (const auto& [name, due] : {std::pair{"Today", today}, std::pair{"Tomorrow", today.AddDays(1)}}) {
        auto editor = Editor(0);
        editor->Model()->SetName(std::string(name));
        editor->Model()->SetDate1(today.AddDays(-30));
        editor->Model()->SetFlag1(true);
        editor->Model()->SetDate2(due);
        editor->SetCostText("10");
        editor->SaveCommand()->Execute({});
        Settle();
        // A refused save would otherwise surface only later, as a missing row; the alert's text
        // tells why.
        ASSERT_FALSE(driver.Alerts().HasPending()) << driver.Alerts().DescribePending();
    }
    auto list = LoadedList();
    ASSERT_EQ(list->Records().Count(), 2u);
    for (const auto& row : list->Records()) EXPECT_EQ(row->ExtraFlag1(), *row->Name() == "Today") << *row->Name();
}

// The total must follow the delete by itself: 25 + 15 = 40 before, 15 after, with no reload by the
// test.
TEST_F(MaintenanceViewModelsTest, DeletingOneOfTwoEntriesLeavesTheOthersCostAsTheTotal) {
    AddEntry("Filter", "25");
    AddEntry("Lamp", "15");
    auto list = LoadedList();
    ASSERT_EQ(list->Records().Count(), 2u);
    EXPECT_EQ(list->TotalText(), ExpenseTexts::AmountText(Decimal(40)));
    for (const auto& row : list->Records())
        if (*row->Name() == "Filter") {
            (void)list->DeleteRecordAsync(row);
            // The delete has only been started and waits for its question. Leaving the loop here
            // matters, because the row is taken out of this collection once the delete is
            // confirmed.
            break;
        }
    Settle();
    driver.Press(AppResources::ConfirmButtonText());
    Settle();
    ASSERT_EQ(list->Records().Count(), 1u);
    EXPECT_EQ(list->TotalText(), ExpenseTexts::AmountText(Decimal(15)));
}

// Goes from two documents to none, one confirmed removal at a time, to show that the entry's mark
// follows the number of documents and not the mere fact of a removal.
TEST_F(MaintenanceViewModelsTest, RemovingADocumentAsksFirstThenTakesItsFileAndTheLastClearsTheEntrysMark) {
    auto editor = Editor(0);
    auto list = DocumentsOf(editor);
    PickDocument("a.pdf", "%PDF-1.4 a");
    (void)list->ImportDocumentAsync();
    Settle();
    PickDocument("b.pdf", "%PDF-1.4 b");
    (void)list->ImportDocumentAsync();
    Settle();
    ASSERT_EQ(list->Documents().Count(), 2u);
    ASSERT_TRUE(editor->HasDocuments());
    // Builds the path from the row, not from the list, so it still works for a row that has just
    // been removed.
    const auto fileOf = [&](const SupportingDocumentListViewModel::ModelPtr& row) {
        return DocumentFolder(editor->MaintenanceKey()) / *row->Detail6();
    };

    // Declined: nothing goes.
    auto first = list->Documents()[0];
    (void)list->RemoveDocumentAsync(first);
    Settle();
    ASSERT_NE(driver.Alerts().DescribePending().find(AppResources::DocumentDeleteQuestion()), std::string::npos);
    driver.Press(AppResources::CancelButtonText());
    Settle();
    EXPECT_EQ(list->Documents().Count(), 2u);
    EXPECT_TRUE(std::filesystem::exists(fileOf(first)));

    // `left` is the count expected after the pass: two documents become one, then none. `row` is a
    // shared pointer of its own, so the removed row can still be asked for its file name.
    for (std::size_t left : {1u, 0u}) {
        auto row = list->Documents()[0];
        (void)list->RemoveDocumentAsync(row);
        Settle();
        driver.Press(AppResources::ConfirmButtonText());
        Settle();
        EXPECT_EQ(list->Documents().Count(), left);
        EXPECT_FALSE(std::filesystem::exists(fileOf(row))) << "the file goes with its row";
        // True after the first pass, since one document remains, and false after the second. The
        // editor's property and the model's flag must agree.
        EXPECT_EQ(editor->HasDocuments(), left > 0);
        EXPECT_EQ(editor->Model()->ExtraFlag2(), left > 0);
    }
    EXPECT_FALSE(list->HasAnyDocument());
    EXPECT_EQ(list->Message(), AppResources::EmptyListText());
    EXPECT_TRUE(StoredDocuments().empty());
}

// Needs neither files nor a shop, so it relies on the base fixture alone. The tests store their
// own vehicles, because how many there are and in which order matters to them.
class RecordT11ViewModelsTest : public testsupport::RecordT04T13Test {
protected:
    // Opens the form on a sheet and loads the vehicles; once `Settle` returns, one is selected and
    // the form can be saved.
    std::unique_ptr<RecordT11EditViewModel> Editor(std::uint8_t mode, std::shared_ptr<RecordT11Model> model = {}) {
        auto sheet = ShowSheet();
        auto editor = std::make_unique<RecordT11EditViewModel>(sheet->Navigation(), std::make_shared<VehicleFacade>(),
                                                               std::make_shared<RecordT11Facade>(), mode,
                                                               std::move(model));
        (void)editor->LoadVehiclesAsync();
        Settle();
        return editor;
    }
    // Texts go in as typed, so they are read in the current culture: "42,375" needs de-DE to mean
    // a fraction. The assertion at the end leaves only this helper, not the calling test, but
    // still marks that test as failed.
    void Add(const std::string& first, const std::string& second, bool counted, DateTime date) {
        auto editor = Editor(0);
        editor->SetFirstValueText(first);
        editor->SetSecondValueText(second);
        editor->Model()->SetFlag1(counted);
        editor->Model()->SetDate(date);
        editor->SaveCommand()->Execute({});
        Settle();
        ASSERT_FALSE(driver.Alerts().HasPending()) << driver.Alerts().DescribePending();
    }
    RecordT11Facade entries;
};

// One counted entry in 2024 and one uncounted in 2023. The products are 42.37 × 1.79 = 75.8423 and
// 10 × 2.5 = 25, compared without rounding.
TEST_F(RecordT11ViewModelsTest, TheResultIsTheExactProductAndOnlyCountedEntriesMakeTheTotal) {
    StoreVehicle("Van");
    Add("42.37", "1.79", true, DateTime(2024, 6, 1));
    Add("10", "2.5", false, DateTime(2023, 6, 1));
    auto stored = Await(entries.GetAllAsync(false));
    ASSERT_EQ(stored.size(), 2u);
    // The order of the stored entries is not assumed; the first factor tells them apart.
    for (const auto& entry : stored)
        EXPECT_EQ(entry->Amount3, entry->Amount1 == Decimal(10) ? Decimal::Parse("25.0") : Decimal::Parse("75.8423"));

    auto list = std::make_shared<RecordT11ListViewModel>(std::make_shared<VehicleFacade>(),
                                                         std::make_shared<RecordT11Facade>(), Navigation());
    (void)list->InitializeAsync();
    Settle();
    EXPECT_TRUE(list->VehiclesReady());
    // Three choices for two years of entries. The first load shows one entry, and index 2 shows
    // the entries of both years.
    ASSERT_EQ(list->YearOptions().Count(), 3u);
    ASSERT_EQ(list->Records().Count(), 1u);
    list->SetSelectedYearIndex(2);
    (void)list->LoadRecordsAsync();
    Settle();
    EXPECT_EQ(list->Records().Count(), 2u);
    // Both rows are visible, but the uncounted 25 stays out of the sum, which would otherwise be
    // 100.8423.
    EXPECT_EQ(list->TotalText(), ExpenseTexts::AmountText(Decimal::Parse("75.8423")));

    (void)list->DeleteRecordAsync(list->Records()[0]);
    Settle();
    driver.Press(AppResources::ConfirmButtonText());
    Settle();
    EXPECT_EQ(list->Records().Count(), 1u);
    EXPECT_EQ(Await(entries.GetAllAsync(false)).size(), 1u);
}

// In de-DE the comma marks the decimals and the dot groups thousands, so the same digits can mean
// two numbers. The test covers the refusal, the stored values, the shown row and the text that
// comes back for editing.
TEST_F(RecordT11ViewModelsTest, QuantitiesKeepEveryDecimalTypedInTheCultureAndTheRowShowsTheExactProduct) {
    const auto previous = platform::core::CultureInfo::CurrentCulture();
    platform::core::CultureInfo::SetCurrentCulture(platform::core::CultureInfo::GetCultureInfo("de-DE"));
    StoreVehicle("Van");
    {
        // The keypad's "." in "1.789" reads as 1789 or 1,789: refused, never thousands.
        auto editor = Editor(0);
        editor->SetFirstValueText("42,375");
        editor->SetSecondValueText("1.789");
        editor->SaveCommand()->Execute({});
        Settle();
        // The message has to name both readings, so that the owner can tell which one to type.
        EXPECT_NE(editor->SecondValueMessage().find("1,789"), std::string::npos) << editor->SecondValueMessage();
        EXPECT_NE(editor->SecondValueMessage().find("1.789"), std::string::npos) << editor->SecondValueMessage();
        ASSERT_TRUE(driver.Alerts().HasPending());
        driver.Press(AppResources::OkButtonText());
        EXPECT_TRUE(Await(entries.GetAllAsync(false)).empty());
    }
    Add("42,375", "1,789", true, DateTime(2024, 6, 1));
    const auto stored = Await(entries.GetAllAsync(false));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Amount1, Decimal::Parse("42.375"));
    EXPECT_EQ(stored[0]->Amount2, Decimal::Parse("1.789"));
    // 42.375 × 1.789 = 75.808875: three decimals times three give six, and all six are kept.
    EXPECT_EQ(stored[0]->Amount3, Decimal::Parse("75.808875"));

    auto list = std::make_shared<RecordT11ListViewModel>(std::make_shared<VehicleFacade>(),
                                                         std::make_shared<RecordT11Facade>(), Navigation());
    (void)list->InitializeAsync();
    Settle();
    ASSERT_EQ(list->Records().Count(), 1u);
    const auto& row = list->Records()[0];
    // The row shows the full product with a decimal comma, and its second text names both factors
    // as they were typed.
    EXPECT_EQ(row->ExtraText1(), "75,808875");
    EXPECT_NE(row->ExtraText2().value_or("").find("42,375"), std::string::npos) << *row->ExtraText2();
    EXPECT_NE(row->ExtraText2().value_or("").find("1,789"), std::string::npos) << *row->ExtraText2();
    EXPECT_EQ(list->TotalText(), ExpenseTexts::AmountText(Decimal::Parse("75.808875")));

    auto editor = Editor(1, row);
    // The stored numbers come back in the form the culture accepts, so saving again without a
    // change would not be refused or alter them.
    EXPECT_EQ(editor->FirstValueText(), "42,375");
    EXPECT_EQ(editor->SecondValueText(), "1,789");
    // Puts the culture back for the tests that run after this one.
    platform::core::CultureInfo::SetCurrentCulture(previous);
}

// Loading the vehicles sets a selection, and it happens more than once in a form's life. A new
// form starts with the first vehicle, a later load must keep the owner's choice, and an edit must
// begin with the entry's own vehicle.
TEST_F(RecordT11ViewModelsTest, TheVehicleIsTheEntrysOwnWhenEditingAndTheOwnersChoiceWhenTheSheetShowsAgain) {
    StoreVehicle("Van");
    const auto truck = StoreVehicle("Truck");
    auto added = Editor(0);
    ASSERT_EQ(added->Vehicles().Count(), 2u);
    EXPECT_EQ(added->SelectedVehicle()->Name(), "Van");
    // Picks the second vehicle, which differs from the one selected by default; otherwise a load
    // that resets the choice would go unnoticed.
    added->SetSelectedVehicle(added->Vehicles()[1]);
    // Shown again once its info sheet closes: the vehicles load again.
    (void)added->LoadVehiclesAsync();
    Settle();
    ASSERT_TRUE(added->SelectedVehicle());
    // Compared by Id, since loading again may fill the list with new objects for the same
    // vehicles.
    EXPECT_EQ(added->SelectedVehicle()->Id(), truck->Id);

    // Built by hand and never stored: choosing the vehicle needs only the model's `VehicleId`.
    auto model = std::make_shared<RecordT11Model>();
    model->SetId(platform::core::Guid::NewGuid());
    model->SetVehicleId(truck->Id);
    auto edited = Editor(1, model);
    ASSERT_TRUE(edited->SelectedVehicle());
    EXPECT_EQ(edited->SelectedVehicle()->Id(), truck->Id);
}

// Each case breaks one rule and keeps the others: zero with a past date, then 3 with tomorrow's
// date. The refusal can thus only come from the rule being tested.
TEST_F(RecordT11ViewModelsTest, AZeroQuantityOrADateAfterTodayIsRefused) {
    StoreVehicle("Van");
    struct Case {
        const char* first;
        DateTime date;
    };
    for (const auto& c : {Case{"0", DateTime(2024, 1, 1)}, Case{"3", platform::core::Clock::Today().AddDays(1)}}) {
        auto editor = Editor(0);
        editor->SetFirstValueText(c.first);
        editor->SetSecondValueText("2");
        editor->Model()->SetDate(c.date);
        editor->SaveCommand()->Execute({});
        Settle();
        ASSERT_TRUE(driver.Alerts().HasPending()) << c.first;
        // The alert is closed before the next pass, so that its own check does not see the old
        // one.
        driver.Press(AppResources::OkButtonText());
        Settle();
    }
    // Checked once after both cases: neither refused form may have left an entry behind.
    EXPECT_TRUE(Await(entries.GetAllAsync(false)).empty());
}

} // namespace
} // namespace kelo
