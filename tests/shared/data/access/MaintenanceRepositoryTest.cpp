// The maintenance entries: their lists, the year entries, and the delete of
// an entry with its expense, its documents and the documents' folder.
#include "shared/data/access/RepositoryTestSupport.h"

namespace repotest {
namespace {

using platform::orm::Col;
using platform::orm::Predicate;

// A filter that restricts nothing: its default-built predicate lets GetFilteredAsync return all
// stored entries, flagged ones and those of other vehicles included.
class EveryEntry final : public QueryFilter<Maintenance> {
public:
    Predicate<Maintenance> GetPredicate() const override { return {}; }
};

// Entry and Document return objects that are not yet stored, so a test passes them to Store
// itself, entries before the documents that name them. Document does write its file at once,
// whether or not its row is stored later.
class MaintenanceRepositoryTest : public RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        vehicle_ = NewVehicle("mine");
        shop_ = NewShop();
    }

    // An entry of the vehicle with an expense of its own.
    std::shared_ptr<Maintenance> Entry(DateTime date, bool flag = false, std::shared_ptr<Vehicle> vehicle = nullptr) {
        // The vehicle is settled before the expense is made, so the entry and its expense name the
        // same one.
        if (!vehicle) vehicle = vehicle_;
        auto maintenance = std::make_shared<Maintenance>();
        maintenance->Id = Guid::NewGuid();
        maintenance->Date1 = date;
        maintenance->RecordFlag = flag;
        maintenance->VehicleId = vehicle->Id;
        maintenance->ShopId = shop_->Id;
        maintenance->ExpenseId = NewExpense(vehicle->Id)->Id;
        return maintenance;
    }

    // A document of the entry whose file lies in the entry's folder.
    std::shared_ptr<SupportingDocument> Document(const Maintenance& maintenance, const std::string& file) {
        auto document = std::make_shared<SupportingDocument>();
        document->Id = Guid::NewGuid();
        document->MaintenanceId = maintenance.Id;
        // The entry's id as text is also the name of its folder below the document root, and
        // Detail6 is the file name inside it.
        document->Text1 = maintenance.Id.ToString();
        document->Detail6 = file;
        const auto folder = AppPaths::DocumentRootFolder() / maintenance.Id.ToString();
        // A folder that already exists is no error here, so one entry can get several documents.
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk when the method returns.
        std::ofstream(folder / file) << "scan";
        return document;
    }

    std::filesystem::path DocumentFolder(const Maintenance& maintenance) const {
        return AppPaths::DocumentRootFolder() / maintenance.Id.ToString();
    }

    // Keeps the order of the rows, so comparing the keys checks the sorting as well as the
    // selection.
    static std::vector<Guid> Keys(const std::vector<std::shared_ptr<Maintenance>>& rows) {
        std::vector<Guid> keys;
        for (const auto& row : rows) keys.push_back(row->Id);
        return keys;
    }

    std::shared_ptr<Vehicle> vehicle_;
    std::shared_ptr<Shop> shop_;
};

