#include "WebRenderTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/forms/Image.h"

#include <array>
#include <string_view>

namespace webtest {

using namespace platform::forms;

std::string FakeImageUrls::UrlOf(const ImageSource& source) {
    const auto* file = KindCast<FileImageSource>(&source);
    return file ? "/f/" + file->File() : std::string();
}

namespace {

bool IsVoidTag(std::string_view tag) {
    constexpr std::array Void{"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"};
    for (const std::string_view known : Void)
        if (tag == known) return true;
    return false;
}

// The end of the element whose start tag begins at `start`: texts and values
// are escaped, so every '<' begins a tag.
std::size_t ElementEnd(const std::string& html, std::size_t start) {
    int depth = 0;
    for (std::size_t at = start; at < html.size(); at = html.find('<', at + 1)) {
        const std::size_t close = html.find('>', at);
        if (html[at + 1] == '/') {
            if (--depth == 0) return close + 1;
            continue;
        }
        const std::size_t nameEnd = html.find_first_of(" >", at + 1);
        if (!IsVoidTag(std::string_view(html).substr(at + 1, nameEnd - at - 1))) ++depth;
        else if (depth == 0) return close + 1;
    }
    return std::string::npos;
}

} // namespace

std::optional<std::string> ApplyPatch(const std::string& html, const platform::web::ElementPatch& patch) {
    const std::size_t attribute = html.find(" id=\"" + patch.Id + "\"");
    if (attribute == std::string::npos) return std::nullopt;
    const std::size_t start = html.rfind('<', attribute);
    const std::size_t end = ElementEnd(html, start);
    return html.substr(0, start) + patch.Html + html.substr(end);
}

void BrowserCopy::Push(std::uint64_t rev, const platform::web::ScreenChanges& changed) {
    if (missing || behind) return;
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
    for (const auto& patch : changed.Patches) {
        lastBytes += patch.Html.size();
        bool found = false;
        for (auto& [id, html] : regions) {
            if (auto patched = ApplyPatch(html, patch)) {
                html = std::move(*patched);
                found = true;
                break;
            }
        }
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

WebRenderTest::~WebRenderTest() { platform::async::Dispatcher::Main().RunUntilIdle(); }

platform::web::WebEvent WebRenderTest::EventFor(const Element& element, std::string type) {
    platform::web::WebEvent event;
    event.type = std::move(type);
    event.id = platform::web::Screen::ElementId(element);
    return event;
}

std::string WebRenderTest::RegionHtml(const std::string& id) {
    for (const auto& region : screen.RenderRegions())
        if (region.Id == id) return region.Html;
    return {};
}

} // namespace webtest
