#pragma once

#include "platform/web/render/ViewerSheet.h"
#include "platform/web/server/HttpServer.h"

#include <filesystem>
#include <functional>
#include <string>

namespace kelo::head {

// Shows one of the owner's files in the viewer sheet, on every tab: what it
// is comes from its first bytes, never from its name. Main thread only.
class FileViewer {
public:
    // redraw asks for the screen to be drawn again.
    FileViewer(platform::web::HttpServer& server, platform::web::ViewerSheet& sheet, std::function<void()> redraw)
        : server_(server), sheet_(sheet), redraw_(std::move(redraw)) {}

    // Shows the file under the name; false, with nothing shown, when it is
    // not inside the served folders or cannot be read.
    bool Show(const std::filesystem::path& file, const std::string& name);

private:
    platform::web::HttpServer& server_;
    platform::web::ViewerSheet& sheet_;
    std::function<void()> redraw_;
};

} // namespace kelo::head
