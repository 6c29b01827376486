/*
 * Wraps the stock list renderer with context menus and row activation for the item lists. The
 * first render builds a delegate from the list's binding context by way of a record owner; without
 * a delegate, drawing and events pass straight to the stock renderer. A menu-open event asks the
 * delegate for the row's menu and remembers which preview it wants, and the next render draws that
 * menu and its preview over the rows. The open menu and the preview kind are thus the state that
 * events and renders share.
 */
#include "head/renderers/ItemListRenderer.h"

#include "head/native/ContextMenuPreviewHelper.h"
#include "head/native/SheetControllers.h"
#include "head/renderers/MaintenanceListOwners.h"
#include "head/renderers/VehicleListOwner.h"
#include "platform/core/PropertyChanged.h"
#include "platform/forms/MemberTable.h"
#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"
#include "shared/data/models/SupportingDocumentModel.h"
#include "shared/viewmodels/ExpenseListViewModel.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelo::head {

namespace {

namespace attr = platform::web::wire::attr;
using platform::forms::Value;
using platform::web::EventType;
using platform::web::Node;

// A document's menu shows its 400×140 card; tapping the card opens the
// document, as its second action does.
std::optional<platform::web::MenuPreview> DocumentCardPreview(ContextMenuDelegate& delegate) {
    // Both casts must succeed: the delegate has to be the documents' one and its selected record a
    // document. Otherwise there is no card, and the caller falls back to the lifted row.
    auto* documents = dynamic_cast<SupportingDocumentsUITableViewDelegate*>(&delegate);
    const auto document = delegate.SelectedRecord().AsPointer<kelo::SupportingDocumentModel>();
    if (!documents || !document) return std::nullopt;
    platform::web::MenuPreview preview;
    preview.Width = 400;
    preview.Height = 140;
    preview.Content = DocumentViewController(DocumentPanelRecord{document->Name().value_or(std::string()),
                                                                 document->ExtraText1().value_or(std::string()),
                                                                 document->ExtraText2(), document->Extra4()});
    // The captured pointer is borrowed from the renderer's delegate. The renderer declares its
    // menu after the delegate, so the menu holding this callback is destroyed first.
    preview.Run = [documents] { documents->WillPerformPreviewAction(); };
    return preview;
}

// The expense list's view model as the owner of its rows; its delete asks
// the owner first, as the page's own delete action does.
class ExpenseListOwner final : public IRecordListOwner {
public:
    explicit ExpenseListOwner(std::shared_ptr<ExpenseListViewModel> viewModel) : viewModel_(std::move(viewModel)) {}

    std::vector<Value> Records() const override { return RowsOf(viewModel_->Expenses()); }
    platform::async::Task<> EditAsync(Value record) override {
        return viewModel_->EditExpenseAsync(record.As<ExpenseListViewModel::ModelPtr>());
    }
    platform::async::Task<> DeleteAsync(Value record) override {
        return viewModel_->ConfirmDeleteAsync(record.As<ExpenseListViewModel::ModelPtr>());
    }

private:
    // Shared ownership keeps the view model alive for as long as a delegate holds this owner.
    std::shared_ptr<ExpenseListViewModel> viewModel_;
};

// Reaches the view model through its property-changed interface, then casts down. Another kind of
// context gives null, which in turn means no delegate and a plain stock list.
std::shared_ptr<IRecordListOwner> ExpenseOwnerOf(const Value& context) {
    auto viewModel = std::dynamic_pointer_cast<ExpenseListViewModel>(context.AsPointer<platform::core::INotifyPropertyChanged>());
    return viewModel ? std::make_shared<ExpenseListOwner>(std::move(viewModel)) : nullptr;
}

} // namespace

// Each line pairs a list type with its delegate and the function that finds its record owner. The
// three must agree, because the delegate acts on the records which that owner's view model
// supplies.
void RegisterItemListRenderers(platform::web::WebRendererRegistry& registry) {
    RegisterItemListRenderer<ExpensesListView, ExpensesUITableViewDelegate>(registry, &ExpenseOwnerOf);
    RegisterItemListRenderer<MaintenanceListView, MaintenanceUITableViewDelegate>(registry, &MaintenanceOwnerOf);
    RegisterItemListRenderer<ShopsListView, ShopsUITableViewDelegate>(registry, &ShopOwnerOf);
    RegisterItemListRenderer<SupportingDocumentsListView, SupportingDocumentsUITableViewDelegate>(registry,
                                                                                      &DocumentOwnerOf);
    RegisterItemListRenderer<VehiclesListView, VehiclesUITableViewDelegate>(registry, &VehicleListOwner::Of);
}

