#include "head/renderers/SymbolIcons.h"

#include "head/app/ThemeColorHelper.h"
#include "head/renderers/SymbolGlyphs.h"

#include "shared/ui/SymbolIcons.h"

#include <algorithm>
#include <array>

namespace kelo::head {

namespace {

using platform::web::Node;

const SymbolGlyph* FindGlyph(std::string_view symbol) {
    const auto& glyphs = SymbolGlyphs();
    const auto found = std::ranges::lower_bound(glyphs, symbol, {}, &SymbolGlyph::Name);
    return found != glyphs.end() && found->Name == symbol ? &*found : nullptr;
}

struct IconSymbol {
    const platform::forms::ElementKind* Kind;
    std::string_view Symbol;
};

// Twins (large and normal, dark and plain) share their symbol.
const std::array<IconSymbol, 25> kIconSymbols = {{
    {&BookmarkImage::StaticKind, "bookmark"},
    {&BuildingImage::StaticKind, "building"},
    {&CloseImage::StaticKind, "close"},
    {&DarkPrimaryVehicleImage::StaticKind, "vehicle-primary"},
    {&DocumentImage::StaticKind, "document"},
    {&EllipsisImage::StaticKind, "ellipsis"},
    {&EmergencyImage::StaticKind, "emergency"},
    {&EngineImageLarge::StaticKind, "engine"},
    {&EngineImage::StaticKind, "engine"},
    {&ExclamationImage::StaticKind, "exclamation"},
    {&ExpenseImageLarge::StaticKind, "expense"},
    {&ExpenseImage::StaticKind, "expense"},
    {&FuelImage::StaticKind, "fuel"},
    {&GarageImage::StaticKind, "garage"},
    {&GearImage::StaticKind, "gear"},
    {&ICloudImage::StaticKind, "cloud"},
    {&InsuranceImage::StaticKind, "insurance"},
    {&MileageImage::StaticKind, "mileage"},
    {&PrimaryVehicleImage::StaticKind, "vehicle-primary"},
    {&SealImage::StaticKind, "seal"},
    {&ServiceImageLarge::StaticKind, "service"},
    {&ServiceImage::StaticKind, "service"},
    {&ShopImage::StaticKind, "shop"},
    {&VehicleImageLarge::StaticKind, "vehicle"},
    {&VehicleImage::StaticKind, "vehicle"},
}};

HeadColor TintOf(const SymbolLook& look) {
    switch (look.TintKind) {
    case SymbolLook::Tint::SystemA: return ThemeColorHelper::IconThemeColor();
    case SymbolLook::Tint::SystemB: return HeadColor::System(PlatformColour::Text);
    case SymbolLook::Tint::SystemC: return ThemeColorHelper::SealThemeColor();
    case SymbolLook::Tint::SystemD: return ThemeColorHelper::DocumentThemeColor();
    case SymbolLook::Tint::Fixed: break;
    }
    return HeadColor{PlatformColour::None, look.FixedColour};
}

} // namespace

Node SymbolSvg(std::string_view symbol, double size, const std::optional<HeadColor>& tint, std::string_view label) {
    const std::string colour = tint ? tint->Css() : std::string("currentColor");
    const std::string side = platform::web::CssNumber(size);
    Node svg("svg");
    svg.Attr("xmlns", "http://www.w3.org/2000/svg");
    svg.Attr("viewBox", "0 0 24 24").Attr("width", side).Attr("height", side);
    svg.Class("k-symbol").Attr("data-symbol", std::string(symbol));
    const SymbolGlyph* glyph = FindGlyph(symbol);
    if (glyph && glyph->Filled) {
        svg.Attr("fill", colour).Attr("stroke", "none");
    } else {
        svg.Attr("fill", "none").Attr("stroke", colour).Attr("stroke-width", "2");
        svg.Attr("stroke-linecap", "round").Attr("stroke-linejoin", "round");
    }
    if (label.empty()) {
        svg.Attr("aria-hidden", "true");
    } else {
        svg.Attr("role", "img").Attr("aria-label", std::string(label));
        svg.AddElement("title", std::string(label));
    }
    if (glyph)
        for (const std::string_view path : glyph->Paths) svg.Add(Node("path")).Attr("d", std::string(path));
    return svg;
}

bool HasSymbol(std::string_view symbol) { return FindGlyph(symbol) != nullptr; }

std::vector<std::string_view> SymbolNames() {
    std::vector<std::string_view> names;
    for (const auto& glyph : SymbolGlyphs()) names.push_back(glyph.Name);
    return names;
}

std::string_view SymbolOfIcon(const platform::forms::Element& element) {
    for (const platform::forms::ElementKind* kind = &element.Kind(); kind; kind = kind->Base())
        for (const auto& entry : kIconSymbols)
            if (entry.Kind == kind) return entry.Symbol;
    return {};
}

Node SymbolIconRenderer::Render(platform::forms::Element& element, platform::web::RenderContext&) {
    const auto look = SymbolIcons::LookOf(element);
    const std::string_view symbol = SymbolOfIcon(element);
    if (!look || symbol.empty()) return Node("span");
    Node icon = SymbolSvg(symbol, look->PointSize.value_or(kLargeSymbolSize), TintOf(*look), {});
    icon.Class("k-image");
    return icon;
}

void RegisterSymbolIconRenderers(platform::web::WebRendererRegistry& registry) {
    for (const auto& entry : kIconSymbols)
        registry.Register(*entry.Kind, [] { return std::make_unique<SymbolIconRenderer>(); });
}

} // namespace kelo::head
