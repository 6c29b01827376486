#include "shared/ui/SymbolIcons.h"

#include <array>

namespace kelo {

namespace {

using Tint = SymbolLook::Tint;
using platform::core::Color;
using platform::forms::ElementKind;

struct KindLook {
    const ElementKind* Kind;
    SymbolLook Look;
};

constexpr SymbolLook Large(Tint tint) { return SymbolLook{std::nullopt, tint, {}}; }
constexpr SymbolLook Points(double size, Tint tint) { return SymbolLook{size, tint, {}}; }
constexpr SymbolLook Rgb(std::optional<double> size, int r, int g, int b) {
    return SymbolLook{size, Tint::Fixed, Color(r / 255.0, g / 255.0, b / 255.0)};
}

const std::array<KindLook, 25>& SymbolLooks() {
    static const std::array<KindLook, 25> looks = {{
        {&BookmarkImage::StaticKind, Large(Tint::SystemA)},
        {&BuildingImage::StaticKind, Large(Tint::SystemA)},
        {&CloseImage::StaticKind, Rgb(27.0, 49, 44, 50)},
        {&DarkPrimaryVehicleImage::StaticKind, Rgb(std::nullopt, 156, 156, 156)},
        {&DocumentImage::StaticKind, Large(Tint::SystemD)},
        {&EllipsisImage::StaticKind, Large(Tint::SystemB)},
        {&EmergencyImage::StaticKind, Large(Tint::SystemA)},
        {&EngineImageLarge::StaticKind, Points(35, Tint::SystemB)},
        {&EngineImage::StaticKind, Large(Tint::SystemA)},
        {&ExclamationImage::StaticKind, Large(Tint::SystemB)},
        {&ExpenseImageLarge::StaticKind, Points(35, Tint::SystemB)},
        {&ExpenseImage::StaticKind, Large(Tint::SystemA)},
        {&FuelImage::StaticKind, Large(Tint::SystemA)},
        {&GarageImage::StaticKind, Large(Tint::SystemA)},
        {&GearImage::StaticKind, Large(Tint::SystemA)},
        {&ICloudImage::StaticKind, Points(35, Tint::SystemB)},
        {&InsuranceImage::StaticKind, Large(Tint::SystemA)},
        {&MileageImage::StaticKind, Large(Tint::SystemA)},
        {&PrimaryVehicleImage::StaticKind, Large(Tint::SystemB)},
        {&SealImage::StaticKind, Points(28, Tint::SystemC)},
        {&ServiceImageLarge::StaticKind, Points(35, Tint::SystemB)},
        {&ServiceImage::StaticKind, Large(Tint::SystemA)},
        {&ShopImage::StaticKind, Large(Tint::SystemA)},
        {&VehicleImageLarge::StaticKind, Points(35, Tint::SystemB)},
        {&VehicleImage::StaticKind, Large(Tint::SystemA)},
    }};
    return looks;
}

} // namespace

std::optional<SymbolLook> SymbolIcons::LookOf(const platform::forms::Element& element) {
    // The nearest symbol kind on the element's way up, so that a subclass
    // draws as the icon it extends.
    for (const ElementKind* kind = &element.Kind(); kind; kind = kind->Base())
        for (const auto& entry : SymbolLooks())
            if (entry.Kind == kind) return entry.Look;
    return std::nullopt;
}

} // namespace kelo
