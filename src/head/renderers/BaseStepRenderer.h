#pragma once

#include "platform/core/Errors.h"
#include "platform/web/render/ElementRenderer.h"

#include <memory>
#include <string>
#include <utility>

namespace kelo::head {

// A head renderer over the renderer its kind had before (the stock one): it
// draws with that one first, then applies its own settings; events go to it.
class BaseStepRenderer : public platform::web::ElementRenderer {
public:
    explicit BaseStepRenderer(std::shared_ptr<ElementRenderer> base) : base_(std::move(base)) {}
    bool OnEvent(platform::forms::Element& element, const platform::web::WebEvent& event) override {
        return base_->OnEvent(element, event);
    }

protected:
    // For a step that reads nothing but the element: drawn again only after
    // the element changed, as its base is. A step that reads other state
    // (settings, the theme's tables) leaves this out and is asked at every render.
    void FollowLikeBase() noexcept { FollowLike(*base_); }
    platform::web::Node Base(platform::forms::Element& element, platform::web::RenderContext& context) {
        return base_->Render(element, context);
    }

private:
    std::shared_ptr<ElementRenderer> base_;
};

// Registers for Control the renderer `make` builds over the renderer that
// `baseKind` (by default Control's own kind) has so far. Head renderers build
// on the stock ones, so a missing base is a fault of the registration order.
template <class Control, class Make>
void RegisterOverBase(platform::web::WebRendererRegistry& registry, Make make,
                      const platform::forms::ElementKind& baseKind = Control::StaticKind) {
    const auto* base = registry.Find(baseKind);
    if (!base)
        throw platform::core::InvalidOperationException("No renderer of " + std::string(baseKind.Name()) +
                                                        " to build the renderer of " +
                                                        std::string(Control::StaticKind.Name()) + " on");
    registry.Register<Control>([base = *base, make] { return make(base()); });
}

// The same for a renderer made from its base alone.
template <class Control, class Renderer>
void RegisterOver(platform::web::WebRendererRegistry& registry,
                  const platform::forms::ElementKind& baseKind = Control::StaticKind) {
    RegisterOverBase<Control>(
        registry, [](std::shared_ptr<platform::web::ElementRenderer> base) { return std::make_unique<Renderer>(std::move(base)); },
        baseKind);
}

} // namespace kelo::head
