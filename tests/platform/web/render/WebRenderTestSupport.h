#pragma once

#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/Page.h"
#include "platform/web/WebEvent.h"
#include "platform/web/render/ElementRenderer.h"
#include "platform/web/render/RenderPump.h"
#include "platform/web/render/Screen.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace webtest {

// Image URLs named after the file: "/f/<file>"; the pictures' sizes those a test gives.
class FakeImageUrls final : public platform::web::IImageUrls {
public:
    std::string UrlOf(const platform::forms::ImageSource& source) override;
    std::optional<platform::web::PixelSize> PixelSizeOf(const platform::forms::ImageSource& source) override;

    std::map<std::string, platform::web::PixelSize> sizes;
};

// What a browser tab makes of the pushes: each region's HTML, whole regions
// replaced and element patches put in place of the element with their id.
// A push that does not build on the revision it has, or a patch whose
// element it lacks, leaves it behind (Behind) until it takes the whole
// screen again (Resync).
class BrowserCopy final : public platform::web::IRegionSink {
public:
    void Push(std::uint64_t rev, const platform::web::ScreenChanges& changed) override;
    void Resync(std::uint64_t rev, const std::vector<platform::web::Region>& regions);
    // Stops taking pushes, as a tab whose stream broke.
    void Miss() { missing = true; }

    std::map<std::string, std::string> regions;
    std::uint64_t revision = 0;
    bool missing = false;
    bool behind = false;
    // The bytes of the patches and regions of the last push.
    std::size_t lastBytes = 0;
};

// An application with a screen over it, and a content page whose content
// is a vertical stack that tests fill.
class WebRenderTest : public ::testing::Test {
protected:
    WebRenderTest();
    ~WebRenderTest() override;

    // Draws the screen once, so that every shown element has its id.
    void RenderOnce() { screen.RenderRegions(); }
    // An event aimed at an element (by its id).
    static platform::web::WebEvent EventFor(const platform::forms::Element& element, platform::web::EventType type);
    // The HTML of one region of the screen, drawn now; empty when there is no such region.
    std::string RegionHtml(const std::string& id);

    std::unique_ptr<platform::forms::Application> app;
    FakeImageUrls images;
    platform::web::Screen screen;
    std::shared_ptr<platform::forms::ContentPage> page;
    std::shared_ptr<platform::forms::StackLayout> stack;
};

} // namespace webtest
