// The one-page PDF of a picture, read back with poppler's command-line
// tools (a test-only dependency: nothing links poppler).

#include "head/app/PdfPreviewService.h"

#include "TestPictures.h"

#include "platform/core/Errors.h"
#include "platform/core/PlatformFolders.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelo::head::PdfPreviewService;
using platform::core::PlatformFolders;

// A picture of one colour, encoded as a JPEG.
std::string Jpeg(int width, int height, std::array<unsigned char, 3> rgb) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), rgb.begin(), rgb.end());
    tjhandle encoder = tjInitCompress();
    // Given no buffer, the encoder allocates one itself, so the bytes are copied into the string
    // before tjFree gives it back. A failure gives an empty string.
    unsigned char* encoded = nullptr;
    unsigned long size = 0;
    const int failed =
        tjCompress2(encoder, pixels.data(), width, 0, height, TJPF_RGB, &encoded, &size, TJSAMP_444, 90, 0);
    std::string jpeg = failed ? std::string() : std::string(reinterpret_cast<char*>(encoded), size);
    tjFree(encoded);
    tjDestroy(encoder);
    return jpeg;
}

std::string Png(int width, int height) {
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    std::string png;
    cairo_surface_write_to_png_stream(
        surface.get(),
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo may hand the file over in several pieces, so they are appended one after
            // another.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    return png;
}

// Takes the command's standard output and leaves its exit code unread: a missing tool gives an
// empty text, and the expectations then fail on that.
std::string Run(const std::string& command) {
    std::string output;
    const std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) output.append(buffer.data(), n);
    return output;
}

// Keeps a path with a space, such as that of "no extension.pdf", one word for the shell. The path
// itself must hold no single quote.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// pdfinfo's value on a line "Name:   value".
std::string Info(const fs::path& pdf, const std::string& name) {
    std::istringstream lines(Run("pdfinfo " + Quoted(pdf)));
    // The name has to stand at the start of the line with its colon right after it. For "Pages"
    // the search for the value starts at position 6, past the colon, and skips the blanks.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + ":", 0) == 0) return line.substr(line.find_first_not_of(' ', name.size() + 1));
    return {};
}

struct Image {
    int width = 0;
    int height = 0;
    std::string encoding;
};

// The rows of pdfimages -list after its two header lines.
std::vector<Image> Images(const fs::path& pdf) {
    std::istringstream lines(Run("pdfimages -list " + Quoted(pdf)));
    std::vector<Image> images;
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream row(line);
        std::string page, number, type, colour, components, bits;
        Image image;
        row >> page >> number >> type >> image.width >> image.height >> colour >> components >> bits >> image.encoding;
        images.push_back(image);
    }
    return images;
}

// The document's page rasterised at one pixel per 8 points (75 x 100).
struct Page {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{nullptr, cairo_surface_destroy};
    int width = 0;
    int height = 0;
    char ColourAt(int x, int y) const {
        std::uint32_t pixel = 0;
        // Rows may be padded, so the offset goes by the stride: x = 37, y = 50 lies 50 strides and
        // 148 bytes in. Copied into an integer, the pixel has red in bits 16 to 23, green in 8 to
        // 15 and blue in 0 to 7, whatever the byte order.
        std::memcpy(&pixel, cairo_image_surface_get_data(surface.get()) + y * cairo_image_surface_get_stride(surface.get()) + x * 4, 4);
        return testpictures::ColourOf((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
};

Page Raster(const fs::path& pdf) {
    Page page;
    const auto png = pdf.parent_path() / "page";
    // At 9 dots and 72 points to the inch, 600 x 800 points come to 75 x 100 pixels. The tool adds
    // ".png" to the name itself. The picture lands beside the document, so Files() would list it
    // too.
    if (std::system(("pdftoppm -r 9 -singlefile -png " + Quoted(pdf) + " " + Quoted(png)).c_str()) != 0) return page;
    page.surface.reset(cairo_image_surface_create_from_png((png.string() + ".png").c_str()));
    // For a file it can't read, cairo returns a surface in an error state, not null. Dropping it
    // leaves the page empty, which is what the tests check for.
    if (cairo_surface_status(page.surface.get()) != CAIRO_STATUS_SUCCESS) {
        page.surface.reset();
        return page;
    }
    cairo_surface_flush(page.surface.get());
    page.width = cairo_image_surface_get_width(page.surface.get());
    page.height = cairo_image_surface_get_height(page.surface.get());
    return page;
}

class PdfPreviewServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folder.
        // What an earlier run with the same id left behind is removed first.
        personal_ = fs::temp_directory_path() / ("kelo-pdf-" + std::to_string(::getpid()));
        fs::remove_all(personal_);
        fs::create_directories(personal_);
        PlatformFolders::SetPersonal(personal_);
    }
    void TearDown() override {
        // The setting is shared by the whole process, so it must not go on pointing at a folder
        // that is about to be deleted.
        PlatformFolders::SetPersonal({});
        fs::remove_all(personal_);
    }

    // Builds a service for this one call and returns the document's path. The callback shows
    // nothing but notes what it was given in presented_, so a test can also see that a failed
    // export was not shown.
    fs::path Create(const std::string& name, const std::string& picture) {
        std::istringstream data(picture);
        return PdfPreviewService([this](const fs::path& file, const std::string& shownAs) {
                   presented_.emplace_back(file, shownAs);
               }).CreatePdfPreview(name, data);
    }

    // A directory is listed in no fixed order, so a test that expects more than one name has to
    // sort them.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(Exports())) names.push_back(item.path().filename().string());
        return names;
    }

