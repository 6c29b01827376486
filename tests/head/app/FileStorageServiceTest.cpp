/*
 * Exercises the file storage on a real temporary folder: saving streams, storing, copying, moving
 * and deleting files by vehicle, subfolder and name. A fixture gives each test its own personal
 * folder, from which the storage root follows, with files beside it that must stay untouched.
 * Ordinary failures are reported as false or through the returned task and leave existing files as
 * they were, while names or paths that leave their folder throw ArgumentException. A last test
 * checks which classes the platform registration provides.
 */
#include "head/app/ApplicationFlagService.h"
#include "head/app/BundleInfoService.h"
#include "head/app/FileStorageService.h"
#include "head/app/PersonalFolderFileService.h"
#include "head/app/PlatformServices.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformFolders.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/ui/AlertService.h"
#include "shared/data/IFileService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelo::AppConstants;
using kelo::AppPaths;
using kelo::head::FileStorageService;
using kelo::head::PersonalFolderFileService;
using platform::core::ArgumentException;
using platform::core::PlatformFolders;

// Gives an empty string for a missing file as well as for an empty one, so tests that care about
// the difference also ask the file system.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders on the way and replaces earlier content, so a test can lay out deep
// paths in one call.
void Write(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// The storage calls take the stream over as a unique_ptr, so each call needs a fresh one.
std::unique_ptr<std::istream> Stream(const std::string& content) {
    return std::make_unique<std::istringstream>(content);
}

// Every file and folder below folder, with the content of the files.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    // The iterator does not follow links to folders by default. A link back to the sandbox
    // therefore appears as one "<folder>" entry and does not lead into an endless walk.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries[entry.path().string()] = entry.is_regular_file() ? Read(entry.path()) : "<folder>";
    return entries;
}

// The personal folder lies in a sandbox of its own, next to a file that
// stands for everything outside the storage.
class FileStorageTest : public ::testing::Test {
protected:
    // The personal folder must be set before DataFolderPath is read, so that root_ belongs to this
    // sandbox.
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test runs apart, the counter keeps tests within one
        // process apart.
        sandbox_ = fs::temp_directory_path() /
                   ("kelo-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids come round again, so a folder left by an aborted run may bear the same name.
        // Removing a missing folder is no error.
        fs::remove_all(sandbox_);
        personal_ = sandbox_ / "personal";
        fs::create_directories(personal_);
        PlatformFolders::SetPersonal(personal_);
        Write(sandbox_ / "outside.txt", "outside");
        Write(sandbox_ / "source.bin", "source content");
        root_ = AppPaths::DataFolderPath();
        // Silences the log for the failures provoked here. The sink is shared by the process, so
        // the previous one is kept for TearDown.
        previousSink_ = platform::core::Log::SetSink([](platform::core::LogLevel, std::string_view) {});
    }
    // Undoes the process-wide settings as well as the folder, since later tests would otherwise
    // log nowhere or use a personal folder that is gone.
    void TearDown() override {
        platform::core::Log::SetSink(previousSink_);
        PlatformFolders::SetPersonal({});
        fs::remove_all(sandbox_);
    }

    // Tests often pass the literal "Media" to the storage and look for the result here, so
    // MediaFolderName has to equal that text.
    fs::path Media(const std::string& vehicle, const std::string& name) const {
        return root_ / vehicle / AppConstants::MediaFolderName / name;
    }
    fs::path Source() const { return sandbox_ / "source.bin"; }

    // Constructed before SetUp sets the personal folder, so the tests rely on the service looking
    // up its folders at each call and not when it is built.
    FileStorageService storage_;
    fs::path sandbox_, personal_, root_;
    platform::core::Log::Sink previousSink_;
};

