/*
 * Gives the repository tests a world of their own: a database fixture extended with a personal
 * folder, a storage that works on real files under a temporary root, and a captured warning log.
 * SetUp registers the storage with DependencyService, so code under test that asks for
 * IFileStorageService reaches the same object that a test inspects through Storage(). Rows are
 * stored and read back through contexts separate from the unit of work under test, so the helpers
 * see what has reached the database and not what is still pending. TearDown undoes the global
 * registrations in the reverse of the order in which SetUp made them.
 */
#pragma once

// The fixture of the repository tests: a fresh database, a personal folder
// of the test's own, a file storage over a temporary root that records what
// it was asked to do, and the warnings logged meanwhile.
#include "support/DatabaseFixture.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformFolders.h"
#include "platform/orm/Connection.h"
#include "shared/app/AppPaths.h"
#include "shared/app/ConfinedPath.h"
#include "shared/data/IFileStorageService.h"
#include "shared/data/UnitOfWork.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace repotest {

using namespace kelo;
using platform::async::Task;

// Runs a task that has finished (the repositories never really suspend) and
// hands back its result or rethrows its failure.
template <class T>
T Await(Task<T> task) {
    // EXPECT records a failure and carries on, so Result() is still called on an unfinished task.
    // The task is moved because Result() is called on an rvalue and may hand its value out by
    // move.
    EXPECT_TRUE(task.IsCompleted());
    return std::move(task).Result();
}
inline void Await(Task<> task) {
    // The overload for tasks without a value still calls Result(), since that call is what
    // rethrows a failure; without it an exception inside the task would go unnoticed.
    EXPECT_TRUE(task.IsCompleted());
    std::move(task).Result();
}

// Files below root / folder / subfolder / name, as the platform keeps them;
// names are refused as the real storage refuses them. Each call is noted.
class TemporaryFileStorage final : public IFileStorageService {
public:
    explicit TemporaryFileStorage(std::filesystem::path root) : root_(std::move(root)) {}

    // Entries stand in call order, with the words and separators built in the methods below, so a
    // test can compare whole strings.
    std::vector<std::string> calls;

    const std::filesystem::path& Root() const { return root_; }

    bool StoreFile(const std::filesystem::path& sourcePath, const std::string& folder, const std::string& subfolder,
                   const std::string& fileName) override {
        // The target is built before the call is noted and before the disk is touched, so a name
        // refused here by an exception leaves neither an entry nor a folder behind.
        const auto target =
            ConfinedPath::Join(root_, {{folder, "folder"}, {subfolder, "subfolder"}, {fileName, "fileName"}});
        // Only the file name of the source is noted, which keeps the temporary path out of the
        // expected text: storing /tmp/x/in.pdf as a/b/c.pdf gives "store a/b/c.pdf from in.pdf".
        calls.push_back("store " + folder + "/" + subfolder + "/" + fileName + " from " +
                        sourcePath.filename().string());
        std::filesystem::create_directories(target.parent_path());
        std::error_code error;
        // With the error_code overload a missing source gives a false result and not an exception.
        // The call has been noted by then, so calls holds attempts as well as successes. An
        // existing target is replaced.
        std::filesystem::copy_file(sourcePath, target, std::filesystem::copy_options::overwrite_existing, error);
        return !error;
    }
    void DeleteFile(const std::string& fileName, const std::string& folder, const std::string& subfolder) override {
        const auto target =
            ConfinedPath::Join(root_, {{folder, "folder"}, {subfolder, "subfolder"}, {fileName, "fileName"}});
        calls.push_back("delete " + folder + "/" + subfolder + "/" + fileName);
        // Removing a file that does not exist is no error for std::filesystem::remove, so a
        // repeated delete passes and is simply noted again.
        std::filesystem::remove(target);
    }
    // Below the documents root, which lies inside the storage root.
    bool StoreDocumentFile(const std::filesystem::path& sourcePath, const std::string& folder,
                           const std::string& fileName) override {
        // This path starts from AppPaths and not from root_, so it follows the folders set up by
        // the fixture and has no subfolder level.
        const auto target = ConfinedPath::Join(AppPaths::DocumentRootFolder(),
                                               {{folder, "folder"}, {fileName, "fileName"}});
        calls.push_back("store document " + folder + "/" + fileName + " from " + sourcePath.filename().string());
        std::filesystem::create_directories(target.parent_path());
        std::error_code error;
        std::filesystem::copy_file(sourcePath, target, std::filesystem::copy_options::overwrite_existing, error);
        return !error;
    }
    void DeleteFolder(const std::filesystem::path& folderPath) override {
        // The caller passes a whole path here, not names to be joined, so it is checked against
        // root_ before the recursive delete.
        const auto inside = ConfinedPath::Inside(root_, folderPath, "folderPath");
        // The path is noted relative to the root, so the entry does not change with the temporary
        // folder of the run.
        calls.push_back("delete folder " + std::filesystem::relative(inside, root_).string());
        std::filesystem::remove_all(inside);
    }

