#pragma once

#include "head/native/ContextMenuDelegates.h"
#include "platform/forms/ListView.h"
#include "platform/web/render/ContextMenu.h"
#include "platform/web/render/ElementRenderer.h"

#include <functional>
#include <memory>


namespace kelo::head {

// Draws an item list (expenses, maintenance, shops, documents, vehicles) as
// the stock list does, with a context-menu delegate over the list's view
// model (its binding context) in place of the rows' own actions: a long
// press, a right click or a row's "⋯" opens the delegate's menu for that
// row's record, and activating a row runs the delegate's row operation
// (EditAsync, or SecondActionAsync for documents). Rows never highlight.
// A binding context that is not the list's view model leaves the list
// without menus.
class ItemListRenderer final : public platform::web::ElementRenderer {
public:
    using DelegateFactory = std::function<std::unique_ptr<ContextMenuDelegate>(std::shared_ptr<IRecordListOwner>)>;

    ItemListRenderer(std::unique_ptr<platform::web::ElementRenderer> base, DelegateFactory makeDelegate);
    ~ItemListRenderer() override;

    platform::web::Node Render(platform::forms::Element& element, platform::web::RenderContext& context) override;
    bool OnEvent(platform::forms::Element& element, const platform::web::WebEvent& event) override;

private:
    void Attach(platform::forms::ListView& list);

    std::unique_ptr<platform::web::ElementRenderer> base_;
    DelegateFactory makeDelegate_;
    std::unique_ptr<ContextMenuDelegate> delegate_;
    platform::forms::ListView* list_ = nullptr;
    std::function<void()> detach_;
    platform::web::ContextMenu menu_;
};

// Registers the item list renderer for List (over the renderer already
// registered for lists) with a Delegate made from the list's view model.
template <class List, class Delegate>
void RegisterItemListRenderer(platform::web::WebRendererRegistry& registry) {
    const auto* stock = registry.Find(platform::forms::ListView::StaticKind);
    registry.Register<List>([base = *stock] {
        return std::make_unique<ItemListRenderer>(base(), [](std::shared_ptr<IRecordListOwner> owner) {
            return std::unique_ptr<ContextMenuDelegate>(std::make_unique<Delegate>(std::move(owner)));
        });
    });
}

} // namespace kelo::head
