#include "head/renderers/ControlRenderers.h"

#include "head/renderers/BaseStepRenderer.h"
#include "head/renderers/ItemListRenderer.h"

#include "shared/app/AppResources.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/rows/ItemView11.h"

#include "platform/core/Color.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Device.h"
#include "platform/web/Wire.h"

#include <cmath>
#include <string>

namespace kelo::head {

namespace {

namespace attr = platform::web::wire::attr;
using platform::forms::Element;
using platform::forms::Keyboard;
using platform::web::Node;
using platform::web::RenderContext;

// The decoration colour of the two decorated pickers, from the colour text
// their theme style gives them; nothing when it is empty or not a colour.
std::string DecorationColour(const std::string& text) {
    if (text.empty()) return {};
    const auto colour = platform::core::Color::TryParse(text);
    return colour ? platform::web::CssColor(*colour) : std::string();
}

void Decorate(Node& node, const std::string& colour) {
    node.Class("k-decorated").Style("--k-decoration", colour);
}

// Draws with the stock renderer of the kind's base, then applies the head's
// settings to the node.
template <class Control>
class SettingsRenderer final : public BaseStepRenderer {
public:
    using Apply = void (*)(Control&, Node&);
    SettingsRenderer(std::shared_ptr<ElementRenderer> base, Apply apply) : BaseStepRenderer(std::move(base)), apply_(apply) {}

    Node Render(Element& element, RenderContext& context) override {
        Node node = Base(element, context);
        apply_(static_cast<Control&>(element), node);
        return node;
    }

private:
    Apply apply_;
};

template <class Control>
void RegisterSettings(platform::web::WebRendererRegistry& registry, typename SettingsRenderer<Control>::Apply apply) {
    RegisterOverBase<Control>(registry, [apply](auto base) {
        return std::make_unique<SettingsRenderer<Control>>(std::move(base), apply);
    });
}

// The Done key closes the keyboard and completes the entry (the browser's
// side blurs a k-done-key field on Enter; Enter already completes).
void AddDoneButton(Node& node) {
    node.Attr("enterkeyhint", "done").Class("k-done-key");
}

// What screen readers call a running spinner and a progress bar, in the language of the texts.
void NameSpinner(platform::forms::ActivityIndicator& indicator, Node& node) {
    if (indicator.IsRunning()) node.Attr("aria-label", AppResources::LoadingText());
}

void NameProgressBar(platform::forms::ProgressBar&, Node& node) { node.Attr("aria-label", AppResources::LoadingText()); }

void ApplyCustomEditor(SmallControl04&, Node& node) {
    node.Class("k-custom-editor");
    node.Style("border", "1px solid var(--platform-text)").Style("border-radius", "3px");
}

void ApplyBorderlessEntry(BorderlessEntry&, Node& node) {
    node.Class("k-borderless").Style("border", "0");
    AddDoneButton(node);
}

void ApplyDoneEntry(DoneEntry& entry, Node& node) {
    // Only keyboards without a return key of their own need the Done key.
    const Keyboard keyboard = entry.Keyboard();
    if (keyboard != Keyboard::Numeric && keyboard != Keyboard::Telephone) return;
    AddDoneButton(node);
    // Touch keyboards of these kinds show no Done key: the page offers one.
    node.Class("k-done-chip").Attr(attr::DoneLabel, AppResources::DoneText());
}

void ApplyMultiLineLabel(SmallControl01& label, Node& node) {
    const int lines = label.LineLimit();
    if (lines <= 0) {
        node.Class("k-lines-unlimited");
        return;
    }
    node.Class("k-line-clamp").Style("-webkit-line-clamp", std::to_string(lines));
}

template <class Control>
void ApplyBorderless(Control&, Node& node) {
    node.Class("k-borderless");
}

void ApplyCustomPicker(SmallControl08& picker, Node& node) {
    const std::string colour = DecorationColour(picker.ColorC8());
    if (colour.empty()) return;
    Decorate(node, colour);
    node.Class("k-rounded").Style("border-radius", "9px");
}

void ApplyTransparentPicker(SmallControl09& picker, Node& node) {
    const std::string colour = DecorationColour(picker.ColorC9());
    if (colour.empty()) return;
    Decorate(node, colour);
    node.Class("k-borderless");
}

void ApplyAlwaysScroll(ScrollViewVariant&, Node& node) { node.Style("overflow-y", "scroll"); }

void ApplyNoScroll(SmallControl10&, Node& node) { node.Style("overflow", "hidden"); }

void ApplyZoomed(SmallControl18&, Node& node) {
    node.Class("k-zoom").Attr(attr::ZoomMin, "1").Attr(attr::ZoomMax, "10").Attr("tabindex", "0");
    node.Style("overflow", "auto").Style("padding", "0");
}

void ApplySpecialFrame(SmallControl12&, Node& node) {
    // Later declarations win over the frame's own radius: only the top corners stay round.
    node.Class("k-top-corners");
    node.Style("border-bottom-left-radius", "0").Style("border-bottom-right-radius", "0");
}

// The page scrolls these lists with everything else; they never scroll on their own.
template <class List>
void ApplyListNoScroll(List&, Node& node) {
    node.Class("k-no-scroll");
}

void ApplyNoFillerRows(NoEmptyRowsTableView&, Node& node) { node.Class("k-no-filler"); }

void ApplyPadded(PaddedListView&, Node& node) { SetHeaderPadding(node); }

// A list's picture comes as a copy made for its box in the screen's pixels,
// never as the whole photo. The box follows the requested size; the
// screen's scale is read at each render, so the copy follows it too.
class PhotoThumbnailRenderer final : public BaseStepRenderer {
public:
    using BaseStepRenderer::BaseStepRenderer;