    // Not used by the repositories under test.
    Task<> SaveToStorageAsync(std::string name, std::unique_ptr<std::istream> content, std::string folder,
                              std::string subfolder) override {
        // The parameters are taken by value because this is a coroutine: they live in its frame
        // and stay valid for as long as the body may run.
        const auto target = ConfinedPath::Join(root_, {{folder, "folder"}, {subfolder, "subfolder"}, {name, "name"}});
        calls.push_back("save " + folder + "/" + subfolder + "/" + name);
        std::filesystem::create_directories(target.parent_path());
        // Binary mode keeps the bytes as they are on platforms that translate line ends. The
        // unnamed stream is closed at the end of the statement, so the file is complete before the
        // task finishes.
        std::ofstream(target, std::ios::binary) << content->rdbuf();
        co_return;
    }
    Task<> SaveIncomingAsync(std::string, std::unique_ptr<std::istream>) override {
        // Without a co_return this is an ordinary function, so the exception leaves the call
        // itself and is not stored in a task.
        throw platform::core::NotSupportedException("SaveIncomingAsync");
    }
    bool DuplicateStoredFile(const std::string&, const std::string&, const std::string&, const std::string&) override {
        throw platform::core::NotSupportedException("DuplicateStoredFile");
    }
    bool CopyBetweenSubfolders(const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::string&) override {
        throw platform::core::NotSupportedException("CopyBetweenSubfolders");
    }
    bool CopyBetweenFolders(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&, const std::string&) override {
        throw platform::core::NotSupportedException("CopyBetweenFolders");
    }
    bool MoveIncomingIntoStorage(const std::string&, const std::string&, const std::string&,
                                 const std::string&) override {
        throw platform::core::NotSupportedException("MoveIncomingIntoStorage");
    }
    void DeleteStoredFolder(const std::string&, const std::string&) override {
        throw platform::core::NotSupportedException("DeleteStoredFolder");
    }
    void DeleteFileAt(const std::filesystem::path&, const std::string&) override {
        throw platform::core::NotSupportedException("DeleteFileAt");
    }
    bool MovePersonalFileIntoStorage(const std::string&, const std::string&, const std::string&) override {
        throw platform::core::NotSupportedException("MovePersonalFileIntoStorage");
    }
    void DeleteFileIn(const std::filesystem::path& folderPath, const std::string& subfolder,
                      const std::string& name) override {
        // Two checks in a row: the folder must lie inside the root, then the names are joined
        // below that folder. The entry is the resulting relative path, written with the separators
        // of the platform.
        const auto inside = ConfinedPath::Join(ConfinedPath::Inside(root_, folderPath, "folderPath"),
                                               {{subfolder, "subfolder"}, {name, "name"}});
        calls.push_back("delete " + std::filesystem::relative(inside, root_).string());
        std::filesystem::remove(inside);
    }

private:
    std::filesystem::path root_;
};

class RepositoryTest : public testsupport::DatabaseTest {
protected:
    // The base class goes first because the personal folder is placed beside the database file,
    // and the storage root is asked of AppPaths only after that folder has been set.
    void SetUp() override {
        DatabaseTest::SetUp();
        personal_ = DatabasePath().parent_path() / "personal";
        platform::core::PlatformFolders::SetPersonal(personal_);
        storage_ = std::make_shared<TemporaryFileStorage>(AppPaths::DataFolderPath());
        platform::core::DependencyService::Register<IFileStorageService>(storage_);
        // The sink captures this, so it must be taken out before the fixture dies. It keeps
        // warnings and drops the other levels, and it copies each message because a string_view
        // need not outlive the call.
        previousSink_ = platform::core::Log::SetSink([this](platform::core::LogLevel level, std::string_view message) {
            if (level == platform::core::LogLevel::Warning) warnings_.emplace_back(message);
        });
    }
    void TearDown() override {
        // The sink goes back first, so messages logged during the rest of the teardown no longer
        // reach warnings_.
        platform::core::Log::SetSink(std::move(previousSink_));
        platform::core::DependencyService::Unregister<IFileStorageService>();
        // The personal folder is global state; an empty path takes this test's folder out of it
        // before the next test begins.
        platform::core::PlatformFolders::SetPersonal({});
        DatabaseTest::TearDown();
    }

