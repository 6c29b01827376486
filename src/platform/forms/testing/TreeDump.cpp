/*
 * Writes an element tree as indented text in one depth-first walk. Of starts the recursion at
 * depth 0, and each step adds the element's line from Describe before going into its logical
 * children. Describe picks one flag writer by the element's kind and then adds the assigned values
 * that are on a fixed list. Unlike the driver's search, the walk leaves out no hidden elements or
 * pages; their state appears as flags instead.
 */
#include "platform/forms/testing/TreeDump.h"

#include "platform/forms/Application.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Page.h"
#include "platform/forms/RendererRegistry.h"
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

// Escapes line breaks, quotes and backslashes, so a text stays on its element's single line and
// its end is clear. The text say "hi" is written as "say \"hi\"".
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\n') quoted += "\\n";
        else if (c == '"' || c == '\\') (quoted += '\\') += c;
        else quoted += c;
    }
    return quoted + '"';
}

// Each kind's state flags, written after the kind and the automation id.
using FlagWriter = void (*)(const Element& element, std::string& line);

// Taking the writer as a template argument makes each instance a plain function that fits
// FlagWriter. The static_cast relies on the registry handing out this function only for elements
// of Kind or a kind that extends it.
template <class Kind, void (*Write)(const Kind&, std::string&)>
void WriteFlagsOf(const Element& element, std::string& line) {
    Write(static_cast<const Kind&>(element), line);
}

void VisualFlags(const VisualElement& visual, std::string& line) {
    if (!visual.IsVisible()) line += " [hidden]";
    if (!visual.IsEnabled()) line += " [disabled]";
}

void PageFlags(const Page& page, std::string& line) {
    if (page.IsShown()) line += " [shown]";
    // A page directly under the application that is not its main page is taken to be modal.
    if (const auto* app = KindCast<Application>(page.RealParent()); app && app->MainPage().get() != &page) line += " [modal]";
    if (const auto* tabs = KindCast<TabbedPage>(page.RealParent()); tabs && tabs->CurrentPage().get() == &page)
        line += " [current]";
    // Only one writer runs per element, the one for the nearest kind. The page writer must
    // therefore call the visual one itself, or pages would lose their hidden and disabled flags.
    VisualFlags(page, line);
}

void MenuItemFlags(const MenuItem& item, std::string& line) {
    if (!item.IsEnabled()) line += " [disabled]";
}

// The registry is built on the first call and kept for the rest of the program; C++ makes this
// initialisation happen once even with several threads.
const RendererRegistry<FlagWriter>& FlagWriters() {
    static const auto writers = [] {
        RendererRegistry<FlagWriter> registry;
        registry.Register<VisualElement>(&WriteFlagsOf<VisualElement, &VisualFlags>);
        registry.Register<Page>(&WriteFlagsOf<Page, &PageFlags>);
        registry.Register<MenuItem>(&WriteFlagsOf<MenuItem, &MenuItemFlags>);
        return registry;
    }();
    return writers;
}

void Append(const Element& element, int depth, std::string& text) {
    // Two spaces per level: an element at depth 2 is indented by four.
    text.append(static_cast<std::size_t>(depth) * 2, ' ');
    text += TreeDump::Describe(element);
    text += '\n';
    for (const Element* child : element.LogicalChildren()) Append(*child, depth + 1, text);
}

} // namespace

std::string TreeDump::Describe(const Element& element) {
    std::string line(element.Kind().Name());
    if (!element.AutomationId().empty()) line += " #" + element.AutomationId();
    if (const FlagWriter* writeFlags = FlagWriters().Find(element)) (*writeFlags)(element, line);
    const auto assigned = element.AssignedValues();
    // The outer loop runs over the names, so the output order is that of ShownProperties and does
    // not depend on the order of assignment. A property without an assigned value is not written.
    for (const std::string_view name : ShownProperties) {
        for (const auto& [property, value, source] : assigned) {
            if (property->PropertyName() != name) continue;
            line += ' ';
            line += name;
            line += '=';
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
