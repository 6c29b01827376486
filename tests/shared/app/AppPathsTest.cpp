/*
 * Checks where the application's data folders lie and which paths are accepted below them, on real
 * folders and symbolic links. The fixture points the process-wide personal folder at a temporary
 * one, from which AppPaths derives its folders; the plain tests leave that setting alone. Names
 * are joined as single components, whole paths are resolved through their links before they are
 * compared with the root, and a refusal is an argument error that names the parameter at fault.
 * The last tests hold the stepwise walk of PathResolution to the result of the whole walk.
 */
#include "platform/core/Errors.h"
#include "platform/core/PathResolution.h"
#include "platform/core/PlatformFolders.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/app/ConfinedPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kelo::AppConstants;
using kelo::AppPaths;
using kelo::ConfinedPath;
using platform::core::ArgumentException;
using platform::core::PlatformFolders;

// Each test starts with a personal folder that does not exist yet, so whatever lies below it was
// made by the test or by the calls under test.
class AppPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Ids are used again, so a folder left by an earlier run is removed first.
        personal_ = fs::temp_directory_path() / ("kelo-paths-" + std::to_string(::getpid()));
        fs::remove_all(personal_);
        PlatformFolders::SetPersonal(personal_);
    }
    void TearDown() override {
        // The personal folder is process-wide, so this test's path is taken out of it before the
        // folder behind it is deleted.
        PlatformFolders::SetPersonal({});
        fs::remove_all(personal_);
    }

    fs::path personal_;
};

TEST_F(AppPathsTest, FoldersLieBelowThePersonalFolderAndAreCreated) {
    const auto data = personal_ / AppConstants::DataFolderName;
    const auto documents = data / AppConstants::DataSubfolderName;
    // This must come before the first AppPaths call, because asking for a folder creates it.
    EXPECT_FALSE(fs::exists(data));

    // The deepest folder is asked for first, so this one call has to create the data folder and
    // the documents folder within it.
    EXPECT_EQ(AppPaths::DocumentRootFolder(), documents);
    EXPECT_TRUE(fs::is_directory(documents));

    EXPECT_EQ(AppPaths::DataFolderPath(), data);
    EXPECT_EQ(AppPaths::MediaRootFolder(), data);
    EXPECT_EQ(AppPaths::DataSubfolderPath(), documents);
    EXPECT_EQ(AppPaths::GetDocumentsRoot(), documents);
}

TEST_F(AppPathsTest, AnExistingFolderKeepsItsFiles) {
    const auto marker = AppPaths::DataSubfolderPath() / "kept.txt";
    { std::ofstream(marker) << "x"; }
    // The folders exist by now, so these calls take the path where there is nothing to create and
    // must leave the marker alone.
    EXPECT_EQ(AppPaths::DataFolderPath(), personal_ / AppConstants::DataFolderName);
    EXPECT_EQ(AppPaths::DataSubfolderPath(), marker.parent_path());
    EXPECT_TRUE(fs::exists(marker));
}

TEST_F(AppPathsTest, CombineJoinsPlainNamesBelowTheFoldersAndCreatesOnlyTheFolders) {
    const auto data = personal_ / AppConstants::DataFolderName;
    EXPECT_EQ(AppPaths::CombineInDataFolder("key", AppConstants::MediaFolderName, "photo.jpg"),
              data / "key" / AppConstants::MediaFolderName / "photo.jpg");
    EXPECT_TRUE(fs::is_directory(data));
    // Only the application's own folder is made; whoever writes the file has to create "key" and
    // what lies below it.
    EXPECT_FALSE(fs::exists(data / "key"));

    const auto documents = data / AppConstants::DataSubfolderName;
    EXPECT_EQ(AppPaths::CombineInDataSubfolder("key", "scan.pdf"), documents / "key" / "scan.pdf");
    EXPECT_TRUE(fs::is_directory(documents));
    EXPECT_FALSE(fs::exists(documents / "key"));
}

