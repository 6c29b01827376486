/*
 * Holds at most one file and draws it as a modal sheet over the screen. Show stores the file and
 * counts lastId_ up, Render turns both into the region's markup, and Dismiss clears the file when
 * an event carries the id that Render wrote. Render changes nothing, so it gives the same result
 * until the next Show or Dismiss.
 */
#include "platform/web/render/ViewerSheet.h"

#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"

#include <utility>

namespace platform::web {

namespace attr = wire::attr;

std::string ViewerSheet::Id() const {
    std::string id = "v";
    id += std::to_string(lastId_);
    return id;
}

void ViewerSheet::Show(File file) {
    shown_ = std::move(file);
    // A new number for each file shown: after a second Show the id is "v2", so a late dismissal of
    // "v1" leaves the new file open.
    ++lastId_;
}

Node ViewerSheet::Render() const {
    Node layer("div");
    layer.Attr(attr::Region, wire::region::Viewer);
    // Without a file the region is still drawn, but empty.
    if (!shown_) return layer;
    layer.Class("k-modal k-viewer").Attr("role", "dialog").Attr("aria-modal", "true").Attr("aria-label", shown_->Name);
    Node& sheet = layer.Add(Node("div"));
    sheet.Class("k-viewer-sheet").Attr("id", Id());
    Node& bar = sheet.Add(Node("div"));
    bar.Class("k-viewer-bar");
    bar.AddElement("span", shown_->Name).Class("k-viewer-title");
    bar.AddElement("a", shown_->DownloadText).Class("k-viewer-download").Attr("href", shown_->DownloadUrl).Attr("download", shown_->Name);
    bar.AddElement("button", shown_->CloseText).Class("k-viewer-close").Attr("type", "button");
    switch (shown_->Kind) {
    case Content::Picture:
        sheet.Add(Node("img")).Class("k-viewer-content").Attr("src", shown_->Url).Attr("alt", shown_->Name);
        break;
    case Content::Video:
        sheet.Add(Node("video"))
            .Class("k-viewer-content")
            .Attr("src", shown_->Url)
            .Flag("controls", true)
            .Flag("playsinline", true);
        break;
    case Content::Pdf:
        sheet.Add(Node("iframe")).Class("k-viewer-content k-viewer-pdf").Attr("src", shown_->Url).Attr("title", shown_->Name);
        break;
    case Content::Other:
        break;
    }
    return layer;
}

bool ViewerSheet::Dismiss(const WebEvent& event) {
    if (!shown_ || event.id != Id()) return false;
    shown_.reset();
    return true;
}

} // namespace platform::web
