// The supporting documents: their lists, the attach to a maintenance entry,
// the delete, and the files that the merge of incoming documents stores.
#include "shared/data/access/RepositoryTestSupport.h"

#include "shared/data/models/RowModels.h"

namespace repotest {
namespace {

// Document() gives each document this stamp, and the merge tests shift it by seconds to decide
// which side is newer: a copy stamped 10 seconds later reads 12:00:10 and wins over a row at
// 12:00:00.
const DateTime DocumentStamp(2024, 5, 1, 12, 0, 0);

// Each test starts with one stored maintenance entry, and the entry's key as text doubles as the
// folder name of its documents. The tests act through a unit of work, then check the rows through
// Read and CountRows and the files through the calls that Storage() has recorded.
class SupportingDocumentRepositoryTest : public RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        auto vehicle = NewVehicle();
        // The entry carries the keys of a vehicle, a shop and an expense, so those three are made
        // before it is stored.
        maintenance_ = std::make_shared<Maintenance>();
        maintenance_->Id = Guid::NewGuid();
        maintenance_->VehicleId = vehicle->Id;
        maintenance_->ShopId = NewShop()->Id;
        maintenance_->ExpenseId = NewExpense(vehicle->Id)->Id;
        Store<Maintenance>({maintenance_});
    }

    // A document in the entry's folder, attached to it unless told otherwise.
    std::shared_ptr<SupportingDocument> Document(std::string file, bool attached = true) const {
        auto document = std::make_shared<SupportingDocument>();
        document->Id = Guid::NewGuid();
        document->Name = "document";
        // Text1 holds the folder and Detail6 the file name. The merge joins the two into the place
        // of the stored file, so both must be plain names.
        document->Text1 = Folder();
        document->Detail6 = std::move(file);
        if (attached) document->MaintenanceId = maintenance_->Id;
        document->Date = DateTime(2024, 4, 1);
        document->ChangeStamp = DocumentStamp;
        return document;
    }

    // A model as the cloud hands it over, with the path of its downloaded file.
    static std::shared_ptr<SupportingDocumentModel> FromCloud(const SupportingDocument& row,
                                                              std::optional<std::string> filePath) {
        auto model = ToModel(row, 0);
        // Without a path the merge takes the row and stores no file.
        model->SetFileSourcePath(std::move(filePath));
        return model;
    }

    // Merges and saves in one unit of work. The result is the merge's own: it has no value when no
    // stored document needs to go back to the cloud, and the row count of the save is dropped.
    MergeResult<SupportingDocumentModel>
    MergeAndSave(std::vector<std::shared_ptr<SupportingDocumentModel>> incoming) const {
        auto work = NewUnitOfWork();
        auto result = Await(work->Repository<SupportingDocument>().MergeIncomingAsync(std::move(incoming)));
        Await(work->SaveAsync());
        return result;
    }

    std::string Folder() const { return maintenance_->Id.ToString(); }
    // The text that the recording storage notes for one stored file, such as "store document
    // <entry key>/a.pdf from dl-a".
    std::string Stored(const std::string& file, const std::string& from) const {
        return "store document " + Folder() + "/" + file + " from " + from;
    }

    std::shared_ptr<Maintenance> maintenance_;
};

TEST_F(SupportingDocumentRepositoryTest, ListsByFolderAndByMaintenance) {
    // Two documents share the entry's folder but only one carries its key, so the folder query
    // finds two and the entry query one. The third has neither.
    auto attached = Document("a.pdf");
    auto loose = Document("b.pdf", false);
    auto elsewhere = Document("c.pdf", false);
    elsewhere->Text1 = "another folder";
    Store<SupportingDocument>({attached, loose, elsewhere});

    auto work = NewUnitOfWork();
    auto& repository = work->Repository<SupportingDocument>();
    EXPECT_EQ(Await(repository.GetByFolderAsync(Folder())).size(), 2u) << "attached or not";
    const auto ofEntry = Await(repository.GetByMaintenanceAsync(maintenance_->Id));
    ASSERT_EQ(ofEntry.size(), 1u);
    EXPECT_EQ(ofEntry[0]->Id, attached->Id);
    ASSERT_TRUE(ofEntry[0]->Maintenance);
    EXPECT_EQ(ofEntry[0]->Maintenance->Id, maintenance_->Id);
    EXPECT_TRUE(Await(repository.GetByFolderAsync("none")).empty());
}

TEST_F(SupportingDocumentRepositoryTest, AttachWritesAtOnceAndReadsTheDocumentBack) {
    auto loose = Document("b.pdf", false);
    Store<SupportingDocument>({loose});

    auto work = NewUnitOfWork();
    auto& repository = work->Repository<SupportingDocument>();
    // An unknown document key yields an empty result instead of an exception.
    EXPECT_FALSE(Await(repository.AssignMaintenanceAsync(maintenance_->Id, Guid::NewGuid())));
    // Read before the attach: the copy this context holds learns of it too.
    const auto before = Await(repository.GetByIdAsync(loose->Id));
    const auto attached = Await(repository.AssignMaintenanceAsync(maintenance_->Id, loose->Id));
    ASSERT_TRUE(attached);
    // This compares pointers: the attach must hand back the very object that the context already
    // holds, not a second copy with the same key.
    EXPECT_EQ(attached, before);
    EXPECT_EQ(attached->MaintenanceId, std::optional<Guid>(maintenance_->Id));
    EXPECT_EQ(Read<SupportingDocument>(loose->Id)->MaintenanceId, std::optional<Guid>(maintenance_->Id))
        << "without a save";
}

