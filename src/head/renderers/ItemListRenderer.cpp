#include "head/renderers/ItemListRenderer.h"

#include "platform/core/PropertyChanged.h"
#include "platform/forms/ListView.h"
#include "platform/web/WebEvent.h"

#include <utility>

namespace kelo::head {

using platform::web::Node;

ItemListRenderer::ItemListRenderer(std::unique_ptr<platform::web::ElementRenderer> base, DelegateFactory makeDelegate)
    : base_(std::move(base)), makeDelegate_(std::move(makeDelegate)) {}

ItemListRenderer::~ItemListRenderer() {
    if (detach_) detach_();
}

void ItemListRenderer::Attach(platform::forms::ListView& list) {
    list_ = &list;
    const auto context = list.BindingContext().AsPointer<platform::core::INotifyPropertyChanged>();
    if (auto owner = std::dynamic_pointer_cast<IRecordListOwner>(context)) delegate_ = makeDelegate_(std::move(owner));
    const auto token = list.ItemTapped.Add([this](platform::forms::ListView&, const platform::forms::ItemTappedEventArgs& args) {
        if (delegate_) delegate_->SelectKey(platform::web::RowKeyOf(args.Item));
    });
    detach_ = [&list, token] { list.ItemTapped.Remove(token); };
}

Node ItemListRenderer::Render(platform::forms::Element& element, platform::web::RenderContext& context) {
    auto& list = static_cast<platform::forms::ListView&>(element);
    if (!list_) Attach(list);
    Node node = base_->Render(element, context);
    if (!delegate_) return node;
    node.Class("k-item-list");
    bool menuRowShown = false;
    for (Node& part : node.Children()) {
        if (part.IsText() || !part.HasClass("k-rows")) continue;
        for (Node& row : part.Children()) {
            const std::string* key = row.Find("data-key");
            if (!key) continue;
            menuRowShown = menuRowShown || (menu_.IsOpen() && *key == menu_.Key());
            if (row.Find("data-menu")) continue;
            row.Attr("data-menu", "").Add(platform::web::RowMenuButton());
        }
    }
    // A menu whose row has gone closes.
    if (menu_.IsOpen() && !menuRowShown) menu_.Close();
    if (auto popover = menu_.Draw(MenuSymbols())) node.Add(std::move(*popover));
    return node;
}

bool ItemListRenderer::OnEvent(platform::forms::Element& element, const platform::web::WebEvent& event) {
    if (!delegate_) return base_->OnEvent(element, event);
    if (event.type == "menu-open") {
        auto configuration = delegate_->ContextMenuConfigurationForKey(event.key);
        if (!configuration) return false;
        menu_.Open(event.key, std::move(configuration->Menu));
        return true;
    }
    if (event.type == "menu-action") return menu_.Choose(event.text);
    return base_->OnEvent(element, event);
}

} // namespace kelo::head
