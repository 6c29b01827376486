#pragma once

#include "platform/web/render/ElementRenderer.h"

#include <memory>
#include <optional>
#include <string>

namespace kelo::head {

// The drawn table of a list in the browser: the id of its element in the page.
struct NativeTableView {
    std::string Id;
};

// Draws a ForceTouchListView as the stock list does and, at its first
// render, hands the element its drawn table, so that the head's own code
// can read the table back from the element.
class NativeListBridge final : public platform::web::ElementRenderer {
public:
    explicit NativeListBridge(std::shared_ptr<platform::web::ElementRenderer> base);

    platform::web::Node Render(platform::forms::Element& element, platform::web::RenderContext& context) override;
    bool OnEvent(platform::forms::Element& element, const platform::web::WebEvent& event) override;

    // Stores the table in the element; nothing without an element or a
    // table. core::InvalidCastException for an element that is not a
    // ForceTouchListView.
    static void OnElementChanged(platform::forms::Element* newElement, std::optional<NativeTableView> table);
    // The element's table, when it holds one.
    static std::optional<NativeTableView> NativeTable(const platform::forms::Element& element);

    // Over the list renderer already registered (the stock one).
    static void Register(platform::web::WebRendererRegistry& registry);

private:
    std::shared_ptr<platform::web::ElementRenderer> base_;
    bool attached_ = false;
};

} // namespace kelo::head
