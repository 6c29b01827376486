/*
 * Draws icons as inline SVG from the glyph table. Two renderers feed one drawing function: icon
 * elements find their symbol through a table keyed by element kind, and plain images whose source
 * is a font glyph use the glyph's text as the symbol name. Both end in SymbolSvg, which looks the
 * glyph up by name, writes colour, size and accessibility attributes, and adds the paths. The
 * lookups share two constant tables and change nothing, so drawing needs no setup beyond the
 * registration at the end.
 */
#include "head/renderers/SymbolIcons.h"

#include "head/app/ThemeColorHelper.h"
#include "head/renderers/BaseStepRenderer.h"
#include "head/renderers/SymbolGlyphs.h"

#include "platform/forms/Image.h"
#include "platform/web/Wire.h"

#include "shared/app/AppResources.h"
#include "shared/ui/SymbolIcons.h"

#include <algorithm>
#include <array>

namespace kelo::head {

namespace {

namespace attr = platform::web::wire::attr;
using platform::web::Node;

// Binary search, so the glyph table must stay sorted by name or existing symbols would be missed.
// The search gives the first name not less than the symbol, which may be a different one: "clos"
// lands on "close", fails the equality test and yields null. The pointer refers into the table
// itself, so it is not to be freed.
const SymbolGlyph* FindGlyph(std::string_view symbol) {
    const auto& glyphs = SymbolGlyphs();
    const auto found = std::ranges::lower_bound(glyphs, symbol, {}, &SymbolGlyph::Name);
    return found != glyphs.end() && found->Name == symbol ? &*found : nullptr;
}

// One row of the icon table. Kinds are compared by address, so a row must point at the kind's own
// StaticKind object. Label is a function rather than a string, so the text is fetched at drawing
// time instead of when the table is built.
struct IconSymbol {
    const platform::forms::ElementKind* Kind;
    std::string_view Symbol;
    // The icon's name as a screen reader reads it.
    std::string (*Label)();
};

// Shared by the table row and the Escape shortcut test in SymbolIconRenderer::Render, so renaming
// the symbol here keeps the two in step.
constexpr std::string_view CloseSymbolName = "close";

// Twins (large and normal, dark and plain) share their symbol.
const std::array<IconSymbol, 25> kIconSymbols = {{
    {&BookmarkImage::StaticKind, "bookmark", &AppResources::SymbolBookmarkText},
    {&BuildingImage::StaticKind, "building", &AppResources::SymbolBuildingText},
    {&CloseImage::StaticKind, CloseSymbolName, &AppResources::SymbolCloseText},
    {&DarkPrimaryVehicleImage::StaticKind, "vehicle-primary", &AppResources::SymbolPrimaryVehicleText},
    {&DocumentImage::StaticKind, "document", &AppResources::SymbolDocumentText},
    {&EllipsisImage::StaticKind, "ellipsis", &AppResources::SymbolMoreText},
    {&EmergencyImage::StaticKind, "emergency", &AppResources::SymbolEmergencyText},
    {&EngineImageLarge::StaticKind, "engine", &AppResources::SymbolEngineText},
    {&EngineImage::StaticKind, "engine", &AppResources::SymbolEngineText},
    {&ExclamationImage::StaticKind, "exclamation", &AppResources::SymbolWarningText},
    {&ExpenseImageLarge::StaticKind, "expense", &AppResources::SymbolExpenseText},
    {&ExpenseImage::StaticKind, "expense", &AppResources::SymbolExpenseText},
    {&FuelImage::StaticKind, "fuel", &AppResources::SymbolFuelText},
    {&GarageImage::StaticKind, "garage", &AppResources::SymbolGarageText},
    {&GearImage::StaticKind, "gear", &AppResources::SymbolSettingsText},
    {&ICloudImage::StaticKind, "cloud", &AppResources::SymbolCloudText},
    {&InsuranceImage::StaticKind, "insurance", &AppResources::SymbolInsuranceText},
    {&MileageImage::StaticKind, "mileage", &AppResources::SymbolMileageText},
    {&PrimaryVehicleImage::StaticKind, "vehicle-primary", &AppResources::SymbolPrimaryVehicleText},
    {&SealImage::StaticKind, "seal", &AppResources::SymbolSealText},
    {&ServiceImageLarge::StaticKind, "service", &AppResources::SymbolServiceText},
    {&ServiceImage::StaticKind, "service", &AppResources::SymbolServiceText},
    {&ShopImage::StaticKind, "shop", &AppResources::SymbolShopText},
    {&VehicleImageLarge::StaticKind, "vehicle", &AppResources::SymbolVehicleText},
    {&VehicleImage::StaticKind, "vehicle", &AppResources::SymbolVehicleText},
}};

// The system tints are looked up anew on each call, so they follow what the theme helper returns
// at that moment. Fixed leaves the switch and takes the colour stored in the look.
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

// Walks from the element's own kind up through its bases, so the nearest listed kind wins. A
// subclass that has no row of its own gets the symbol and label of the icon it derives from; null
// means that no kind in the chain is listed.
const IconSymbol* IconOf(const platform::forms::Element& element) {
    for (const platform::forms::ElementKind* kind = &element.Kind(); kind; kind = kind->Base())
        for (const auto& entry : kIconSymbols)
            if (entry.Kind == kind) return &entry;
    return nullptr;
}

// Images whose source is a glyph of the icon font (the rows' chevrons):
// the browser has no such font, so the glyph is drawn as our SVG in the
// source's size and colour. Other sources go to the stock renderer.
class FontGlyphImageRenderer final : public BaseStepRenderer {
public:
    // The glyph follows from the image's source alone; other sources are
    // drawn as the stock renderer draws them.
    explicit FontGlyphImageRenderer(std::shared_ptr<ElementRenderer> base) : BaseStepRenderer(base) {
        // The base is passed on as a copy, not moved, because it is still read here. This renderer
        // reads nothing but the element beyond what its base does, so it carries the mark exactly
        // when the base has it.
        if (base->FollowsElement()) MarkFollowsElement();
    }
    // The cast to Image relies on this renderer being registered for Image. The local source must
    // stay in scope while font is used, as font is a plain pointer into it.
    Node Render(platform::forms::Element& element, platform::web::RenderContext& context) override {
        const auto source = static_cast<platform::forms::Image&>(element).Source();
        const auto* font = platform::forms::KindCast<platform::forms::FontImageSource>(source.get());
        if (!font || !HasSymbol(font->Glyph())) return Base(element, context);
        const platform::core::Color colour = font->Color();
        // A fully transparent colour counts as unset: alpha 0 gives no tint, so the glyph takes
        // the surrounding text colour instead of being drawn invisibly.
        const std::optional<HeadColor> tint =
            colour.A() > 0 ? std::optional(HeadColor{PlatformColour::None, colour}) : std::nullopt;
        // A size of zero or less falls back to 28 pixels, while a font size of 17 is used as 17.
        // The empty label marks the glyph as decoration.
        Node icon = SymbolSvg(font->Glyph(), font->Size() > 0 ? font->Size() : kLargeSymbolSize, tint, {});
        icon.Class("k-image");
        return icon;
    }
};

} // namespace

Node SymbolSvg(std::string_view symbol, double size, const std::optional<HeadColor>& tint, std::string_view label) {
    const std::string colour = tint ? tint->Css() : std::string("currentColor");
    const std::string side = platform::web::CssNumber(size);
    Node svg("svg");
    svg.Attr("xmlns", "http://www.w3.org/2000/svg");
    svg.Attr("viewBox", "0 0 24 24").Attr("width", side).Attr("height", side);
    svg.Class("k-symbol").Attr(attr::Symbol, std::string(symbol));
    const SymbolGlyph* glyph = FindGlyph(symbol);
    // An unknown symbol has a null glyph and takes the outline branch too. Its stroke attributes
    // then have no effect, because no path is added below.
    if (glyph && glyph->Filled) {
        svg.Attr("fill", colour).Attr("stroke", "none");
    } else {
        svg.Attr("fill", "none").Attr("stroke", colour).Attr("stroke-width", "2");
        svg.Attr("stroke-linecap", "round").Attr("stroke-linejoin", "round");
    }
    if (label.empty()) {
        svg.Attr("aria-hidden", "true");
    } else {
        // The name goes in aria-label only: a <title> would add a second
        // text to the row beside the icon and a tooltip over it.
        svg.Attr("role", "img").Attr("aria-label", std::string(label));
    }
    if (glyph)
        for (const std::string_view path : glyph->Paths) svg.Add(Node("path")).Attr("d", std::string(path));
    return svg;
}

bool HasSymbol(std::string_view symbol) { return FindGlyph(symbol) != nullptr; }

// The views point at the characters of the glyph table and copy none. The names come in the
// table's order, which is sorted.
std::vector<std::string_view> SymbolNames() {
    std::vector<std::string_view> names;
    for (const auto& glyph : SymbolGlyphs()) names.push_back(glyph.Name);
    return names;
}

std::string_view SymbolOfIcon(const platform::forms::Element& element) {
    const IconSymbol* icon = IconOf(element);
    return icon ? icon->Symbol : std::string_view();
}

// Needs both a look and a table row; if either is missing, an empty span stands in for the icon. A
// look without a point size is drawn at 28 pixels.
Node SymbolIconRenderer::Render(platform::forms::Element& element, platform::web::RenderContext&) {
    const auto look = SymbolIcons::LookOf(element);
    const IconSymbol* entry = IconOf(element);
    if (!look || !entry) return Node("span");
    Node icon = SymbolSvg(entry->Symbol, look->PointSize.value_or(kLargeSymbolSize), TintOf(*look), entry->Label());
    icon.Class("k-image");
    // A close icon that can be tapped (the first-run slides') closes with Escape as well.
    if (const auto* view = platform::forms::KindCast<platform::forms::View>(&element);
        entry->Symbol == CloseSymbolName && view && view->GestureRecognizers().Count() > 0)
        icon.Attr("aria-keyshortcuts", "Escape");
    return icon;
}

// Image gets a renderer laid over another one, to which it hands the sources it does not draw. The
// icon kinds get a renderer with no base, and its factory captures nothing because Render finds
// the row again from the element.
void RegisterSymbolIconRenderers(platform::web::WebRendererRegistry& registry) {
    RegisterOver<platform::forms::Image, FontGlyphImageRenderer>(registry);
    for (const auto& entry : kIconSymbols)
        registry.Register(*entry.Kind, [] { return std::make_unique<SymbolIconRenderer>(); });
}

} // namespace kelo::head
