#include "head/renderers/ControlRenderers.h"

#include "head/app/LayoutFactories.h"
#include "head/renderers/SymbolIcons.h"

namespace kelo::head {

void RegisterHeadControlRenderers(platform::web::WebRendererRegistry& registry) {
    RegisterSymbolIconRenderers(registry);
    RegisterNoSelectionViewCellRenderer(registry);
}

} // namespace kelo::head
