#pragma once

#include "head/native/ContextMenuDelegates.h"
#include "platform/core/Lifetime.h"
#include "platform/forms/Value.h"
#include "platform/web/render/ContextMenu.h"
#include "platform/web/render/ElementRenderer.h"
#include "shared/ui/ControlVariants.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace kelo::head {

// Draws an item list (expenses, maintenance, shops, documents, vehicles) as
// the stock list does, with a context-menu delegate over the list's view
// model (its binding context) in place of the rows' own actions: a long
// press, a right click or a row's "⋯" opens the delegate's menu for that
// row's record, and an activated row (ItemActivated) runs the delegate's
// row operation on the row's record (EditAsync, or SecondActionAsync for
// documents). Rows never highlight. A binding context that is not the
// list's view model leaves the list without menus and activation.
class ItemListRenderer final : public platform::web::ElementRenderer {
public:
    // The delegate over the list's binding context; null when the context is
    // not the list's view model.
    using DelegateFactory = std::function<std::unique_ptr<ContextMenuDelegate>(const platform::forms::Value& context)>;

    ItemListRenderer(std::shared_ptr<platform::web::ElementRenderer> base, DelegateFactory makeDelegate);
    ~ItemListRenderer() override;

    platform::web::Node Render(platform::forms::Element& element, platform::web::RenderContext& context) override;
    bool OnEvent(platform::forms::Element& element, const platform::web::WebEvent& event) override;

private:
    void Attach(ItemListView& list);

    std::shared_ptr<platform::web::ElementRenderer> base_;
    DelegateFactory makeDelegate_;
    std::unique_ptr<ContextMenuDelegate> delegate_;
    ItemListView* list_ = nullptr;
    platform::web::ContextMenu menu_;
    MenuPreviewKind previewKind_ = MenuPreviewKind::None;
    platform::core::Lifetime lifetime_;
};

// The head's section-header step of the item lists and the padded list: the
// list's header sits flush on the rows' top.
inline void SetHeaderPadding(platform::web::Node& node) { node.Class("k-flush-header"); }

// How a list's binding context is taken as the owner of its records; null
// when it is not one.
using RecordOwnerOf = std::shared_ptr<IRecordListOwner> (*)(const platform::forms::Value& context);

// Registers the item list renderer for List (over the renderer already
// registered for lists) with a Delegate over the owner that ownerOf finds.
template <class List, class Delegate>
void RegisterItemListRenderer(platform::web::WebRendererRegistry& registry, RecordOwnerOf ownerOf) {
    static_assert(std::is_base_of_v<ItemListView, List>, "an item list raises ItemActivated");
    const auto* stock = registry.Find(platform::forms::ListView::StaticKind);
    registry.Register<List>([base = *stock, ownerOf] {
        return std::make_unique<ItemListRenderer>(
            base(), [ownerOf](const platform::forms::Value& context) -> std::unique_ptr<ContextMenuDelegate> {
                auto owner = ownerOf(context);
                if (!owner) return nullptr;
                return std::make_unique<Delegate>(std::move(owner));
            });
    });
}

// The program's five item lists, each with its delegate.
void RegisterItemListRenderers(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
