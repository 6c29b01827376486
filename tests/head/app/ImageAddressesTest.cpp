/*
 * Checks which image sources get a URL and of what kind: a picture in the bundle gets the bundle's
 * address, a file in the records folder a "/f/" address with a capability id, and the other
 * sources tried here an empty string. The fixture builds the files on disk and shares its bundle
 * and registry with the resolver under test, so a test can cut the id out of a URL and look it up
 * in the registry. Thumbnail addresses and pixel sizes are checked over the same files.
 */
#include "head/app/ImageAddresses.h"

#include "TestPictures.h"

#include "platform/forms/Image.h"
#include "platform/web/server/CapabilityRegistry.h"
#include "platform/web/server/StaticAssets.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;
using kelo::head::ImageAddresses;

// The records folder holds a picture and a link that leads out of it; a
// secret lies beside the folder.
class ImageAddressesTest : public ::testing::Test {
protected:
    // The member objects are built before this runs, so the registry and the resolver get the
    // records path first and the files appear afterwards. Clearing the sandbox first drops what an
    // earlier run with the same process id may have left.
    void SetUp() override {
        sandbox_ = fs::temp_directory_path() / ("kelo-images-" + std::to_string(::getpid()));
        fs::remove_all(sandbox_);
        // An ofstream creates a file but not its parent folders, so the folders have to come
        // first.
        fs::create_directories(records_ / "car" / "media");
        std::ofstream(records_ / "car" / "media" / "front.jpg") << "jpeg";
        std::ofstream(sandbox_ / "secret.png") << "secret";
        // By its path the link lies within the records folder, but "car/escape/secret.png" leads
        // to secret.png in the sandbox, one level above records.
        fs::create_directory_symlink(sandbox_, records_ / "car" / "escape");
        bundle_.Add("menu-contacts.png", "png", "image/png");
        bundle_.Add("main.js", "js", "text/javascript");
    }
    // remove_all deletes a symbolic link itself without following it, so the link back to the
    // sandbox causes no endless walk.
    void TearDown() override { fs::remove_all(sandbox_); }

    std::string UrlOf(const std::string& file) {
        return images_.UrlOf(*platform::forms::ImageSource::FromFile(file));
    }

    fs::path sandbox_;
    // Spelled out again because sandbox_ is still empty when members are initialised, while files_
    // and images_ need the path in their constructors. It must stay declared above both, and must
    // match what SetUp puts in sandbox_.
    fs::path records_ = fs::temp_directory_path() / ("kelo-images-" + std::to_string(::getpid())) / "records";
    platform::web::StaticAssets bundle_;
    platform::web::CapabilityRegistry files_{{records_}};
    // Comes last since it is built from the three members above. The bundle gets its entries only
    // in SetUp, so the bundle cases pass only if the resolver sees additions made after its
    // construction.
    ImageAddresses images_{bundle_, files_, records_};
};

