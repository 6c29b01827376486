#pragma once

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/web/server/HttpServer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::web {
class PickerSheet;
}

namespace kelo::head {

class TabEffects;

// One pick of files through the picker sheet: the sheet opens on every tab,
// the tab that asked is told to open its file chooser at once (which a
// browser allows only while the tap that asked still counts), and the
// chosen files arrive through the server's upload endpoint, checked by
// their content against the pick's limits. A refused upload leaves the
// sheet open for another try. Cancel, or a newer pick, ends the pick with
// nothing. Main thread only.
class FilePicker {
public:
    struct Request {
        std::string Title;
        // The file input's accept list: what the browser offers first.
        std::string Accept;
        // The camera on a phone.
        bool Capture = false;
        platform::web::UploadLimits Limits;
    };
    // The files, in the order sent, under dataFolder/incoming; nothing when
    // the owner cancelled or a newer pick took its place.
    using Result = std::optional<std::vector<platform::web::UploadedFile>>;

    // redraw asks for the screen to be drawn again.
    FilePicker(platform::web::HttpServer& server, platform::web::PickerSheet& sheet, TabEffects& effects,
               std::function<void()> redraw);
    FilePicker(const FilePicker&) = delete;
    FilePicker& operator=(const FilePicker&) = delete;

    platform::async::Task<Result> PickAsync(Request request);

private:
    void Finish(std::string pickId, Result result);

    platform::web::HttpServer& server_;
    platform::web::PickerSheet& sheet_;
    TabEffects& effects_;
    std::function<void()> redraw_;
    std::string pending_;
    platform::async::TaskCompletionSource<Result> completion_;
};

} // namespace kelo::head
