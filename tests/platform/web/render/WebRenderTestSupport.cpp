/*
 * Gives render tests a screen without a server or browser. The fixture builds an application
 * around one empty stack and puts a Screen over it, with the fake supplying picture addresses and
 * sizes. BrowserCopy applies numbered changes to its stored HTML and, once out of step, ignores
 * pushes until Resync.
 */
#include "WebRenderTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/forms/Image.h"
#include "platform/web/render/Html.h"

namespace webtest {

using namespace platform::forms;

std::string FakeImageUrls::UrlOf(const ImageSource& source) {
    const auto* file = KindCast<FileImageSource>(&source);
    return file ? "/f/" + file->File() : std::string();
}

std::optional<platform::web::PixelSize> FakeImageUrls::PixelSizeOf(const ImageSource& source) {
    const auto* file = KindCast<FileImageSource>(&source);
    const auto known = file ? sizes.find(file->File()) : sizes.end();
    if (known == sizes.end()) return std::nullopt;
    return known->second;
}

void BrowserCopy::Push(std::uint64_t rev, const platform::web::ScreenChanges& changed) {
    if (missing || behind) return;
    // Revisions must follow without a gap: a copy at 5 takes 6, while 7 gives 6 != 5 and marks it
    // behind with its HTML untouched.
    if (rev - 1 != revision) {
        behind = true;
        return;
    }
    lastBytes = 0;
    for (const auto& region : changed.Regions) {
        lastBytes += region.Html.size();
        if (region.Html.empty()) regions.erase(region.Id);
        else regions[region.Id] = region.Html;
    }
    // Patches come after whole regions, so they can land in a region that this same push brought
    // in.
    for (const auto& patch : changed.Patches) {
        lastBytes += patch.Html.size();
        bool found = false;
        for (auto& [id, html] : regions) {
            found = platform::web::ReplaceElement(html, patch.Id, patch.Html);
            if (found) break;
        }
        // Regions and patches applied before the miss stay, but the revision does not advance.
        if (!found) {
            behind = true;
            return;
        }
    }
    revision = rev;
}

void BrowserCopy::Resync(std::uint64_t rev, const std::vector<platform::web::Region>& whole) {
    regions.clear();
    for (const auto& region : whole) regions[region.Id] = region.Html;
    revision = rev;
    missing = false;
    behind = false;
}

WebRenderTest::WebRenderTest()
    : app(std::make_unique<Application>()), screen(*app, images), page(std::make_shared<ContentPage>()),
      stack(std::make_shared<StackLayout>()) {
    page->SetContent(stack);
    app->SetMainPage(page);
}

// Queued work runs here while app, screen and page still exist; members are destroyed only after
// this body.
WebRenderTest::~WebRenderTest() { platform::async::Dispatcher::Main().RunUntilIdle(); }

platform::web::WebEvent WebRenderTest::EventFor(const Element& element, platform::web::EventType type) {
    platform::web::WebEvent event;
    event.type = type;
    event.id = platform::web::Screen::ElementId(element);
    return event;
}

std::string WebRenderTest::RegionHtml(const std::string& id) {
    for (const auto& region : screen.RenderRegions())
        if (region.Id == id) return region.Html;
    return {};
}

} // namespace webtest