    // Every unit of work gets a new context, so two of them share rows through the database and
    // not through tracked objects.
    std::unique_ptr<UnitOfWork> NewUnitOfWork() const { return std::make_unique<UnitOfWork>(NewContext()); }

    // Stores the records in one save of a context of their own.
    template <class R>
    void Store(const std::vector<std::shared_ptr<R>>& records) const {
        // A single SaveChanges covers the whole list. Rows that the records refer to must have
        // been stored earlier or be valid in the same save.
        auto context = NewContext();
        for (const auto& record : records) context->Set<R>().Add(record);
        context->SaveChanges();
    }

    template <class R>
    std::shared_ptr<R> Read(const Guid& id) const {
        auto context = NewContext();
        // The new context and AsNoTracking make this a true read of the stored row, whatever a
        // unit of work still holds. An unknown id gives a null pointer, which callers test or
        // dereference knowingly.
        auto query = context->Set<R>().Where(platform::orm::Col<&R::Id>() == id);
        return query.AsNoTracking().FirstOrDefault();
    }

    template <class R>
    int CountRows() const {
        // Counts through its own context, so records added to a unit of work but not yet saved are
        // not included.
        auto context = NewContext();
        return context->Set<R>().Query().Count();
    }

    std::shared_ptr<Vehicle> NewVehicle(std::string name = "Vehicle") const {
        auto vehicle = std::make_shared<Vehicle>();
        vehicle->Id = Guid::NewGuid();
        vehicle->Name = std::move(name);
        // The row is stored before the pointer is returned, so its Id can be used as a reference
        // at once.
        Store<Vehicle>({vehicle});
        return vehicle;
    }
    std::shared_ptr<Shop> NewShop() const {
        auto shop = std::make_shared<Shop>();
        shop->Id = Guid::NewGuid();
        shop->Name = "Shop";
        Store<Shop>({shop});
        return shop;
    }
    std::shared_ptr<Expense> NewExpense(const Guid& vehicleId) const {
        auto expense = std::make_shared<Expense>();
        expense->Id = Guid::NewGuid();
        // The vehicle must already be stored; an expense that names an unknown one makes the save
        // fail, which some tests use on purpose.
        expense->VehicleId = vehicleId;
        Store<Expense>({expense});
        return expense;
    }
    // A stored maintenance entry at the shop, owning a new stored expense.
    std::shared_ptr<Maintenance> NewMaintenance(const Guid& vehicleId, const Guid& shopId) const {
        // The expense is stored first because the entry refers to it by Id. One call therefore
        // adds two rows, one to each table.
        const auto expense = NewExpense(vehicleId);
        auto entry = std::make_shared<Maintenance>();
        entry->Id = Guid::NewGuid();
        entry->VehicleId = vehicleId;
        entry->ShopId = shopId;
        entry->ExpenseId = expense->Id;
        Store<Maintenance>({entry});
        return entry;
    }

    // A file with the given content in a folder outside the storage.
    std::filesystem::path SourceFile(const std::string& name, const std::string& content = "content") const {
        const auto folder = DatabasePath().parent_path() / "downloads";
        std::filesystem::create_directories(folder);
        // A second call with the same name overwrites the earlier content. The stream is closed at
        // the end of this statement, so the file can be copied as soon as the path is returned.
        std::ofstream(folder / name) << content;
        return folder / name;
    }

    TemporaryFileStorage& Storage() const { return *storage_; }
    // Warnings pile up over the whole test, including those from its preparation; call
    // ClearWarnings() before the step whose messages matter.
    const std::vector<std::string>& Warnings() const { return warnings_; }
    void ClearWarnings() { warnings_.clear(); }

private:
    std::filesystem::path personal_;
    // Shared with DependencyService while registered. The fixture keeps its own reference, so
    // Storage() stays valid after the service is unregistered.
    std::shared_ptr<TemporaryFileStorage> storage_;
    std::vector<std::string> warnings_;
    // The sink that was active before SetUp, kept so that TearDown can put it back.
    platform::core::Log::Sink previousSink_;
};

} // namespace repotest
