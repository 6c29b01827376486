#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <utility>

namespace kelo::head {

// Turns one picture into a single-page PDF document in the exports folder
// and shows it over the screen.
class PdfPreviewService {
public:
    // Shows a written document (its path, and the name to show it under).
    using Presenter = std::function<void(const std::filesystem::path&, const std::string&)>;

    explicit PdfPreviewService(Presenter present = {}) : present_(std::move(present)) {}

    // The page, in points; the picture is stretched over all of it.
    static constexpr double PageWidth = 600;
    static constexpr double PageHeight = 800;

    // Writes the picture (JPEG or PNG, told by its first bytes) as the folder
    // of PdfOutputPath / the file name with its extension made ".pdf", replacing a document of
    // that name only once the new one is complete, shows it through the
    // presenter and returns that path.
    // A JPEG is embedded as it is. Throws ArgumentException naming fileName
    // for a name that is not one plain file name, FormatException for data
    // that is no readable picture and Exception when the document cannot be
    // made or written; nothing is left behind then.
    std::filesystem::path CreatePdfPreview(std::string_view fileName, std::istream& imageData) const;

    // personal / Exports / Pictures / Pdf / Picture.pdf, its folders created.
    static std::filesystem::path PdfOutputPath();

private:
    Presenter present_;
};

} // namespace kelo::head
