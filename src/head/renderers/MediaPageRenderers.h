#pragma once

#include "platform/web/render/ElementRenderer.h"

namespace kelo::head {

// The swipe viewer (MediaSwipePage) and its caption editor
// (EditMediaDescriptionPage).
//
// The viewer: the items side by side in a strip that snaps to one item at a
// time, each zoomable (pinch, double tap, wheel and drag, up to 12 times);
// pictures shown whole, videos played where the browser can (else offered
// as a download), other files offered as a download. The strip reports
// where it came to rest and the item there becomes current. A tap on the
// item switches full screen on and off (no bar, no toolbar, a dark page).
// The toolbar: the caption sheet (a swipe up over the item opens it too),
// the actions menu (share, rename, the caption on a page of its own,
// delete; not for an item of two files) and the details sheet.
//
// The caption editor: one text area with the placeholder as a hint (never
// saved as the caption), Cancel and Save; the text is saved trimmed.
void RegisterMediaPageRenderers(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