TEST_F(AppPathsTest, CombineRefusesPartsThatLeaveTheFolder) {
    // The parts come from records, which may come from the cloud.
    const std::string bad[] = {"", "..", "a/b", "/etc"};
    // The bad part stands last in one call and first in the other, so the reported parameter shows
    // that each position is checked, not just the end of the joined path.
    for (const auto& part : bad) {
        SCOPED_TRACE(part);
        try {
            (void)AppPaths::CombineInDataFolder("key", "media", part);
            // Reached only if the call returned. The failure does not end the test, so the
            // remaining parts are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), "third");
        }
        try {
            (void)AppPaths::CombineInDataSubfolder(part, "scan.pdf");
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), "first");
        }
    }
}

TEST(AppConstantsTest, TheMediaOfTheFirstFileLieInTheMediaFolder) {
    // The media pages and the cloud copy find the first files under the
    // media folder name.
    EXPECT_EQ(AppConstants::FirstFileSubfolder, AppConstants::MediaFolderName);
    EXPECT_NE(AppConstants::SecondFileSubfolder, AppConstants::FirstFileSubfolder);
}

TEST(ConfinedPathTest, RefusesNamesThatLeaveTheirFolder) {
    // The names are judged by their text alone, so the folder need not exist.
    const auto folder = fs::temp_directory_path() / "kelo-no-such-folder";
    // The last name is built with its length, 3, because a plain literal would end at the null
    // character and leave the acceptable name "a".
    const std::string cases[] = {"", ".", "..", "a/b", "../x", "/etc", "a\\b", std::string("a\0b", 3)};
    for (const auto& name : cases) {
        SCOPED_TRACE(name);
        try {
            (void)ConfinedPath::Join(folder, {{"ok", "folder"}, {name, "fileName"}});
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), "fileName");
        }
    }
    // Two leading dots do no harm in a longer name; only the whole name ".." goes up a folder.
    EXPECT_EQ(ConfinedPath::Join(folder, {{"a", "folder"}, {"..b.c", "fileName"}}), folder / "a" / "..b.c");
}

TEST_F(AppPathsTest, InsideAcceptsOnlyPathsBelowTheRoot) {
    const auto root = AppPaths::DataFolderPath();
    fs::create_directories(root / "a");
    EXPECT_EQ(ConfinedPath::Inside(root, root / "a", "p"), root / "a");
    // The answer is the resolved path, not the one passed in, and "b" need not exist. A relative
    // path, as in the next check, is taken from the root and not from the working directory.
    EXPECT_EQ(ConfinedPath::Inside(root, root / "a" / ".." / "b", "p"), root / "b");
    EXPECT_EQ(ConfinedPath::Inside(root, "a", "p"), root / "a");

    fs::create_directory_symlink(personal_, root / "out");
    // The root itself is refused in each spelling, also with a closing slash or as "a/..". By its
    // text "out/x" lies below the root, but the link leads to the personal folder above it.
    const fs::path refused[] = {"", root, root / "", root / "a" / "..", root / ".." / "x", personal_, "/",
                                root / "out" / "x"};
    for (const auto& path : refused) {
        SCOPED_TRACE(path.string());
        EXPECT_THROW((void)ConfinedPath::Inside(root, path, "p"), ArgumentException);
    }
}

