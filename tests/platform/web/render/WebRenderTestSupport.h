#pragma once

#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/Page.h"
#include "platform/web/WebEvent.h"
#include "platform/web/render/ElementRenderer.h"
#include "platform/web/render/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace webtest {

// Image URLs named after the file: "/f/<file>".
class FakeImageUrls final : public platform::web::IImageUrls {
public:
    std::string UrlOf(const platform::forms::ImageSource& source) override;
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
    static platform::web::WebEvent EventFor(const platform::forms::Element& element, std::string type);
    // The HTML of one region of the screen, drawn now; empty when there is no such region.
    std::string RegionHtml(const std::string& id);

    std::unique_ptr<platform::forms::Application> app;
    FakeImageUrls images;
    platform::web::Screen screen;
    std::shared_ptr<platform::forms::ContentPage> page;
    std::shared_ptr<platform::forms::StackLayout> stack;
};

} // namespace webtest
