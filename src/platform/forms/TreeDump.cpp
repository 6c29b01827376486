/*
 * Writes an element tree as indented text, one line per element. Of walks the logical children
 * depth first through Append, and Append takes each line from Describe: the kind, the automation
 * id, state flags in brackets, then chosen property values.
 */
#include "platform/forms/TreeDump.h"

#include "platform/forms/Application.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Page.h"
#include "platform/forms/TabbedPage.h"
#include "platform/forms/VisualElement.h"

#include <array>
#include <string_view>

namespace platform::forms {
namespace {

// The properties a person reads or changes on screen, in the order shown.
// Colours, sizes and styles are left out: they would drown the content.
constexpr std::array ShownProperties{
    std::string_view("Title"),      std::string_view("Text"),          std::string_view("Detail"),
    std::string_view("Placeholder"), std::string_view("IsToggled"),    std::string_view("IsChecked"),
    std::string_view("SelectedIndex"), std::string_view("Date"),       std::string_view("Time"),
    std::string_view("IsRunning"),  std::string_view("IsDestructive"),
};

// Escapes line feeds, quotes and backslashes, so that a text with several lines still takes one
// line of the dump: a"b becomes "a\"b".
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\n') quoted += "\\n";
        else if (c == '"' || c == '\\') (quoted += '\\') += c;
        else quoted += c;
    }
    return quoted + '"';
}

void AppendFlags(const Element& element, std::string& line) {
    if (const auto* page = dynamic_cast<const Page*>(&element)) {
        if (page->IsShown()) line += " [shown]";
        // A page directly under the application that is not its main page counts as modal.
        if (const auto* app = dynamic_cast<const Application*>(element.RealParent()); app && app->MainPage().get() != page)
            line += " [modal]";
        if (const auto* tabs = dynamic_cast<const TabbedPage*>(element.RealParent()); tabs && tabs->CurrentPage().get() == page)
            line += " [current]";
    }
    if (const auto* visual = dynamic_cast<const VisualElement*>(&element)) {
        if (!visual->IsVisible()) line += " [hidden]";
        if (!visual->IsEnabled()) line += " [disabled]";
    }
    if (const auto* item = dynamic_cast<const MenuItem*>(&element); item && !item->IsEnabled()) line += " [disabled]";
}

void Append(const Element& element, int depth, std::string& text) {
    // Two spaces per level: an element at depth 3 starts after six.
    text.append(static_cast<std::size_t>(depth) * 2, ' ');
    text += TreeDump::Describe(element);
    text += '\n';
    for (const Element* child : element.LogicalChildren()) Append(*child, depth + 1, text);
}

} // namespace

std::string TreeDump::Describe(const Element& element) {
    std::string line(element.Kind().Name());
    if (!element.AutomationId().empty()) line += " #" + element.AutomationId();
    AppendFlags(element, line);
    // Holds the assigned values, so a property left at its default is not printed.
    const auto assigned = element.AssignedValues();
    // The outer loop runs over the names, so the output keeps their order whatever order the
    // assigned values come in.
    for (const std::string_view name : ShownProperties) {
        for (const auto& [property, value, source] : assigned) {
            if (property->PropertyName() != name) continue;
            line += ' ';
            line += name;
            line += '=';
            // Texts are quoted, which tells the text "5" from the number; a value without a text
            // form shows its type name instead.
            if (const auto* text = value.TryGet<std::string>()) line += Quoted(*text);
            else line += value.ToText().value_or(value.TypeName());
        }
    }
    return line;
}

std::string TreeDump::Of(const Element& root) {
    std::string text;
    Append(root, 0, text);
    return text;
}

} // namespace platform::forms
