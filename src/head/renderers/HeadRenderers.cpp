/*
 * Runs the registration functions of the head's renderers one after another on a single registry.
 * The sequence matters because a registration may look up what the registry holds at that moment
 * and build on it, so moving a line can change which renderer ends up underneath another.
 */
#include "head/renderers/HeadRenderers.h"

#include "head/app/LayoutFactories.h"
#include "head/app/NativeListBridge.h"
#include "head/native/SheetControllers.h"
#include "head/renderers/ControlRenderers.h"
#include "head/renderers/DescriptionPageRenderers.h"
#include "head/renderers/ExpensePageRenderer.h"
#include "head/renderers/GaragePageRenderer.h"
#include "head/renderers/ItemListRenderer.h"
#include "head/renderers/MediaPageRenderers.h"
#include "head/renderers/MaintenancePageRenderer.h"
#include "head/renderers/ModernListRenderer.h"
#include "head/renderers/NavigationRenderers.h"
#include "head/renderers/SymbolIcons.h"
#include "head/renderers/TableViewRenderers.h"
#include "head/renderers/VehiclePhotosPageRenderer.h"

namespace kelo::head {

// Every head renderer, in order: one that builds on another kind's renderer
// comes after the renderer it builds on.
void RegisterHeadRenderers(platform::web::WebRendererRegistry& registry) {
    NativeListBridge::Register(registry);
    RegisterSymbolIconRenderers(registry);
    RegisterNoSelectionViewCellRenderer(registry);
    RegisterControlRenderers(registry);
    // Copies the factory registered for the plain list kind at this point and wraps it. One must
    // therefore exist already, and a list renderer registered further down would not lie beneath
    // the item lists.
    RegisterItemListRenderers(registry);
    RegisterModernListRenderer(registry);
    RegisterTableViewRenderers(registry);
    RegisterDescriptionPageRenderers(registry);
    RegisterNavigationRenderers(registry);
    RegisterSheetRenderers(registry);
    RegisterExpensePageRenderer(registry);
    RegisterGaragePageRenderer(registry);
    RegisterVehiclePhotosPageRenderer(registry);
    RegisterMediaPageRenderers(registry);
    RegisterMaintenancePageRenderer(registry);
}

} // namespace kelo::head