    Node Render(Element& element, RenderContext& context) override {
        Node node = Base(element, context);
        auto& image = static_cast<PhotoThumbnail&>(element);
        const auto source = image.Source();
        if (!source) return node;
        const double scale = platform::forms::Device::ScreenScale();
        const auto pixels = [scale](double points) { return points > 0 ? static_cast<int>(std::ceil(points * scale)) : 0; };
        const std::string url =
            context.Images().ThumbnailUrlOf(*source, pixels(image.WidthRequest()), pixels(image.HeightRequest()));
        if (!url.empty()) node.Attr("src", url);
        return node;
    }
};

} // namespace

void RegisterControlRenderers(platform::web::WebRendererRegistry& registry) {
    // First: the variants below build on these.
    RegisterSettings<platform::forms::ActivityIndicator>(registry, NameSpinner);
    RegisterSettings<platform::forms::ProgressBar>(registry, NameProgressBar);
    RegisterSettings<SmallControl04>(registry, ApplyCustomEditor);
    RegisterSettings<BorderlessEntry>(registry, ApplyBorderlessEntry);
    RegisterSettings<DoneEntry>(registry, ApplyDoneEntry);
    RegisterSettings<SmallControl01>(registry, ApplyMultiLineLabel);
    RegisterSettings<SmallControl07>(registry, ApplyBorderless<SmallControl07>);
    RegisterSettings<SmallControl05>(registry, ApplyBorderless<SmallControl05>);
    RegisterSettings<SmallControl06>(registry, ApplyBorderless<SmallControl06>);
    RegisterSettings<SmallControl08>(registry, ApplyCustomPicker);
    RegisterSettings<SmallControl09>(registry, ApplyTransparentPicker);
    RegisterSettings<ScrollViewVariant>(registry, ApplyAlwaysScroll);
    RegisterSettings<SmallControl10>(registry, ApplyNoScroll);
    RegisterSettings<SmallControl18>(registry, ApplyZoomed);
    RegisterSettings<SmallControl12>(registry, ApplySpecialFrame);
    RegisterSettings<CustomListView>(registry, ApplyListNoScroll<CustomListView>);
    RegisterSettings<NonScrollableListView>(registry, ApplyListNoScroll<NonScrollableListView>);
    RegisterSettings<NoEmptyRowsTableView>(registry, ApplyNoFillerRows);
    RegisterSettings<PaddedListView>(registry, ApplyPadded);
    RegisterOverBase<PhotoThumbnail>(registry,
                                     [](auto base) { return std::make_unique<PhotoThumbnailRenderer>(std::move(base)); });
}

} // namespace kelo::head