TEST_F(FileStorageTest, SaveToStorageWritesTheStreamIntoTheRecordFolder) {
    auto first = storage_.SaveToStorageAsync("a.jpg", Stream("a much longer first content"), "v1", "Media");
    // The save is already finished when the call returns; no dispatcher has to run. Result then
    // rethrows a failure, if there was one.
    ASSERT_TRUE(first.IsCompleted());
    first.Result();
    EXPECT_EQ(Read(Media("v1", "a.jpg")), "a much longer first content");

    // The new content has 5 characters and the old one 27, so a file that was overwritten without
    // being shortened would show the old tail.
    storage_.SaveToStorageAsync("a.jpg", Stream("short"), "v1", "Media").Result();
    EXPECT_EQ(Read(Media("v1", "a.jpg")), "short");

    storage_.SaveToStorageAsync("empty.jpg", Stream(""), "v1", "Media").Result();
    // Read alone could not tell an empty file from a missing one.
    EXPECT_TRUE(fs::is_regular_file(Media("v1", "empty.jpg")));
    EXPECT_EQ(fs::file_size(Media("v1", "empty.jpg")), 0u);
    // No temporary files stay behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(Media("v1", "a.jpg").parent_path()), fs::directory_iterator()), 2);
}

// A source that fails after its first bytes, as a broken download would.
class FailingBuffer : public std::streambuf {
protected:
    // The first call offers the four bytes "part", the second throws. The usual istream read
    // functions catch that exception and set badbit unless the stream's exceptions mask asks for
    // it, so a reader must check the stream's state to tell a broken source from its end.
    int_type underflow() override {
        if (served_) throw std::runtime_error("connection lost");
        served_ = true;
        setg(data_, data_, data_ + 4);
        return traits_type::to_int_type(data_[0]);
    }

private:
    char data_[4] = {'p', 'a', 'r', 't'};
    bool served_ = false;
};

class FailingStream : public std::istream {
public:
    // The base class receives the address of buffer_ before that member is constructed. This works
    // because the istream constructor merely stores the pointer and reads nothing.
    FailingStream() : std::istream(&buffer_) {}

private:
    FailingBuffer buffer_;
};

TEST_F(FileStorageTest, AFailedSaveIsReportedAndKeepsTheEarlierFile) {
    Write(Media("v1", "a.jpg"), "earlier");
    auto failed = storage_.SaveToStorageAsync("a.jpg", std::make_unique<FailingStream>(), "v1", "Media");
    // The failure is kept in the task and is thrown by Result, not by the call itself.
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), platform::core::Exception);
    EXPECT_EQ(Read(Media("v1", "a.jpg")), "earlier");
    // Just the earlier file is left: the four bytes read before the break must not remain under a
    // temporary name.
    EXPECT_EQ(std::distance(fs::directory_iterator(Media("v1", "a.jpg").parent_path()), fs::directory_iterator()), 1);

    // A record folder that is a file cannot take the new file.
    Write(root_ / "blocked", "a file");
    EXPECT_THROW(storage_.SaveToStorageAsync("a.jpg", Stream("x"), "blocked", "Media").Result(),
                 platform::core::Exception);
    // The whole expression is inside the check, so it holds whether the exception comes from the
    // call or from Result.
    EXPECT_THROW(storage_.SaveToStorageAsync("a.jpg", nullptr, "v1", "Media").Result(),
                 platform::core::ArgumentNullException);
}

TEST_F(FileStorageTest, StoreFileCopiesAndReplacesTheStoredFile) {
    Write(Media("v1", "a.jpg"), "old");
    // The first subfolder has to be the media folder, as the result is looked up through Media.
    EXPECT_TRUE(storage_.StoreFile(Source(), "v1", std::string(AppConstants::FirstFileSubfolder), "a.jpg"));
    EXPECT_EQ(Read(Media("v1", "a.jpg")), "source content");
    // The source stays in place, which sets storing apart from the moves tested further down.
    EXPECT_EQ(Read(Source()), "source content");

    // Nothing exists below v2 yet, so the call must create both the record folder and its
    // subfolder.
    EXPECT_TRUE(storage_.StoreFile(Source(), "v2", std::string(AppConstants::SecondFileSubfolder), "b.jpg"));
    EXPECT_EQ(Read(root_ / "v2" / AppConstants::SecondFileSubfolder / "b.jpg"), "source content");
}

TEST_F(FileStorageTest, StoreFileThatFailsKeepsTheStoredFile) {
    Write(Media("v1", "a.jpg"), "old");
    // A missing source is an ordinary failure, reported as false without an exception, and it must
    // be noticed before the old file is given up.
    EXPECT_FALSE(storage_.StoreFile(sandbox_ / "missing.bin", "v1", "Media", "a.jpg"));
    EXPECT_EQ(Read(Media("v1", "a.jpg")), "old");

    // Storing the stored file again (a record whose file is already in place).
    EXPECT_TRUE(storage_.StoreFile(Media("v1", "a.jpg"), "v1", "Media", "a.jpg"));
    // Source and target are the same file here. A copy that emptied its target first would destroy
    // the content it was about to read.
    EXPECT_EQ(Read(Media("v1", "a.jpg")), "old");
}

