#pragma once

#include "platform/forms/Element.h"
#include "platform/web/render/ElementRenderer.h"
#include "platform/web/render/Screen.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace kelo::test {

class NoImages final : public platform::web::IImageUrls {
public:
    std::string UrlOf(const platform::forms::ImageSource&) override { return {}; }
};

// Draws single elements with the renderers a registry holds: the stock ones
// plus whatever the test registers, children drawn the same way. As on the
// screen, one renderer object serves an element from its first render on.
class RenderFixture final : public platform::web::RenderContext {
public:
    RenderFixture() { platform::web::RegisterStockRenderers(registry_); }

    platform::web::WebRendererRegistry& Registry() { return registry_; }

    platform::web::Node Render(platform::forms::Element& element) override {
        auto found = renderers_.find(&element);
        if (found == renderers_.end()) {
            const auto* factory = registry_.Find(element);
            if (!factory) return platform::web::Node("div");
            found = renderers_.emplace(&element, (*factory)()).first;
        }
        platform::web::Node node = found->second->Render(element, *this);
        node.Attr("id", IdOf(element));
        return node;
    }
    std::string IdOf(platform::forms::Element& element) override {
        return "e" + std::to_string(reinterpret_cast<std::uintptr_t>(&element) % 100000);
    }
    platform::web::IImageUrls& Images() override { return images_; }

    // The renderer of a drawn element (for its events).
    platform::web::ElementRenderer& RendererOf(platform::forms::Element& element) { return *renderers_.at(&element); }

private:
    platform::web::WebRendererRegistry registry_;
    NoImages images_;
    std::unordered_map<platform::forms::Element*, std::shared_ptr<platform::web::ElementRenderer>> renderers_;
};

} // namespace kelo::test
