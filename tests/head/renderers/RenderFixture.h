#pragma once

#include "platform/forms/Element.h"
#include "platform/web/render/ElementRenderer.h"
#include "platform/web/render/Screen.h"

#include <cstdint>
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
// screen, one renderer object serves an element from its first render on,
// and an element is known by the id number it is given then: an address
// may come back for another element once the first is gone.
class RenderFixture final : public platform::web::RenderContext {
public:
    RenderFixture() { platform::web::RegisterStockRenderers(registry_); }

    platform::web::WebRendererRegistry& Registry() { return registry_; }

    platform::web::Node Render(platform::forms::Element& element) override {
        const std::int64_t id = IdNumberOf(element);
        auto found = renderers_.find(id);
        if (found == renderers_.end()) {
            const auto* factory = registry_.Find(element);
            if (!factory) return platform::web::Node("div");
            found = renderers_.emplace(id, (*factory)()).first;
            found->second->OnFirstRender(element);
        }
        platform::web::Node node = found->second->Render(element, *this);
        node.Attr("id", platform::web::ElementIdPrefix, id);
        return node;
    }
    std::string IdOf(platform::forms::Element& element) override {
        IdNumberOf(element);
        return platform::web::Screen::ElementId(element);
    }
    platform::web::IImageUrls& Images() override { return *images_; }
    // The addresses the renderers get from now on; the fixture's give none.
    void UseImages(platform::web::IImageUrls& images) { images_ = &images; }

    // The renderer of a drawn element (for its events).
    platform::web::ElementRenderer& RendererOf(platform::forms::Element& element) { return *renderers_.at(element.HeadId()); }

private:
    std::int64_t IdNumberOf(platform::forms::Element& element) {
        if (element.HeadId() == 0) element.SetHeadId(++lastId_);
        return element.HeadId();
    }

    platform::web::WebRendererRegistry registry_;
    NoImages noImages_;
    platform::web::IImageUrls* images_ = &noImages_;
    std::unordered_map<std::int64_t, std::shared_ptr<platform::web::ElementRenderer>> renderers_;
    std::int64_t lastId_ = 0;
};

} // namespace kelo::test
