#pragma once

#include "platform/web/render/Html.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform::web {

struct WebEvent;

// The sheet that shows one of the owner's files over the screen: a picture,
// a video or a PDF inline (a PDF only where the browser shows PDFs), and
// always a link to download it, which is all a file of another kind gets.
// The browser closes it with a "sheet-dismiss" event naming its id ("vN").
class ViewerSheet {
public:
    enum class Content { Picture, Video, Pdf, Other };
    struct File {
        std::string Name;
        // Addresses of the file: to show it, and to download it.
        std::string Url;
        std::string DownloadUrl;
        Content Kind = Content::Other;
        // The texts of the link that downloads the file and of the close button.
        std::string DownloadText = "Download";
        std::string CloseText = "Close";
    };

    // Shows the file in place of any other.
    void Show(File file);
    const std::optional<File>& Shown() const noexcept { return shown_; }

    // The "viewer" region.
    Node Render() const;

    // Closes the sheet the event names; false when it is not shown.
    bool Dismiss(const WebEvent& event);

private:
    std::string Id() const;

    std::optional<File> shown_;
    std::uint64_t lastId_ = 0;
};

} // namespace platform::web