    // Where the documents go: a folder the file server serves.
    static fs::path Exports() { return PdfPreviewService::PdfOutputPath().parent_path(); }

    fs::path personal_;
    // Each document shown, with the name it was shown under.
    std::vector<std::pair<fs::path, std::string>> presented_;
};

TEST_F(PdfPreviewServiceTest, APictureIsStretchedOverOneStandingPageUnderItsNameAsPdf) {
    const struct {
        const char* name;
        std::string picture;
        const char* file;
        Image embedded;
    } cases[] = {
        {"photo.jpg", Jpeg(640, 480, {200, 30, 30}), "photo.pdf", {640, 480, "jpeg"}},
        {"scan.png", Png(30, 20), "scan.pdf", {30, 20, "image"}},
        {"no extension", Jpeg(16, 16, {0, 0, 0}), "no extension.pdf", {16, 16, "jpeg"}},
        {"Wagen ä.jpeg", Jpeg(300, 400, {0, 0, 0}), "Wagen ä.pdf", {300, 400, "jpeg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pdf = Create(c.name, c.picture);
        EXPECT_EQ(pdf, Exports() / c.file);
        EXPECT_EQ(Info(pdf, "Pages"), "1");
        EXPECT_EQ(Info(pdf, "Page size"), "600 x 800 pts");
        const auto images = Images(pdf);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].width, c.embedded.width);
        EXPECT_EQ(images[0].height, c.embedded.height);
        // A JPEG goes in as it is, without being decoded and encoded again.
        EXPECT_EQ(images[0].encoding, c.embedded.encoding);
    }
}

TEST_F(PdfPreviewServiceTest, ThePictureCoversTheWholePage) {
    const auto page = Raster(Create("red.jpg", Jpeg(64, 48, {220, 0, 0})));
    ASSERT_TRUE(page.surface);
    EXPECT_EQ(page.width, 75);
    EXPECT_EQ(page.height, 100);
    // A picture that kept its shape would leave paper bare: 64 x 48 scaled to the page's width of
    // 600 points is 450 high, not 800, and some of the corners would not be red.
    for (const auto& [x, y] : {std::pair{0, 0}, {page.width - 1, 0}, {0, page.height - 1}, {page.width - 1, page.height - 1}, {37, 50}})
        EXPECT_EQ(page.ColourAt(x, y), 'R') << x << "," << y;
}