TEST_F(ImageAddressesTest, BundleImagesByNameRecordFilesByCapabilityAndNothingElse) {
    enum class Kind { None, Bundle, Capability };
    struct Case {
        std::string file;
        Kind kind;
    };
    const Case cases[] = {
        {"menu-contacts.png", Kind::Bundle},
        {"", Kind::None},
        {"unknown.png", Kind::None},                   // not in the bundle
        {"main.js", Kind::None},                       // in the bundle, but no image
        {"front.jpg", Kind::None},                     // a plain name is only ever the bundle's
        {(records_ / "car/media/front.jpg").string(), Kind::Capability},
        {"car/media/front.jpg", Kind::Capability},     // relative to the records folder
        {"car/media/../media/front.jpg", Kind::Capability},
        {"car/media/missing.jpg", Kind::None},
        {"car/media", Kind::None},                     // a folder
        {"../secret.png", Kind::None},
        {(sandbox_ / "secret.png").string(), Kind::None},
        {"car/escape/secret.png", Kind::None},         // a link out of the records folder
        {"/etc/passwd", Kind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string url = UrlOf(c.file);
        switch (c.kind) {
        case Kind::None: EXPECT_EQ(url, ""); break;
        case Kind::Bundle: EXPECT_EQ(url, bundle_.AddressOf(c.file)); break;
        case Kind::Capability:
            ASSERT_EQ(url.rfind("/f/", 0), 0U) << url;
            // "/f/" is three characters long, so substr(3) leaves the bare id that the registry
            // knows.
            const auto entry = files_.Find(url.substr(3));
            ASSERT_TRUE(entry);
            // The absolute path, the relative one and the one with ".." must all end at this one
            // file. canonical() also resolves links in the temporary folder's own path, so the
            // comparison holds where that folder is itself a link.
            EXPECT_EQ(entry->path, fs::canonical(records_ / "car/media/front.jpg"));
            break;
        }
    }
}

TEST_F(ImageAddressesTest, AFileKeepsOneAddressAndSourcesOtherThanFilesHaveNone) {
    const std::string first = UrlOf("car/media/front.jpg");
    EXPECT_FALSE(first.empty());
    // The absolute spelling gives the address already handed out for the relative one, so the id
    // belongs to the file and not to the text that named it.
    EXPECT_EQ(UrlOf((records_ / "car/media/front.jpg").string()), first);
    EXPECT_EQ(images_.UrlOf(platform::forms::FontImageSource()), "");
}

// A file replaced under the same name, or that left the screen, gets a new
// address; the old one serves nothing.
TEST_F(ImageAddressesTest, AReplacedFileOrOneThatLeftTheScreenGetsANewAddress) {
    const std::string first = UrlOf("car/media/front.jpg");
    // Removing the file first makes the next line create a new one under the old name instead of
    // overwriting it in place. The content also grows, from 4 to 15 bytes.
    fs::remove(records_ / "car/media/front.jpg");
    std::ofstream(records_ / "car/media/front.jpg") << "another picture";
    const std::string second = UrlOf("car/media/front.jpg");
    EXPECT_NE(second, first);
    // The path exists again by now, but the old id must not serve the new content.
    EXPECT_FALSE(files_.Open(first.substr(3)));
    EXPECT_TRUE(files_.Open(second.substr(3)));

    // An empty set means that nothing is on screen, so the second id lapses although its file has
    // not changed.
    files_.RetainShown({});
    const std::string third = UrlOf("car/media/front.jpg");
    EXPECT_NE(third, second);
    EXPECT_FALSE(files_.Open(second.substr(3)));
}

// A thumbnail address carries the same id as the file's own address, under "/t/" and with the
// wanted size as its query, so both depend on the same registry entry.
TEST_F(ImageAddressesTest, ListCellsGetThumbnailsOfARecordFileAndBundleImagesWhole) {
    const auto source = platform::forms::ImageSource::FromFile("car/media/front.jpg");
    const std::string file = images_.UrlOf(*source);
    ASSERT_EQ(file.rfind("/f/", 0), 0U) << file;
    const std::string id = file.substr(3);
    EXPECT_EQ(images_.ThumbnailUrlOf(*source, 810, 420), "/t/" + id + "?w=810&h=420");
    // Each side is limited to 4096 by itself: 9000 by 5000 becomes 4096 by 4096, so the
    // proportions of the request are not kept.
    EXPECT_EQ(images_.ThumbnailUrlOf(*source, 9000, 5000), "/t/" + id + "?w=4096&h=4096") << "within the bounds";
    EXPECT_EQ(images_.ThumbnailUrlOf(*source, 0, 420), file) << "no size known";

    const auto bundle = platform::forms::ImageSource::FromFile("menu-contacts.png");
    EXPECT_EQ(images_.ThumbnailUrlOf(*bundle, 100, 100), bundle_.AddressOf("menu-contacts.png"));
    // A file refused an address gets no thumbnail either, so the size request opens no way around
    // the folder check.
    EXPECT_EQ(images_.ThumbnailUrlOf(*platform::forms::ImageSource::FromFile("car/escape/secret.png"), 100, 100), "");
}

// The box of a record file's picture is its size as shown upright, read from
// its header; a replaced file is read again, and anything else has none.
TEST_F(ImageAddressesTest, ARecordPicturesSizeIsItsUprightSizeFromItsHeader) {
    // Deletes before writing, so a second call with the same name replaces the file. The text is
    // written by its length, so zero bytes in a picture header reach the disk too.
    const auto write = [&](const std::string& name, const std::string& bytes) {
        fs::remove(records_ / "car/media" / name);
        std::ofstream(records_ / "car/media" / name, std::ios::binary) << bytes;
    };
    write("wide.jpg", testpictures::QuadrantJpeg(64, 32));
    // The same 64 by 32 picture with 6 as the last argument must be reported as 32 by 64, with its
    // sides swapped.
    write("turned.jpg", testpictures::QuadrantJpeg(64, 32, 6));
    // A PNG's signature and IHDR chunk: 300 by 200.
    write("plain.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\xc8\x08\x02\0\0\0", 29));
    // Turns a missing size into "none", so that one table of texts can hold both outcomes.
    const auto sizeOf = [&](const std::string& file) -> std::string {
        const auto size = images_.PixelSizeOf(*platform::forms::ImageSource::FromFile(file));
        return size ? std::to_string(size->Width) + "x" + std::to_string(size->Height) : "none";
    };
    const std::pair<std::string, std::string> cases[] = {
        {"car/media/wide.jpg", "64x32"},
        {"car/media/turned.jpg", "32x64"},
        {"car/media/plain.png", "300x200"},
        {"car/media/front.jpg", "none"},  // no picture
        {"menu-contacts.png", "none"},    // the bundle's pictures are sized by their pages
        {"car/escape/secret.png", "none"},
        {"car/media/missing.jpg", "none"},
    };
    for (const auto& [file, expected] : cases) EXPECT_EQ(sizeOf(file), expected) << file;

    // Asking for the address, after the size was already read above, makes the file known in its
    // old state. Once it is rewritten, the answer must be 16 by 48 and not a remembered 64 by 32.
    UrlOf("car/media/wide.jpg");
    write("wide.jpg", testpictures::QuadrantJpeg(16, 48));
    EXPECT_EQ(sizeOf("car/media/wide.jpg"), "16x48");
}

} // namespace
