#include "WebRenderTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/forms/Image.h"

namespace webtest {

using namespace platform::forms;

std::string FakeImageUrls::UrlOf(const ImageSource& source) {
    const auto* file = KindCast<FileImageSource>(&source);
    return file ? "/f/" + file->File() : std::string();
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