ItemListRenderer::ItemListRenderer(std::shared_ptr<platform::web::ElementRenderer> base, DelegateFactory makeDelegate)
    : base_(std::move(base)), makeDelegate_(std::move(makeDelegate)) {}

ItemListRenderer::~ItemListRenderer() = default;

// Sets the list pointer even when no delegate results, so a context of the wrong kind is not tried
// again on later renders.
void ItemListRenderer::Attach(ItemListView& list) {
    list_ = &list;
    delegate_ = makeDelegate_(list.BindingContext());
    // The list may go before the renderer or outlive it: the handler stays
    // with the list and does nothing once the renderer has gone.
    list.ItemActivated.Add([this, alive = lifetime_.Watch()](platform::forms::Element& row) {
        // The lifetime is tested first, because reading the delegate of a destroyed renderer would
        // already be an error.
        if (!alive || !delegate_) return;
        delegate_->SelectKey(platform::web::RowKeyOf(row.BindingContext()));
    });
}

Node ItemListRenderer::Render(platform::forms::Element& element, platform::web::RenderContext& context) {
    auto& list = static_cast<ItemListView&>(element);
    // Runs at the first render only: the binding context of that moment decides the delegate, and
    // activation is subscribed once, so one tap does not run the operation several times.
    if (!list_) Attach(list);
    Node node = base_->Render(element, context);
    if (!delegate_) return node;
    node.Class("k-item-list");
    SetHeaderPadding(node);
    bool menuRowShown = false;
    for (Node& part : node.Children()) {
        if (part.IsText() || !part.HasClass("k-rows")) continue;
        for (Node& row : part.Children()) {
            const auto key = row.Find(attr::Key.View());
            // A row without a key cannot be tied to a record, so it gets no menu.
            if (!key) continue;
            // Noted before the check below, so that a row already carrying the menu attribute
            // still counts as shown and its open menu is not closed.
            menuRowShown = menuRowShown || (menu_.IsOpen() && *key == menu_.Key());
            if (row.Find(attr::Menu.View())) continue;
            row.Attr(attr::Menu, "").Add(platform::web::RowMenuButton(context));
        }
    }
    // A menu whose row has gone closes; an open one shows its row lifted.
    if (menu_.IsOpen() && !menuRowShown) menu_.Close();
    if (menu_.IsOpen()) {
        // The document card is tried only when the menu asked for it; in every other case the
        // preview is built from the row in the node just drawn, which is why this follows the
        // loop.
        auto preview = previewKind_ == MenuPreviewKind::Document ? DocumentCardPreview(*delegate_) : std::nullopt;
        menu_.SetPreview(preview ? std::move(preview) : ContextMenuPreviewHelper::BuildRowPreview(node, menu_.Key(), false));
    }
    if (auto popover = menu_.Draw(MenuSymbols())) node.Add(std::move(*popover));
    return node;
}

// Menu events are handled here and the rest go to the stock renderer. A menu that the delegate
// does not supply returns false and leaves the current menu and preview kind as they were.
bool ItemListRenderer::OnEvent(platform::forms::Element& element, const platform::web::WebEvent& event) {
    if (!delegate_) return base_->OnEvent(element, event);
    if (event.type == EventType::MenuOpen) {
        auto configuration = delegate_->ContextMenuConfigurationForKey(event.key);
        if (!configuration) return false;
        // Kept for Render, which builds the preview afresh each time the open menu is drawn.
        previewKind_ = configuration->Preview;
        menu_.Open(event.key, std::move(configuration->Menu));
        return true;
    }
    if (event.type == EventType::MenuAction) return menu_.Choose(event.text);
    // An open menu shows its row lifted, drawn from the row's node: the
    // window of rows stays where it is until the menu closes.
    if (event.type == EventType::RowsShown && menu_.IsOpen()) return false;
    return base_->OnEvent(element, event);
}

} // namespace kelo::head
