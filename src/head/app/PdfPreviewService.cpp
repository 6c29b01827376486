/*
 * Makes a one-page PDF from a JPEG or PNG picture, writes it to the exports folder and offers it
 * to an optional presenter. CreatePdfPreview checks the name, reads the whole picture into memory
 * and has OnePagePdf draw it with cairo. The picture's first bytes, not its name, decide how it is
 * read. A JPEG's surface only points at the picture's bytes, so these must stay alive and
 * unchanged until the document is finished.
 */
#include "head/app/PdfPreviewService.h"

#include "head/app/FileOperations.h"
#include "head/app/PictureCodec.h"
#include "platform/core/Errors.h"
#include "platform/core/PlatformFolders.h"
#include "shared/app/ConfinedPath.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <turbojpeg.h>

#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace kelo::head {

namespace {

using platform::core::Exception;
using platform::core::FormatException;

struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct JpegRelease {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Surface = CairoSurface;

// Drawing calls such as cairo_paint return nothing and leave an error in their cairo object, so a
// single check after several calls catches a failure in any of them.
void Check(cairo_status_t status, std::string_view what) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw Exception("Cannot " + std::string(what) + ": " + cairo_status_to_string(status));
}

// A surface of the JPEG's size that carries the JPEG itself, which the PDF
// writer embeds without decoding it. The surface borrows jpeg.
Surface JpegSurface(const std::string& jpeg) {
    // Used only for the header: the picture's size is needed, its pixels are not.
    const std::unique_ptr<void, JpegRelease> decoder(tjInitDecompress());
    if (!decoder) throw Exception("Cannot start the JPEG decoder");
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    if (tjDecompressHeader3(decoder.get(), reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), &width,
                            &height, &subsampling, &colourspace)
        != 0)
        throw FormatException(std::string("The picture is no readable JPEG: ") + tjGetErrorStr2(decoder.get()));
    // A head cut before its frame header reads as a picture of no size.
    if (width <= 0 || height <= 0) throw FormatException("The picture is no readable JPEG: it has no size");
    // No pixels are ever drawn into this surface; the picture is in the attached JPEG data alone.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    Check(cairo_surface_status(surface.get()), "hold the picture");
    // The null callback means cairo does not free the bytes or report when it is done with them.
    // The caller's string has to outlive the surface.
    Check(cairo_surface_set_mime_data(surface.get(), CAIRO_MIME_TYPE_JPEG,
                                      reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), nullptr,
                                      nullptr),
          "hold the picture");
    return surface;
}

Surface PngSurface(const std::string& png) {
    Surface surface = DecodePng(png);
    if (!surface) throw FormatException("The picture is no readable PNG, or too large");
    return surface;
}

// The picture's surface; it may borrow picture.
Surface PictureSurface(const std::string& picture) {
    const std::string_view data = picture;
    // Data too short for either signature, including an empty picture, ends in the FormatException
    // below.
    if (data.starts_with("\xFF\xD8\xFF")) return JpegSurface(picture);
    if (data.starts_with("\x89PNG\r\n\x1A\n")) return PngSurface(picture);
    throw FormatException("The picture is neither a JPEG nor a PNG");
}

// The whole document, built in memory.
std::string OnePagePdf(const std::string& picture) {
    const auto image = PictureSurface(picture);
    // A camera stores a photo as its sensor saw it and says in EXIF how to turn it.
    const int orientation = std::string_view(picture).starts_with("\xFF\xD8\xFF") ? ExifOrientation(picture) : 1;
    // EXIF orientations 5 to 8 include a quarter turn, so the sides change places: a stored 4000
    // by 3000 picture with orientation 6 is 3000 wide and 4000 high when upright.
    const bool turned = orientation >= 5;
    const double width = turned ? cairo_image_surface_get_height(image.get()) : cairo_image_surface_get_width(image.get());
    const double height = turned ? cairo_image_surface_get_width(image.get()) : cairo_image_surface_get_height(image.get());

    // Declared before the page, which appends to it through its address and so must be destroyed
    // first.
    std::string document;
    const Surface page(cairo_pdf_surface_create_for_stream(
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &document, PdfPreviewService::PageWidth, PdfPreviewService::PageHeight));
    {
        // The inner block releases the drawing context before the page is finished.
        const std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(page.get()));
        // Each axis has its own factor, so the picture fills the page and takes on its
        // proportions. Cairo applies the later transform to the coordinates first: the picture is
        // turned upright, then scaled.
        cairo_scale(context.get(), PdfPreviewService::PageWidth / width, PdfPreviewService::PageHeight / height);
        const cairo_matrix_t upright = UprightMatrix(orientation, width, height);
        cairo_transform(context.get(), &upright);
        cairo_set_source_surface(context.get(), image.get(), 0, 0);
        cairo_paint(context.get());
        Check(cairo_status(context.get()), "draw the picture");
    }
    // Finishing sends the remaining output to the callback. Until then the document is incomplete,
    // and errors from that last output show only in the status afterwards.
    cairo_surface_finish(page.get());
    Check(cairo_surface_status(page.get()), "write the document");
    return document;
}

std::string PdfName(std::string_view fileName) {
    std::filesystem::path name{std::string(fileName)};
    // Replaces the last extension or adds one: "lake.jpg" and "lake" both give "lake.pdf", so the
    // later of the two replaces the earlier export.
    name.replace_extension(".pdf");
    return name.string();
}

} // namespace

std::filesystem::path PdfPreviewService::CreatePdfPreview(std::string_view fileName, std::istream& imageData) const {
    // The name is checked as it was given: its stem alone could hide a separator.
    ConfinedPath::CheckName(fileName, "fileName");
    // The exports folder is one the file server serves: the viewer can show it.
    const auto target = ConfinedPath::Join(PdfOutputPath().parent_path(), {{PdfName(fileName), "fileName"}});
    const std::string picture(std::istreambuf_iterator<char>(imageData), {});
    if (imageData.bad()) throw Exception("Cannot read the picture for '" + target.string() + "'");
    // The PDF is complete in memory before the target is written, so a picture that cannot be read
    // leaves an earlier export of that name as it was.
    std::istringstream document(OnePagePdf(picture));
    files::WriteReplacing(target, document);
    // Called after the write, so the presenter gets the path of a finished file. Without a
    // presenter the path is just returned.
    if (present_) present_(target, target.filename().string());
    return target;
}

std::filesystem::path PdfPreviewService::PdfOutputPath() {
    const auto folder = platform::core::PlatformFolders::Personal() / "Exports" / "Pictures" / "Pdf";
    // Asking for the path also prepares its folder, which CreatePdfPreview relies on; it uses only
    // the parent and puts its own file name there.
    files::EnsureFolder(folder);
    return folder / "Picture.pdf";
}

} // namespace kelo::head