TEST_F(MaintenanceRepositoryTest, ListsLoadVehicleShopAndExpense) {
    // The three entries of 2021 are stored as February, September, January, so the expected
    // February entry is neither the oldest nor the newest of its year.
    auto first2021 = Entry(DateTime(2021, 2, 1));
    auto later2021 = Entry(DateTime(2021, 9, 1));
    auto earlier2021 = Entry(DateTime(2021, 1, 1));
    auto in2023 = Entry(DateTime(2023, 4, 1));
    auto flagged2022 = Entry(DateTime(2022, 4, 1), true);
    auto elsewhere = Entry(DateTime(2024, 1, 1), false, NewVehicle("other"));
    Store<Maintenance>({first2021, later2021, earlier2021, in2023, flagged2022, elsewhere});
    auto document = Document(*in2023, "bill.pdf");
    Store<SupportingDocument>({document});

    auto work = NewUnitOfWork();
    auto& repository = work->Repository<Maintenance>();
    // 2022 is absent because its one entry is flagged, and 2024 because that entry belongs to the
    // other vehicle.
    EXPECT_EQ(Keys(Await(repository.GetYearEntriesByVehicleAsync(vehicle_->Id))),
              (std::vector<Guid>{in2023->Id, first2021->Id}))
        << "one entry per year, the first read; the flagged entry gives none";

    const auto flagged = Await(repository.GetByVehicleAsync(vehicle_->Id, true));
    ASSERT_EQ(Keys(flagged), (std::vector<Guid>{flagged2022->Id}));
    EXPECT_TRUE(flagged[0]->Vehicle && flagged[0]->Shop && flagged[0]->Expense);
    // An optional without a value means the documents were not loaded, which differs from a loaded
    // but empty list.
    EXPECT_FALSE(flagged[0]->Documents.has_value());

    // The entry of April 2022 lies after the bound too, but is flagged and so drops out through
    // the last argument.
    const auto recent = Await(repository.GetByVehicleAndDateAsync(vehicle_->Id, DateTime(2021, 9, 1), false));
    EXPECT_EQ(Keys(recent), (std::vector<Guid>{later2021->Id, in2023->Id})) << "the bound itself is in";

    const auto all = Await(repository.GetFilteredAsync(EveryEntry()));
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all.front()->Id, elsewhere->Id) << "newest first";
    EXPECT_EQ(all.back()->Id, earlier2021->Id);
    for (const auto& row : all) {
        EXPECT_TRUE(row->Vehicle && row->Shop && row->Expense);
        // Stops the test before the next line dereferences an optional that holds nothing.
        ASSERT_TRUE(row->Documents.has_value());
        EXPECT_EQ(row->Documents->size(), row->Id == in2023->Id ? 1u : 0u);
    }
    EXPECT_EQ(Await(repository.GetByFlagAsync(true)).size(), 1u);
}

TEST_F(MaintenanceRepositoryTest, DeleteRemovesEntryExpenseDocumentsAndThenTheirFolder) {
    auto withDocuments = Entry(DateTime(2023, 1, 1));
    auto plain = Entry(DateTime(2023, 2, 1));
    Store<Maintenance>({withDocuments, plain});
    Store<SupportingDocument>({Document(*withDocuments, "a.pdf"), Document(*withDocuments, "b.pdf")});

    auto work = NewUnitOfWork();
    auto& repository = work->Repository<Maintenance>();
    // An unknown key is no error: it yields 0 and, as the call list below shows, no folder
    // operation.
    EXPECT_EQ(Await(repository.DeleteWithDependentsAsync(Guid::NewGuid())), 0);
    // Four rows: the entry, its expense and two documents.
    EXPECT_EQ(Await(repository.DeleteWithDependentsAsync(withDocuments->Id)), 4);
    // Two documents share one folder, so exactly one call is expected.
    EXPECT_EQ(Storage().calls, (std::vector<std::string>{"delete folder Documents/" + withDocuments->Id.ToString()}));
    EXPECT_FALSE(std::filesystem::exists(DocumentFolder(*withDocuments)));
    EXPECT_FALSE(Read<Expense>(withDocuments->ExpenseId));
    EXPECT_EQ(CountRows<SupportingDocument>(), 0);

    // Two rows: the entry and its expense.
    EXPECT_EQ(Await(repository.DeleteWithDependentsAsync(plain->Id)), 2);
    EXPECT_EQ(Storage().calls.size(), 1u) << "no folder operation without documents";
    EXPECT_EQ(CountRows<Maintenance>(), 0);
}

TEST_F(MaintenanceRepositoryTest, FailedDeleteKeepsRowsAndFiles) {
    auto maintenance = Entry(DateTime(2023, 1, 1));
    Store<Maintenance>({maintenance});
    Store<SupportingDocument>({Document(*maintenance, "a.pdf")});

    auto work = NewUnitOfWork();
    // A pending expense of a vehicle that does not exist makes the save fail.
    auto broken = std::make_shared<Expense>();
    broken->VehicleId = Guid::NewGuid();
    // Added to the context of the same unit of work, so the save made by the delete carries this
    // row too and fails with it.
    work->Context().Expense().Add(broken);
    EXPECT_ANY_THROW(Await(work->Repository<Maintenance>().DeleteWithDependentsAsync(maintenance->Id)));

    // No storage call may come before a successful save, since a deleted folder could not be
    // rolled back with the rows.
    EXPECT_TRUE(Storage().calls.empty());
    EXPECT_TRUE(std::filesystem::exists(DocumentFolder(*maintenance) / "a.pdf"));
    EXPECT_TRUE(Read<Maintenance>(maintenance->Id));
    EXPECT_EQ(CountRows<SupportingDocument>(), 1);
}

} // namespace
} // namespace repotest
