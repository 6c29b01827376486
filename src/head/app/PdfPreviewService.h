#pragma once

#include <filesystem>
#include <istream>
#include <string_view>

namespace kelo::head {

// Turns one picture into a single-page PDF document in the personal folder,
// for the viewer to show.
class PdfPreviewService {
public:
    // The page, in points; the picture is stretched over all of it.
    static constexpr double PageWidth = 600;
    static constexpr double PageHeight = 800;

    // Writes the picture (JPEG or PNG, told by its first bytes) as personal /
    // the file name with its extension made ".pdf", replacing a document of
    // that name only once the new one is complete, and returns that path.
    // A JPEG is embedded as it is. Throws ArgumentException naming fileName
    // for a name that is not one plain file name, FormatException for data
    // that is no readable picture and Exception when the document cannot be
    // made or written; nothing is left behind then.
    std::filesystem::path CreatePdfPreview(std::string_view fileName, std::istream& imageData) const;

    // personal / Exports / Pictures / Pdf / Picture.pdf, its folders created.
    static std::filesystem::path PdfOutputPath();
};

} // namespace kelo::head