TEST_F(SupportingDocumentRepositoryTest, DeleteTakesTheModelsKey) {
    auto document = Document("a.pdf");
    Store<SupportingDocument>({document});
    auto work = NewUnitOfWork();
    auto& repository = work->Repository<SupportingDocument>();
    // Document() draws a new key on each call, so this model matches no row and nothing is
    // deleted.
    EXPECT_EQ(Await(repository.DeleteAsync(ToModel(*Document("x.pdf"), 0))), 0);
    // The delete reaches the table without a SaveAsync, as the count on the next line shows.
    EXPECT_EQ(Await(repository.DeleteAsync(ToModel(*document, 0))), 1);
    EXPECT_EQ(CountRows<SupportingDocument>(), 0);
    EXPECT_THROW(Await(repository.DeleteAsync(nullptr)), platform::core::ArgumentNullException);
}

TEST_F(SupportingDocumentRepositoryTest, MergeIntoEmptyTableStoresTheFilesOfTheDocumentsItTakes) {
    auto taken = FromCloud(*Document("a.pdf"), SourceFile("dl-a").string());
    auto withoutFile = FromCloud(*Document("b.pdf"), std::nullopt);
    auto loose = FromCloud(*Document("c.pdf", false), SourceFile("dl-c").string());
    // The folder is in order and only the maintenance key points nowhere, so this document can be
    // left out for no other reason than the missing entry.
    auto orphan = Document("d.pdf");
    orphan->MaintenanceId = Guid::NewGuid();
    auto orphanModel = FromCloud(*orphan, SourceFile("dl-d").string());

    EXPECT_FALSE(MergeAndSave({taken, withoutFile, loose, orphanModel}).has_value());
    EXPECT_EQ(CountRows<SupportingDocument>(), 2) << "a document needs its maintenance entry";
    // Two rows are taken but just one file is stored: b.pdf came without a path, and the files of
    // the two refused documents are not touched.
    EXPECT_EQ(Storage().calls, (std::vector<std::string>{Stored("a.pdf", "dl-a")}));
    EXPECT_TRUE(std::filesystem::exists(AppPaths::DocumentRootFolder() / Folder() / "a.pdf"));
}

TEST_F(SupportingDocumentRepositoryTest, NewerIncomingDocumentOverwritesTheRowAndStoresItsFile) {
    auto older = Document("a.pdf");
    auto newer = Document("b.pdf");
    // The stored rows stand at 12:00:00 and 12:00:30. The incoming copies carry 12:00:10 and
    // 12:00:00, so the first incoming copy wins and the second one loses.
    newer->ChangeStamp = DocumentStamp + platform::core::TimeSpan::FromSeconds(30);
    Store<SupportingDocument>({older, newer});

    // Copying the stored row keeps its key, which lets the merge pair the two.
    auto newerIn = std::make_shared<SupportingDocument>(*older);
    newerIn->Detail6 = "a2.pdf";
    newerIn->ChangeStamp = DocumentStamp + platform::core::TimeSpan::FromSeconds(10);
    auto olderIn = std::make_shared<SupportingDocument>(*newer);
    olderIn->ChangeStamp = DocumentStamp;
    const auto result = MergeAndSave({FromCloud(*newerIn, SourceFile("dl-a2").string()),
                                      FromCloud(*olderIn, SourceFile("dl-b").string())});

    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->size(), 1u);
    // The stored row that beat its incoming copy is returned for the cloud, without the download
    // path that came with the losing copy.
    EXPECT_EQ((*result)[0]->Id(), newer->Id);
    EXPECT_EQ((*result)[0]->ChangeKind(), 1);
    EXPECT_FALSE((*result)[0]->FileSourcePath());
    const auto stored = Read<SupportingDocument>(older->Id);
    EXPECT_EQ(stored->Detail6, std::optional<std::string>("a2.pdf"));
    EXPECT_EQ(stored->ChangeStamp, newerIn->ChangeStamp) << "the incoming stamp";
    // The losing copy's file dl-b is not stored, as it would replace the file of the newer row.
    EXPECT_EQ(Storage().calls, (std::vector<std::string>{Stored("a2.pdf", "dl-a2")}));
}

// A folder or file name that would leave its folder, or a file without a
// folder to go in, leaves its record out; the other records are taken.
TEST_F(SupportingDocumentRepositoryTest, ADocumentWhoseNamesLeaveItsFolderIsLeftOut) {
    struct Case {
        std::string folder, file;
        bool withFile;
    };
    // The last two cases bring no file and are still refused, so the names are checked for the
    // record itself. "sub/a.pdf" shows that a file name may not even lead into a subfolder.
    const Case refused[] = {{"../elsewhere", "a.pdf", true}, {"", "a.pdf", true},     {"folder", "../../a.pdf", true},
                            {"folder", "sub/a.pdf", true},   {"..", "a.pdf", false}, {"folder", "../a.pdf", false}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.folder + " | " + c.file);
        // The recorded calls pile up over the passes, so without this the comparison at the end
        // would also see the files of earlier cases.
        Storage().calls.clear();
        // Each pass merges one good and one bad document together, both with new keys, so rows
        // from earlier passes cannot satisfy the checks.
        auto fine = Document("fine.pdf");
        auto bad = Document(c.file);
        bad->Text1 = c.folder;
        const auto result =
            MergeAndSave({FromCloud(*fine, SourceFile("dl-fine").string()),
                          FromCloud(*bad, c.withFile ? std::optional(SourceFile("dl-bad").string()) : std::nullopt)});
        EXPECT_EQ(result.LeftOut, 1u);
        EXPECT_FALSE(Read<SupportingDocument>(bad->Id));
        EXPECT_TRUE(Read<SupportingDocument>(fine->Id));
        EXPECT_EQ(Storage().calls, (std::vector<std::string>{Stored("fine.pdf", "dl-fine")}));
    }
}

} // namespace
} // namespace repotest
