#include "head/renderers/BundleImages.h"

#include "head/app/ThemeColorHelper.h"
#include "head/renderers/SymbolIcons.h"

#include "platform/web/render/Html.h"
#include "platform/web/server/StaticAssets.h"

#include <array>
#include <string>

namespace kelo::head {

namespace {

struct BundleImage {
    std::string_view Name;
    std::string_view Symbol;
    // The glyph's colour and the disc drawn behind it ("" for none).
    HeadColor Ink;
    std::string_view Disc;
};

const std::array<BundleImage, 6> kBundleImages = {{
    // The Contacts entry of the main menu, beside the symbols of the others.
    {"menu-contacts.png", "contacts", HeadColor::FromRgb(32, 114, 237), ""},
    // A contact row's picture, on light and dark group backgrounds.
    {"group_header_light.png", "contacts", HeadColor::FromRgb(255, 255, 255), "#2072ed"},
    {"group_header_dark.png", "contacts", HeadColor::FromRgb(42, 52, 66), "#e3eaf3"},
    // The first-run slide's sign that the cloud copy is on.
    {"flag-set.png", "flag-set", HeadColor::FromRgb(255, 255, 255), "#1f7a3d"},
    {"linked_expense.png", "link", HeadColor::FromRgb(32, 114, 237), ""},
    {"theme_badge.png", "palette", HeadColor::FromRgb(32, 114, 237), ""},
}};

// The glyph on a 24-unit square; a disc behind it leaves a margin around it.
std::string Drawing(const BundleImage& image) {
    platform::web::Node svg("svg");
    svg.Attr("xmlns", "http://www.w3.org/2000/svg").Attr("width", "28").Attr("height", "28");
    svg.Attr("viewBox", image.Disc.empty() ? "0 0 24 24" : "-5 -5 34 34");
    if (!image.Disc.empty())
        svg.Add(platform::web::Node("circle")).Attr("cx", "12").Attr("cy", "12").Attr("r", "17").Attr("fill", image.Disc);
    svg.Add(SymbolSvg(image.Symbol, 24, image.Ink, {}));
    return platform::web::ToHtml(svg);
}

} // namespace

void AddBundleImages(platform::web::StaticAssets& assets) {
    for (const auto& image : kBundleImages) assets.Add(image.Name, Drawing(image), "image/svg+xml");
}

} // namespace kelo::head
