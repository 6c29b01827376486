/*
 * Lays out the busy panel and renders it as HTML. The text set on the hub reaches the label only
 * in DidMoveToSuperview, which also computes the frame; Render then draws the label text and the
 * hidden flag, but leaves the centring to the browser.
 */
#include "head/app/ProgressHub.h"

#include "shared/app/AppResources.h"

#include "platform/web/render/ElementRenderer.h"

namespace kelo::head {

namespace {

using platform::web::CssPx;
using platform::web::Node;

constexpr double kWidth = 170;
constexpr double kHeight = 50;

void Place(Node& node, const ProgressHub::Rect& rect) {
    node.Style("left", CssPx(rect.X)).Style("top", CssPx(rect.Y));
    node.Style("width", CssPx(rect.Width)).Style("height", CssPx(rect.Height));
}

} // namespace

ProgressHub::ProgressHub() : text_(AppResources::LoadingText()) {}

void ProgressHub::DidMoveToSuperview(std::optional<std::pair<double, double>> superviewSize) {
    // On removal the last frame and label text are kept.
    if (!superviewSize) return;
    const auto [width, height] = *superviewSize;
    // In a view of 390 by 844 the panel starts at 195 - 85 = 110 and 422 - 25 = 397.
    frame_ = Rect{width / 2 - kWidth / 2, height / 2 - kHeight / 2, kWidth, kHeight};
    labelText_ = text_;
}

Node ProgressHub::Render() const {
    Node panel("div");
    panel.Class("k-hud").Attr("role", "status").Attr("aria-live", "polite");
    panel.Flag("hidden", hidden_);
    // The same centring as the frame, kept by the browser for the container's size.
    panel.Style("left", "calc(50% - 85px)").Style("top", "calc(50% - 25px)");
    panel.Style("width", CssPx(kWidth)).Style("height", CssPx(kHeight));
    panel.Style("border-radius", CssPx(kCornerRadius));
    Node& spinner = panel.Add(Node("span"));
    spinner.Class("k-spinner").Class("k-hud-indicator").Attr("aria-hidden", "true");
    Place(spinner, kIndicatorFrame);
    Node& label = panel.Add(Node("span"));
    label.Class("k-hud-label");
    Place(label, kLabelFrame);
    label.Style("font-size", CssPx(kFontSize));
    label.AddText(labelText_);
    return panel;
}

Node ProgressHub::Overlay() {
    Node overlay("div");
    overlay.Class("k-loading-overlay");
    return overlay;
}

} // namespace kelo::head
