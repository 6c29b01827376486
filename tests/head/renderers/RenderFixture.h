#pragma once

#include "platform/forms/Element.h"
#include "platform/web/render/ElementRenderer.h"
#include "platform/web/render/Screen.h"

#include <memory>
#include <string>

namespace kelo::test {

class NoImages final : public platform::web::IImageUrls {
public:
    std::string UrlOf(const platform::forms::ImageSource&) override { return {}; }
};

// Draws single elements with the renderers a registry holds: the stock ones
// plus whatever the test registers, children drawn the same way.
class RenderFixture final : public platform::web::RenderContext {
public:
    RenderFixture() { platform::web::RegisterStockRenderers(registry_); }

    platform::web::WebRendererRegistry& Registry() { return registry_; }

    platform::web::Node Render(platform::forms::Element& element) override {
        const auto* factory = registry_.Find(element);
        if (!factory) return platform::web::Node("div");
        last_ = (*factory)();
        platform::web::Node node = last_->Render(element, *this);
        node.Attr("id", IdOf(element));
        return node;
    }
    std::string IdOf(platform::forms::Element& element) override {
        return "e" + std::to_string(reinterpret_cast<std::uintptr_t>(&element) % 100000);
    }
    platform::web::IImageUrls& Images() override { return images_; }

    // The renderer of the last element drawn (for its events).
    platform::web::ElementRenderer& Last() { return *last_; }

private:
    platform::web::WebRendererRegistry registry_;
    NoImages images_;
    std::unique_ptr<platform::web::ElementRenderer> last_;
};

} // namespace kelo::test
