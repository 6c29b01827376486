#pragma once

#include "platform/forms/BindableProperty.h"
#include "platform/web/render/ElementRenderer.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::forms {
class BindableObject;
class Page;
class View;
} // namespace platform::forms

namespace kelo::head {

// How a page shown as a bottom sheet may stand: at half the screen's height
// (medium), at its full height (large), or either, starting at medium.
enum class SheetDetents { Large = 0, Medium = 1, MediumAndLarge = 2 };

class SheetPresentation {
public:
    static const platform::forms::BindableProperty DetentsProperty;
    static SheetDetents Detents(const platform::forms::BindableObject& page);
    static void SetDetents(platform::forms::BindableObject& page, SheetDetents detents);

    // False while the sheet is up; true once the owner swiped it away or
    // closed it with Escape.
    static const platform::forms::BindableProperty IsDismissedProperty;
    static bool IsDismissed(const platform::forms::BindableObject& page);
};

// The sheet around a hosted item's view: the content inset 20 from the
// leading edge, 5 from the trailing edge, 3 from the bottom, on a dark
// translucent ground.
platform::web::Node AddTaskViewController(platform::forms::View& content, platform::web::RenderContext& context);
// The same insets around a hosted page, on the page's own ground, under a
// bar in the platform's secondary colour.
platform::web::Node AddTaskViewController2(platform::forms::Page& page, platform::web::RenderContext& context);

// A fresh page of the type each time the host loads, drawn as it draws itself.
template <class PageType>
class XamarinFormsViewController {
public:
    platform::web::Node ViewDidLoad(platform::web::RenderContext& context) {
        page_ = std::make_shared<PageType>();
        return context.Render(*page_);
    }
    const std::shared_ptr<PageType>& HostedPage() const noexcept { return page_; }

private:
    std::shared_ptr<PageType> page_;
};

// What the document panel shows of a document.
struct DocumentPanelRecord {
    std::string Title;
    std::string Description;
    std::optional<std::string> Detail;
    bool IsFlagged = false;
};

// A 400 by 140 panel: the document's symbol, then its three lines.
platform::web::Node DocumentViewController(const DocumentPanelRecord& document);

// Bottom sheets (the sheet container page), over the navigation page renderer.
void RegisterSheetRenderers(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
