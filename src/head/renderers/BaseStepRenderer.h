#pragma once

#include "platform/web/render/ElementRenderer.h"

#include <memory>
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
    platform::web::Node Base(platform::forms::Element& element, platform::web::RenderContext& context) {
        return base_->Render(element, context);
    }

private:
    std::shared_ptr<ElementRenderer> base_;
};

// Registers for Control the renderer `make` builds over the renderer the
// kind has so far; nothing when it has none.
template <class Control, class Make>
void RegisterOverBase(platform::web::WebRendererRegistry& registry, Make make) {
    const auto* base = registry.Find(Control::StaticKind);
    if (!base) return;
    registry.Register<Control>([base = *base, make] { return make(base()); });
}

} // namespace kelo::head
