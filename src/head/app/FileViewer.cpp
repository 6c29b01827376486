/*
 * Turns a file on disk into something the viewer sheet can display. The first bytes decide the
 * kind of content, the server's registry gives out two addresses for the same file, and only then
 * is the sheet filled and a redraw requested. The server and the sheet are held by reference, so
 * both must outlive the viewer.
 */
#include "head/app/FileViewer.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/web/server/CapabilityRegistry.h"
#include "platform/web/server/ContentSniffer.h"
#include "shared/app/AppResources.h"

#include <fstream>

namespace kelo::head {

namespace {

using Content = platform::web::ViewerSheet::Content;
using platform::web::FileKind;

// HEIC pictures show in few browsers: they are offered for download.
Content ContentOf(FileKind kind) {
    switch (kind) {
    case FileKind::Jpeg:
    case FileKind::Png:
    case FileKind::Gif:
    case FileKind::Webp:
        return Content::Picture;
    case FileKind::Mp4:
    case FileKind::QuickTime:
        return Content::Video;
    case FileKind::Pdf:
        return Content::Pdf;
    default:
        return Content::Other;
    }
}

} // namespace

bool FileViewer::Show(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    std::string head(platform::web::kSniffBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer sets the end and fail flags but not bad, so it still passes;
    // the resize below then cuts off the zero padding.
    if (in.bad() || !in.is_open()) return false;
    head.resize(static_cast<std::size_t>(in.gcount()));
    try {
        auto& files = server_.Files();
        // Both registrations run before the sheet is touched, so a refusal leaves it as it was.
        sheet_.Show({name, "/f/" + files.Register(file, name), "/f/" + files.Register(file, name, true),
                     ContentOf(platform::web::SniffFileKind(head)), AppResources::DownloadText(),
                     AppResources::CloseText()});
    } catch (const platform::core::ArgumentException&) {
        platform::core::Log::Error("A file outside the served folders was not shown");
        return false;
    }
    redraw_();
    return true;
}

} // namespace kelo::head