TEST_F(FileStorageTest, StoreDocumentFileCopiesBelowTheDocumentsRoot) {
    // Documents have a root of their own with one folder level per record, unlike the vehicle and
    // subfolder levels used by StoreFile.
    const auto target = AppPaths::DocumentRootFolder() / "m1" / "bill.pdf";
    Write(target, "old");
    EXPECT_TRUE(storage_.StoreDocumentFile(Source(), "m1", "bill.pdf"));
    EXPECT_EQ(Read(target), "source content");
    EXPECT_FALSE(storage_.StoreDocumentFile(sandbox_ / "missing.pdf", "m1", "bill.pdf"));
    EXPECT_EQ(Read(target), "source content");
}

TEST_F(FileStorageTest, CopiesWithinTheStorageRefuseAnExistingTarget) {
    Write(root_ / "v1" / "s1" / "a", "A");
    // Pairs a copy operation with the path where its result must appear, so the three kinds of
    // copy go through the same steps.
    struct Case {
        const char* what;
        std::function<bool()> copy;
        fs::path target;
    };
    const std::vector<Case> cases = {
        {"duplicate", [&] { return storage_.DuplicateStoredFile("v1", "s1", "a", "b"); }, root_ / "v1" / "s1" / "b"},
        {"between subfolders", [&] { return storage_.CopyBetweenSubfolders("v1", "s1", "a", "s2", "c"); },
         root_ / "v1" / "s2" / "c"},
        {"between folders", [&] { return storage_.CopyBetweenFolders("v1", "s1", "a", "v2", "s3", "d"); },
         root_ / "v2" / "s3" / "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.copy());
        EXPECT_EQ(Read(c.target), "A");
        // The target is altered between the two attempts. With the content still "A", a second
        // copy that wrongly overwrote it could not be told from a refused one.
        Write(c.target, "changed");
        EXPECT_FALSE(c.copy());
        EXPECT_EQ(Read(c.target), "changed");
        EXPECT_EQ(Read(root_ / "v1" / "s1" / "a"), "A");
    }
    EXPECT_FALSE(storage_.DuplicateStoredFile("v1", "s1", "missing", "e"));
    // A failed copy must not leave an empty target, which would also block a later attempt, since
    // existing targets are refused.
    EXPECT_FALSE(fs::exists(root_ / "v1" / "s1" / "e"));
}

TEST_F(FileStorageTest, IncomingFilesMoveIntoTheStorage) {
    storage_.SaveIncomingAsync("download.tmp", Stream("incoming")).Result();
    const auto incoming = FileStorageService::IncomingFolder() / "download.tmp";
    EXPECT_EQ(incoming, personal_ / FileStorageService::IncomingFolderName / "download.tmp");
    EXPECT_EQ(Read(incoming), "incoming");

    // The first name is the one in the incoming folder, the second the one it gets in the record
    // folder.
    EXPECT_TRUE(storage_.MoveIncomingIntoStorage("download.tmp", "a.jpg", "v1", "Media"));
    EXPECT_FALSE(fs::exists(incoming));
    EXPECT_EQ(Read(Media("v1", "a.jpg")), "incoming");

    // The earlier move freed the incoming name, so it can be used again. The target now exists and
    // the move is refused, with both files kept so that neither content is lost.
    storage_.SaveIncomingAsync("download.tmp", Stream("second")).Result();
    EXPECT_FALSE(storage_.MoveIncomingIntoStorage("download.tmp", "a.jpg", "v1", "Media"));
    EXPECT_EQ(Read(incoming), "second");
    EXPECT_EQ(Read(Media("v1", "a.jpg")), "incoming");
    EXPECT_FALSE(storage_.MoveIncomingIntoStorage("missing.tmp", "b.jpg", "v1", "Media"));
}

TEST_F(FileStorageTest, PersonalPhotosMoveIntoTheVehiclesMediaFolder) {
    PersonalFolderFileService personalFiles;
    // The personal file service is given just the second part of the path; the file is then
    // expected below the first and second parts together.
    const std::string photos(AppConstants::PersonalFolderSecondPart);
    personalFiles.SaveToPersonalFolderAsync("old.jpg", Stream("photo"), photos).Result();
    const auto photo =
        personal_ / AppConstants::PersonalFolderFirstPart / AppConstants::PersonalFolderSecondPart / "old.jpg";
    EXPECT_EQ(Read(photo), "photo");

    // Takes the vehicle, the name of the photo and its new name. The source folder and the media
    // folder are not arguments but follow from the method.
    EXPECT_TRUE(storage_.MovePersonalFileIntoStorage("v1", "old.jpg", "new.jpg"));
    EXPECT_FALSE(fs::exists(photo));
    EXPECT_EQ(Read(Media("v1", "new.jpg")), "photo");

    personalFiles.SaveToPersonalFolderAsync("old.jpg", Stream("other"), photos).Result();
    // As with incoming files, an existing target makes the move fail and leaves the photo where it
    // was.
    EXPECT_FALSE(storage_.MovePersonalFileIntoStorage("v1", "old.jpg", "new.jpg"));
    EXPECT_EQ(Read(Media("v1", "new.jpg")), "photo");
    EXPECT_EQ(Read(photo), "other");
    EXPECT_FALSE(storage_.MovePersonalFileIntoStorage("v1", "missing.jpg", "other.jpg"));

    personalFiles.DeleteFromPersonalFolder("old.jpg", photos);
    EXPECT_FALSE(fs::exists(photo));
    EXPECT_NO_THROW(personalFiles.DeleteFromPersonalFolder("old.jpg", photos)) << "a missing file is no failure";
}

TEST_F(FileStorageTest, DeletesRemoveOnlyWhatTheyName) {
    // Each file to be deleted gets a neighbour that must survive, beside it or in a similar
    // folder. Both documents even share the name bill.pdf, so a deletion that went by file name
    // alone would be noticed.
    Write(Media("v1", "a.jpg"), "a");
    Write(Media("v1", "b.jpg"), "b");
    Write(root_ / "v1" / "s" / "c", "c");
    Write(root_ / "v1" / "s" / "d", "d");
    Write(root_ / "v2" / "x" / "e", "e");
    Write(AppPaths::DocumentRootFolder() / "m1" / "bill.pdf", "f");
    Write(AppPaths::DocumentRootFolder() / "m2" / "bill.pdf", "g");

    storage_.DeleteFile("a.jpg", "v1", "Media");
    storage_.DeleteFile("a.jpg", "v1", "Media"); // already gone: nothing happens
    storage_.DeleteFile("Media", "v1", "x");     // nothing of that name
    EXPECT_FALSE(fs::exists(Media("v1", "a.jpg")));
    EXPECT_TRUE(fs::exists(Media("v1", "b.jpg")));

    // DeleteFileAt takes the full folder path and a name, while DeleteFileIn takes a folder, a
    // subfolder and a name. Both calls here work on the same folder.
    storage_.DeleteFileAt(root_ / "v1" / "s", "c");
    storage_.DeleteFileIn(root_ / "v1", "s", "d");
    EXPECT_FALSE(fs::exists(root_ / "v1" / "s" / "c"));
    EXPECT_FALSE(fs::exists(root_ / "v1" / "s" / "d"));
    // Both files are gone by now, yet the emptied folder stays; removing folders is left to the
    // folder methods.
    EXPECT_TRUE(fs::is_directory(root_ / "v1" / "s"));

    storage_.DeleteStoredFolder("x", "v2");
    EXPECT_FALSE(fs::exists(root_ / "v2" / "x"));
    EXPECT_TRUE(fs::exists(root_ / "v2"));

    storage_.DeleteFolder(AppPaths::DocumentRootFolder() / "m1");
    // There is no m9: deleting a missing folder inside the storage passes quietly, in contrast to
    // the refused paths of the next test.
    storage_.DeleteFolder(AppPaths::DocumentRootFolder() / "m9");
    EXPECT_FALSE(fs::exists(AppPaths::DocumentRootFolder() / "m1"));
    EXPECT_TRUE(fs::exists(AppPaths::DocumentRootFolder() / "m2" / "bill.pdf"));
    EXPECT_TRUE(fs::exists(Media("v1", "b.jpg")));
}

// Names from records reach every operation; none of these may touch anything
// outside the storage, and each is refused before any file is changed.
TEST_F(FileStorageTest, NamesThatLeaveTheirFolderAreRefused) {
    PersonalFolderFileService personalFiles;
    Write(Media("v1", "a.jpg"), "a");
    Write(AppPaths::DocumentRootFolder() / "m1" / "bill.pdf", "b");
    Write(personal_ / AppConstants::PersonalFolderFirstPart / AppConstants::PersonalFolderSecondPart / "p.jpg", "p");
    Write(FileStorageService::IncomingFolder() / "in.tmp", "i");
    // The link lies inside the storage but leads to the sandbox around it, so a path can look
    // right by its text and still end outside.
    fs::create_directory_symlink(sandbox_, root_ / "link");

    // An empty name or a dot would mean the folder itself. Joining "/tmp" to a path discards
    // everything before it, since an absolute right-hand side replaces the left. "v1/Media" does
    // not leave the storage but is refused too, because a name has to be a single path component.
    const std::vector<std::string> badNames = {"", ".", "..", "../../..", "../../outside.txt", "/tmp", "v1/Media"};
    using Operation = std::function<void(const std::string&)>;
    // Every entry puts the bad name into one argument and plain names into the others, so an
    // exception points to that argument. The bool results are ignored on purpose: returning false
    // is not enough here, the call must throw.
    const std::vector<std::pair<const char*, Operation>> operations = {
        {"SaveToStorageAsync name", [&](auto& n) { storage_.SaveToStorageAsync(n, Stream("x"), "v1", "Media").Result(); }},
        {"SaveToStorageAsync folder", [&](auto& n) { storage_.SaveToStorageAsync("a", Stream("x"), n, "Media").Result(); }},
        {"SaveToStorageAsync subfolder", [&](auto& n) { storage_.SaveToStorageAsync("a", Stream("x"), "v1", n).Result(); }},
        {"SaveIncomingAsync", [&](auto& n) { storage_.SaveIncomingAsync(n, Stream("x")).Result(); }},
        {"StoreFile folder", [&](auto& n) { storage_.StoreFile(Source(), n, "Media", "a.jpg"); }},
        {"StoreFile subfolder", [&](auto& n) { storage_.StoreFile(Source(), "v1", n, "a.jpg"); }},
        {"StoreFile name", [&](auto& n) { storage_.StoreFile(Source(), "v1", "Media", n); }},
        {"DeleteFile name", [&](auto& n) { storage_.DeleteFile(n, "v1", "Media"); }},
        {"DeleteFile folder", [&](auto& n) { storage_.DeleteFile("a.jpg", n, "Media"); }},
        {"DuplicateStoredFile", [&](auto& n) { storage_.DuplicateStoredFile("v1", "Media", "a.jpg", n); }},
        {"CopyBetweenSubfolders", [&](auto& n) { storage_.CopyBetweenSubfolders("v1", "Media", n, "S", "b"); }},
        {"CopyBetweenFolders", [&](auto& n) { storage_.CopyBetweenFolders("v1", "Media", "a.jpg", n, "S", "b"); }},
        {"MoveIncomingIntoStorage", [&](auto& n) { storage_.MoveIncomingIntoStorage(n, "b", "v1", "Media"); }},
        {"DeleteStoredFolder name", [&](auto& n) { storage_.DeleteStoredFolder(n, "v1"); }},
        {"DeleteStoredFolder parent", [&](auto& n) { storage_.DeleteStoredFolder("Media", n); }},
        {"DeleteFileAt", [&](auto& n) { storage_.DeleteFileAt(Media("v1", "a.jpg").parent_path(), n); }},
        {"MovePersonalFileIntoStorage vehicle", [&](auto& n) { storage_.MovePersonalFileIntoStorage(n, "p.jpg", "b"); }},
        {"MovePersonalFileIntoStorage source", [&](auto& n) { storage_.MovePersonalFileIntoStorage("v1", n, "b"); }},
        {"DeleteFileIn", [&](auto& n) { storage_.DeleteFileIn(root_ / "v1", n, "a.jpg"); }},
        {"StoreDocumentFile", [&](auto& n) { storage_.StoreDocumentFile(Source(), n, "bill.pdf"); }},
        {"SaveToPersonalFolderAsync", [&](auto& n) { personalFiles.SaveToPersonalFolderAsync(n, Stream("x"), "Photos").Result(); }},
        {"DeleteFromPersonalFolder name", [&](auto& n) { personalFiles.DeleteFromPersonalFolder(n, "Photos"); }},
        {"DeleteFromPersonalFolder folder", [&](auto& n) { personalFiles.DeleteFromPersonalFolder("p.jpg", n); }},
    };
    // Taken after all files and the link are in place, since every later comparison expects
    // exactly this state.
    const auto before = Snapshot(sandbox_);
    for (const auto& [what, operation] : operations) {
        for (const auto& name : badNames) {
            SCOPED_TRACE(std::string(what) + " with '" + name + "'");
            EXPECT_THROW(operation(name), ArgumentException);
            // Compared after each single call, so the trace names the operation and the name that
            // changed something. With 23 operations and 7 names this makes 161 comparisons.
            EXPECT_EQ(Snapshot(sandbox_), before);
        }
    }

    // A plain name that passes through a link to the outside.
    EXPECT_THROW(storage_.DeleteStoredFolder("personal", "link"), ArgumentException);
    // Here link/personal resolves to the real personal folder, so new.txt would be written outside
    // the storage although each name is plain by itself.
    EXPECT_THROW(storage_.StoreFile(Source(), "link", "personal", "new.txt"), ArgumentException);
    EXPECT_THROW(storage_.DeleteFile("outside.txt", "link", "personal"), ArgumentException);
    EXPECT_EQ(Snapshot(sandbox_), before);

    // Full folder paths must lie inside the storage root, links resolved.
    const std::vector<fs::path> badFolders = {"", root_, root_ / "..", root_ / "v1" / ".." / "..", personal_,
                                              sandbox_, "/", root_ / "link", root_ / "link" / "personal"};
    // The root itself is on the list: deleting it would take every record along. The file and
    // subfolder names passed below are plain, so the refusal must come from the folder path.
    for (const auto& folder : badFolders) {
        SCOPED_TRACE(folder.string());
        EXPECT_THROW(storage_.DeleteFolder(folder), ArgumentException);
        EXPECT_THROW(storage_.DeleteFileAt(folder, "outside.txt"), ArgumentException);
        EXPECT_THROW(storage_.DeleteFileIn(folder, "personal", "outside.txt"), ArgumentException);
        EXPECT_EQ(Snapshot(sandbox_), before);
    }
}

TEST(PlatformServicesTest, RegistersTheFileStorageAndDialogServices) {
    using platform::core::DependencyService;
    // Fills the process-wide registry that Get reads from, so the registrations last until they
    // are removed at the end of this test.
    kelo::head::RegisterPlatformServices();
    // The cast gives null both for a missing service and for one of another class, so a single
    // check covers both.
    EXPECT_NE(std::dynamic_pointer_cast<FileStorageService>(DependencyService::Get<kelo::IFileStorageService>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PersonalFolderFileService>(
                  DependencyService::Get<kelo::IPersonalFolderFileService>()),
              nullptr);
    // The helpers that tell the owner something find the main page's alert.
    EXPECT_NE(std::dynamic_pointer_cast<kelo::PageAlertService>(DependencyService::Get<kelo::IPageAlertService>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<kelo::AlertService>(DependencyService::Get<kelo::IAlertService>()), nullptr);
    // The information page's version and the full-screen views' status bar.
    EXPECT_NE(
        std::dynamic_pointer_cast<kelo::head::BundleInfoService>(DependencyService::Get<kelo::IBundleInfoService>()),
        nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<kelo::head::ApplicationFlagService>(
                  DependencyService::Get<kelo::IStatusBarService>()),
              nullptr);
    // Takes the services out again so that they do not reach tests that run later in this process.
    // IFileService is removed too, though no check above asks for it. A service newly added to the
    // registration and not listed here would stay behind.
    DependencyService::Unregister<kelo::IBundleInfoService>();
    DependencyService::Unregister<kelo::IStatusBarService>();
    DependencyService::Unregister<kelo::IAlertService>();
    DependencyService::Unregister<kelo::IPageAlertService>();
    DependencyService::Unregister<kelo::IFileService>();
    DependencyService::Unregister<kelo::IFileStorageService>();
    DependencyService::Unregister<kelo::IPersonalFolderFileService>();
}

} // namespace
