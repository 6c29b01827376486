#pragma once

#include "platform/core/Color.h"
#include "platform/forms/Image.h"

#include <optional>

// The icon vocabulary of the program: one image class per icon. The classes
// carry nothing of their own; the platform head draws each as its fixed
// symbol (SymbolIcons::LookOf), whatever source the element is given, while
// size, placement, background and visibility work as on any image.
namespace kelo {

#define KELO_SYMBOL_ICON(Name)                                                                                    \
    class Name : public platform::forms::Image {                                                                  \
    public:                                                                                                       \
        KELO_ELEMENT_KIND(Name, platform::forms::Image)                                                           \
    };

KELO_SYMBOL_ICON(BookmarkImage)
KELO_SYMBOL_ICON(BuildingImage)
KELO_SYMBOL_ICON(CloseImage)
KELO_SYMBOL_ICON(DarkPrimaryVehicleImage)
KELO_SYMBOL_ICON(DocumentImage)
KELO_SYMBOL_ICON(EllipsisImage)
KELO_SYMBOL_ICON(EmergencyImage)
KELO_SYMBOL_ICON(EngineImageLarge)
KELO_SYMBOL_ICON(EngineImage)
KELO_SYMBOL_ICON(ExclamationImage)
KELO_SYMBOL_ICON(ExpenseImageLarge)
KELO_SYMBOL_ICON(ExpenseImage)
KELO_SYMBOL_ICON(FuelImage)
KELO_SYMBOL_ICON(GarageImage)
KELO_SYMBOL_ICON(GearImage)
KELO_SYMBOL_ICON(ICloudImage)
KELO_SYMBOL_ICON(InsuranceImage)
KELO_SYMBOL_ICON(MileageImage)
KELO_SYMBOL_ICON(PrimaryVehicleImage)
KELO_SYMBOL_ICON(SealImage)
KELO_SYMBOL_ICON(ServiceImageLarge)
KELO_SYMBOL_ICON(ServiceImage)
KELO_SYMBOL_ICON(ShopImage)
KELO_SYMBOL_ICON(VehicleImageLarge)
KELO_SYMBOL_ICON(VehicleImage)
// Drawn as plain images: only what their users set on them shows.
KELO_SYMBOL_ICON(PlainIconImageA)
KELO_SYMBOL_ICON(PlainIconImageB)

#undef KELO_SYMBOL_ICON

// How the head draws a symbol icon class.
struct SymbolLook {
    // The system colours of the head's palette; Fixed uses FixedColour.
    enum class Tint { SystemA, SystemB, SystemC, SystemD, Fixed };

    // The symbol's point size; nothing for the large symbol scale.
    std::optional<double> PointSize;
    Tint TintKind = Tint::SystemA;
    platform::core::Color FixedColour{};
};

class SymbolIcons {
public:
    SymbolIcons() = delete;

    // The look of a symbol icon kind (an element of one of the classes
    // above, subclasses included); nothing for the plain icons and any
    // other element.
    static std::optional<SymbolLook> LookOf(const platform::forms::Element& element);
};

} // namespace kelo