TEST_F(PdfPreviewServiceTest, APhotoIsTurnedUprightByItsExifOrientation) {
    // Stored 80x40: green top left, red bottom left, blue on the right.
    const struct {
        int orientation;
        const char* green;
        const char* red;
    } cases[] = {
        {1, "TL", "BL"},
        {3, "BR", "TR"}, // upside down
        {6, "TR", "TL"}, // to be turned a quarter clockwise
        {8, "BL", "BR"}, // to be turned a quarter anticlockwise
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation);
        const auto page = Raster(Create("photo.jpg", testpictures::QuadrantJpeg(80, 40, c.orientation)));
        ASSERT_TRUE(page.surface);
        const auto colourIn = [&](std::string_view corner) {
            // Looks at the middle of a quarter, away from the edges where JPEG and scaling mix the
            // colours: on 75 x 100 pixels "TL" is 18, 25 and "BR" is 56, 75.
            return page.ColourAt(corner[1] == 'L' ? page.width / 4 : page.width * 3 / 4,
                                 corner[0] == 'T' ? page.height / 4 : page.height * 3 / 4);
        };
        EXPECT_EQ(colourIn(c.green), 'G');
        EXPECT_EQ(colourIn(c.red), 'R');
    }
}

TEST_F(PdfPreviewServiceTest, EachExportIsShownAndASecondOfTheNameReplacesTheFirst) {
    Create("photo.jpg", Jpeg(40, 30, {0, 0, 0}));
    const auto pdf = Create("photo.jpg", Jpeg(80, 60, {0, 0, 0}));
    // The same path and name twice: the second export is shown again although it adds no file to
    // the folder.
    EXPECT_EQ(presented_, (std::vector<std::pair<fs::path, std::string>>(2, {pdf, "photo.pdf"})));
    const auto images = Images(pdf);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, 80);
    EXPECT_EQ(Files(), std::vector<std::string>{"photo.pdf"});
}

TEST_F(PdfPreviewServiceTest, AFailureLeavesNoHalfWrittenFileAndKeepsTheOldDocument) {
    { std::ofstream(Exports() / "photo.pdf") << "the earlier document"; }
    const auto jpeg = Jpeg(40, 30, {0, 0, 0});
    const auto png = Png(30, 20);
    const struct {
        const char* what;
        std::string picture;
    } unreadable[] = {
        {"no picture", "hello"},
        {"empty", ""},
        {"a GIF", "GIF89a\x01\0\x01\0"},
        {"a JPEG's first bytes only", jpeg.substr(0, 20)},
        {"a PNG cut short", png.substr(0, png.size() / 2)},
    };
    // All of these go under the name of the document written above, so any of the failures could
    // damage it; the text read back after the loop shows that none did.
    for (const auto& c : unreadable) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Create("photo.jpg", c.picture), platform::core::FormatException);
    }
    std::ifstream kept(Exports() / "photo.pdf");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the earlier document");

    // The document is complete but cannot take the place of what is there.
    fs::create_directory(Exports() / "folder.pdf");
    // With something inside, the folder cannot be cleared away as an empty one could, so the
    // finished document has nowhere to go.
    fs::create_directory(Exports() / "folder.pdf" / "inside");
    EXPECT_THROW(Create("folder.jpg", jpeg), platform::core::Exception);
    auto files = Files();
    std::sort(files.begin(), files.end());
    // Two names and no third: the document that found no place has left nothing beside them.
    EXPECT_EQ(files, (std::vector<std::string>{"folder.pdf", "photo.pdf"}));
    EXPECT_TRUE(presented_.empty()) << "a failed export shows nothing";
}

TEST_F(PdfPreviewServiceTest, NamesThatLeaveTheExportsFolderAreRefused) {
    const auto jpeg = Jpeg(8, 8, {0, 0, 0});
    // The first three name no file and the rest hold a slash. The last is absolute, and joining an
    // absolute path to a folder drops the folder altogether.
    for (const std::string name : {"", ".", "..", "../photo.jpg", "a/photo.jpg", "/tmp/photo.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Create(name, jpeg), platform::core::ArgumentException);
    }
    EXPECT_TRUE(Files().empty());
}

TEST_F(PdfPreviewServiceTest, TheOutputPathLiesInItsOwnFoldersWhichAreCreated) {
    const auto path = PdfPreviewService::PdfOutputPath();
    EXPECT_EQ(path, personal_ / "Exports" / "Pictures" / "Pdf" / "Picture.pdf");
    // Asking for the path makes its folders but not the file.
    EXPECT_TRUE(fs::is_directory(path.parent_path()));
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
