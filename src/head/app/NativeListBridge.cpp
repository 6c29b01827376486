/*
 * Wraps the stock list renderer: drawing and events go to the base renderer, and the first render
 * also stores the table's page id in the list element. NativeTable reads that id back. Register
 * must run after the stock renderers are registered, because it builds on their list factory.
 */
#include "head/app/NativeListBridge.h"

#include "platform/core/Errors.h"
#include "shared/ui/ControlVariants.h"

#include <utility>

namespace kelo::head {

NativeListBridge::NativeListBridge(std::shared_ptr<platform::web::ElementRenderer> base) : base_(std::move(base)) {}

platform::web::Node NativeListBridge::Render(platform::forms::Element& element,
                                             platform::web::RenderContext& context) {
    auto node = base_->Render(element, context);
    // The flag is set before the call, so one bridge stores the table at most once, even if
    // OnElementChanged throws.
    if (!attached_) {
        attached_ = true;
        OnElementChanged(&element, NativeTableView{context.IdOf(element)});
    }
    return node;
}

bool NativeListBridge::OnEvent(platform::forms::Element& element, const platform::web::WebEvent& event) {
    return base_->OnEvent(element, event);
}

void NativeListBridge::OnElementChanged(platform::forms::Element* newElement, std::optional<NativeTableView> table) {
    if (!newElement || !table) return;
    auto* list = dynamic_cast<ForceTouchListView*>(newElement);
    if (!list) throw platform::core::InvalidCastException("The list bridge draws only a ForceTouchListView");
    list->NativeControl = std::move(*table);
}

std::optional<NativeTableView> NativeListBridge::NativeTable(const platform::forms::Element& element) {
    const auto* list = dynamic_cast<const ForceTouchListView*>(&element);
    if (!list) return std::nullopt;
    // The pointer form of any_cast gives null for an empty or different content instead of
    // throwing.
    if (const auto* table = std::any_cast<NativeTableView>(&list->NativeControl)) return *table;
    return std::nullopt;
}

void NativeListBridge::Register(platform::web::WebRendererRegistry& registry) {
    const auto* stock = registry.Find(platform::forms::ListView::StaticKind);
    if (!stock) throw platform::core::InvalidOperationException("Register the stock renderers first");
    // The stock factory is copied into the lambda, so later calls do not depend on the registry's
    // pointer. Each bridge gets a base renderer from its own call.
    registry.Register<ForceTouchListView>([base = *stock] { return std::make_unique<NativeListBridge>(base()); });
}

} // namespace kelo::head