TEST_F(AppPathsTest, InsideFollowsEveryLinkAlsoPastAMissingFolder) {
    const auto root = AppPaths::DataFolderPath();
    fs::create_directories(root / "a");
    fs::create_directory_symlink(personal_, root / "out");
    fs::create_directory_symlink("a", root / "in");
    // The target does not exist, yet the link has to be followed: a file created through it would
    // land outside the root.
    fs::create_symlink(personal_ / "made-later", root / "dangling");
    // A relative target counts from the folder that holds the link, so "../.." in root/a leads to
    // the personal folder. That is why "a/up/x" is refused, while "a/up", the data folder's name
    // and "a" come back to root/a and are accepted.
    fs::create_directory_symlink("../..", root / "a" / "up");
    const struct {
        fs::path path;
        fs::path inside;  // empty: refused
    } cases[] = {
        {root / "missing" / ".." / "out" / "file", {}},
        {root / "missing" / "more" / ".." / ".." / "out", {}},
        {root / "dangling", {}},
        {root / "a" / "up" / "x", {}},
        {root / "in" / ".." / ".." / "x", {}},  // ".." leaves where the link led
        {root / "missing" / ".." / "in" / "file", root / "a" / "file"},
        {root / "in" / "new" / "file", root / "a" / "new" / "file"},
        {root / "a" / "up" / fs::path(AppConstants::DataFolderName) / "a", root / "a"},
    };
    // A missing folder does not end the walk: in "missing/../out/file" the ".." returns to the
    // root, and "out" is then still followed to the outside.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        if (c.inside.empty()) EXPECT_THROW((void)ConfinedPath::Inside(root, c.path, "p"), ArgumentException);
        else EXPECT_EQ(ConfinedPath::Inside(root, c.path, "p"), c.inside);
    }
}

TEST_F(AppPathsTest, AWalkFromAResolvedFolderEndsWhereTheWholePathsWalkEnds) {
    using platform::core::PathResolution;
    const auto root = AppPaths::DataFolderPath();
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    fs::create_directory_symlink("a", root / "via");
    fs::create_directory_symlink(personal_, root / "a" / "out");
    fs::create_symlink("../b/file", root / "a" / "back");
    std::ofstream(root / "b" / "file") << "x";
    // ResolveBelow starts from a folder that is already resolved, here root/a in place of the link
    // "via", and has to end where a walk of the whole path does.
    const auto folder = PathResolution::Resolve(root / "via", "p");
    EXPECT_EQ(folder, root / "a");
    // "back" leads to ../b/file, counted from root/a, so both walks end at root/b/file; ".." ends
    // at the root.
    for (const char* name : {"file", "out", "out/x", "back", "..", "missing/../back"}) {
        SCOPED_TRACE(name);
        const auto whole = PathResolution::Resolve(root / "via" / name, "p");
        EXPECT_EQ(PathResolution::ResolveBelow(folder, name, "p"), whole);
        // The status the walk hands back is what a stat of the path says.
        std::optional<fs::file_status> last;
        EXPECT_EQ(PathResolution::ResolveBelow(folder, name, "p", last), whole);
        std::error_code ignored;
        // The error code overload keeps status() from throwing. For "missing/../back" it finds
        // nothing, as the system cannot pass through a folder that is not there, although the walk
        // resolves the path to root/b/file.
        if (last) EXPECT_EQ(last->type(), fs::status(root / "via" / name, ignored).type());
        else EXPECT_STREQ(name, "..") << "only a walk that ends going up has no status";
    }
}

TEST_F(AppPathsTest, PathsThatCannotBeFollowedAreArgumentErrors) {
    // Callers catch the argument error to skip one file; a file system error
    // would end a whole batch.
    const auto root = AppPaths::DataFolderPath();
    // The two links name each other, so following them never reaches an end.
    fs::create_symlink("loop-b", root / "loop-a");
    fs::create_symlink("loop-a", root / "loop-b");
    // One byte more than the 255 that common file systems allow for a name.
    const std::string longName(256, 'n');
    const fs::path cases[] = {root / longName, root / "missing" / longName / "x", root / "loop-a",
                              root / "loop-a" / "x"};
    for (const auto& path : cases) {
        SCOPED_TRACE(path.string().substr(0, 80));
        try {
            (void)ConfinedPath::Inside(root, path, "p");
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentException& e) {
            // Handlers are tried in order, so this one has to stand before the general one, which
            // catches what a caller would not expect.
            EXPECT_EQ(e.ParamName(), "p");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not an argument error: " << e.what();
        }
    }
    EXPECT_THROW((void)ConfinedPath::Join(root, {{longName, "name"}}), ArgumentException);
}

} // namespace
