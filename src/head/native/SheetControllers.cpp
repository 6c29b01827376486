/*
 * Renders sheet pages and the panels hosted in them as nodes. The sheet renderer wraps the
 * navigation renderer: it draws the page through it, adds the sheet frame and grabber, and passes
 * on every event except the dismissal, which it handles itself. Sizes and the dismissed state
 * travel as attached properties on the page, so other code can set or read them without knowing
 * the renderer. The navigation renderer must be registered before the sheet one.
 */
#include "head/native/SheetControllers.h"

#include "head/app/ThemeColorHelper.h"
#include "head/renderers/SymbolIcons.h"

#include "platform/core/Errors.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "platform/forms/VisualElement.h"
#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"
#include "shared/app/AppResources.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo::head {

namespace {

namespace attr = platform::web::wire::attr;
using platform::forms::BindableProperty;
using platform::web::EventType;
using platform::web::ElementRenderer;
using platform::web::Node;
using platform::web::RenderContext;
using platform::web::WebEvent;

// Top, right, bottom, left: flush with the top, 5 from the trailing edge,
// 3 above the bottom, 20 from the leading edge.
constexpr std::string_view HostedInsets = "0 5px 3px 20px";

// Large leaves the switch and shares the final return, which also covers a value outside the
// enumeration.
std::string_view DetentsText(SheetDetents detents) {
    switch (detents) {
    case SheetDetents::Medium: return "medium";
    case SheetDetents::MediumAndLarge: return "medium large";
    case SheetDetents::Large: break;
    }
    return "large";
}

// The sheet container page as a bottom sheet: a grabber to swipe it down,
// its navigation page under a sheet bar. Swiping it down or Escape sends
// "sheet-dismiss", which closes it as a cancel would.
class SheetRenderer final : public ElementRenderer {
public:
    explicit SheetRenderer(std::shared_ptr<ElementRenderer> base) : base_(std::move(base)) {}

    Node Render(platform::forms::Element& element, RenderContext& context) override {
        auto& page = static_cast<platform::forms::Page&>(element);
        // Done on this renderer's first draw only: a page shown again after a dismissal starts as
        // not dismissed, while a later redraw cannot undo a dismissal set in OnEvent.
        if (!shown_) {
            shown_ = true;
            page.SetValue(SheetPresentation::IsDismissedProperty, false);
        }
        Node inner = base_->Render(element, context);
        inner.Class("k-sheet-navigation");
        const SheetDetents detents = SheetPresentation::Detents(page);
        Node sheet("div");
        sheet.Class("k-sheet").Attr(attr::Detents, std::string(DetentsText(detents)));
        // The size the sheet opens at, apart from the sizes it allows: MediumAndLarge allows
        // "medium large" and opens at "medium"; only Large alone opens at "large".
        sheet.Attr(attr::Detent, detents == SheetDetents::Large ? "large" : "medium");
        Node& grabber = sheet.Add(Node("button"));
        // The explicit type matters because a button inside a form submits it by default.
        grabber.Attr("type", "button").Class("k-sheet-grabber").Attr(attr::SheetGrabber, "");
        // The grabber has no visible text, so this hidden label gives screen readers a name for
        // it.
        grabber.AddElement("span", AppResources::CloseText()).Class("k-visually-hidden");
        sheet.Add(std::move(inner));
        return sheet;
    }

    bool OnEvent(platform::forms::Element& element, const WebEvent& event) override {
        if (event.type != EventType::SheetDismiss) return base_->OnEvent(element, event);
        auto& page = static_cast<platform::forms::Page&>(element);
        // Set before the close starts, so code that runs during the closing already sees that the
        // person dismissed the sheet.
        page.SetValue(SheetPresentation::IsDismissedProperty, true);
        StartWork(SheetContainerPage::CloseAsync(page), "closing a sheet");
        return true;
    }

private:
    std::shared_ptr<ElementRenderer> base_;
    bool shown_ = false;
};

} // namespace

// A page that sets no detents gets Large, and so a sheet with one size.
const BindableProperty SheetPresentation::DetentsProperty =
    BindableProperty::CreateAttached<SheetDetents, SheetPresentation>("SheetDetents", SheetDetents::Large);

const BindableProperty SheetPresentation::IsDismissedProperty =
    BindableProperty::CreateAttached<bool, SheetPresentation>("IsDismissed", false);

SheetDetents SheetPresentation::Detents(const platform::forms::BindableObject& page) {
    return page.GetValue<SheetDetents>(DetentsProperty);
}

void SheetPresentation::SetDetents(platform::forms::BindableObject& page, SheetDetents detents) {
    page.SetValue(DetentsProperty, detents);
}

bool SheetPresentation::IsDismissed(const platform::forms::BindableObject& page) {
    return page.GetValue<bool>(IsDismissedProperty);
}

// Renders a single view inside the hosted insets on a dark ground, whose opacity of 0.9 lets a
// little of what lies behind show through.
Node AddTaskViewController(platform::forms::View& content, RenderContext& context) {
    Node host("div");
    host.Class("k-hosted-item").Style("padding", HostedInsets).Style("background-color", "rgba(45, 45, 57, 0.9)");
    host.Add(context.Render(content));
    return host;
}

// The same insets around a whole page, but without a ground of its own, so what lies behind the
// host shows wherever the page paints nothing.
Node AddTaskViewController2(platform::forms::Page& page, RenderContext& context) {
    Node host("div");
    host.Class("k-hosted-page").Style("padding", HostedInsets);
    host.Add(context.Render(page));
    return host;
}

// The panel has a fixed size of 400 by 140 pixels whatever the length of its texts: a symbol
// first, then title, description and detail in that order.
Node DocumentViewController(const DocumentPanelRecord& document) {
    Node panel("div");
    panel.Class("k-document-panel").Style("width", "400px").Style("height", "140px");
    panel.Style("color", ThemeColorHelper::PanelThemeColor().Css());
    Node& symbol = panel.Add(Node("div"));
    symbol.Class("k-document-symbol");
    symbol.Add(SymbolSvg(document.IsFlagged ? "document-flagged" : "document-plain", kLargeSymbolSize,
                         HeadColor::System(PlatformColour::Text), {}));
    Node& texts = panel.Add(Node("div"));
    texts.Class("k-document-texts");
    texts.AddElement("span", document.Title).Class("k-document-title");
    texts.AddElement("span", document.Description).Class("k-document-description");
    // A missing detail still yields an empty element, so the panel has the same three text
    // elements for every document.
    texts.AddElement("span", document.Detail.value_or(std::string())).Class("k-document-detail");
    return panel;
}

void RegisterSheetRenderers(platform::web::WebRendererRegistry& registry) {
    const auto* navigation = registry.Find(platform::forms::NavigationPage::StaticKind);
    // Without this check the sheet renderer would have no base to wrap; throwing makes a wrong
    // registration order show up during registration, not when a sheet is first drawn.
    if (!navigation) throw platform::core::InvalidOperationException("Register the navigation renderer first");
    // The navigation factory is copied into the lambda, so it does not depend on the pointer into
    // the registry staying valid. Each sheet renderer gets a base renderer of its own from it.
    registry.Register<SheetContainerPage>([base = *navigation] { return std::make_unique<SheetRenderer>(base()); });
}

} // namespace kelo::head
