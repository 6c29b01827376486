/*
 * Draws a list view as rows of buttons and turns a tap on one back into the list's selection. The
 * row's index is the only link between the two: ModernRow writes it as the button's key, and
 * OnEvent parses it and checks it against the list. The renderer keeps no state of its own.
 */
#include "head/renderers/ModernListRenderer.h"

#include "head/app/ThemeColorHelper.h"
#include "head/renderers/SymbolIcons.h"
#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"
#include "shared/app/AppResources.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/DisplayText.h"

#include <charconv>
#include <cstddef>
#include <string>

namespace kelo::head {

namespace {

namespace attr = platform::web::wire::attr;
using platform::forms::Element;
using platform::forms::Value;
using platform::web::EventType;
using platform::web::Node;

constexpr double RowHeight = 70;
constexpr double RowSymbolSize = 28;
constexpr double AccessorySize = 13;

// Empty both when the item has no Name member and when its Name has no text. Such a row is still
// drawn, so the indexes of the rows keep matching those of the items.
std::string NameOf(const Value& item) {
    Value name;
    if (!item.TryGetMember("Name", name)) return {};
    return name.ToText().value_or(std::string());
}

// A row is a button keyed by its index, so that a tap names its row.
Node ModernRow(std::size_t index, const Value& item, const std::string& caption) {
    Node row("li");
    row.Class("k-cell").Class("k-modern-row");
    Node& button = row.Add(Node("button"));
    button.Attr("type", "button").Class("k-modern-button").Attr(attr::Key, std::to_string(index));
    button.Add(SymbolSvg("vehicle", RowSymbolSize, ThemeColorHelper::IconThemeColor(), {}));
    Node& texts = button.Add(Node("span"));
    texts.Class("k-modern-texts");
    texts.AddElement("span", NameOf(item)).Class("k-modern-name");
    texts.AddElement("span", caption).Class("k-modern-caption");
    button.Add(SymbolSvg("chevron-right", AccessorySize, ThemeColorHelper::CaptionThemeColor(), {})).Class("k-modern-accessory");
    return row;
}

class ModernListRenderer final : public platform::web::ElementRenderer {
public:
    Node Render(Element& element, platform::web::RenderContext&) override {
        const auto& list = static_cast<ModernListView&>(element);
        // Worked out once per render, as all rows show the same caption.
        const std::string caption = kelo::ToLowerDisplayText(AppResources::VehiclesText());
        Node node("div");
        node.Class("k-list").Class("k-modern-list");
        Node& rows = node.Add(Node("ul"));
        rows.Class("k-rows").Style("--k-row-height", platform::web::CssPx(RowHeight));
        const auto& items = list.Items();
        rows.Children().reserve(items.size());
        for (std::size_t index = 0; index < items.size(); ++index) rows.Add(ModernRow(index, items[index], caption));
        return node;
    }

    bool OnEvent(Element& element, const platform::web::WebEvent& event) override {
        if (event.type != EventType::Tap || event.key.empty()) return false;
        auto& list = static_cast<ModernListView&>(element);
        std::size_t index = 0;
        const char* end = event.key.data() + event.key.size();
        const auto parsed = std::from_chars(event.key.data(), end, index);
        // The whole key must be a number within the list: "2" selects the third item, while "2x"
        // stops before the end and "-1" or a number too large for the type fails to parse. The
        // list may have become shorter since the row was drawn, so the index is checked against
        // its present count.
        if (parsed.ec != std::errc() || parsed.ptr != end || index >= list.Count()) return false;
        list.SetSelectedItem(list.Items()[index]);
        return true;
    }
};

} // namespace

void RegisterModernListRenderer(platform::web::WebRendererRegistry& registry) {
    platform::web::RegisterRenderer<ModernListView, ModernListRenderer>(registry);
}

} // namespace kelo::head
