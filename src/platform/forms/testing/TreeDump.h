#pragma once

#include "platform/forms/Element.h"

#include <string>

namespace platform::forms {

// The element tree as text, for tests: one line per element, indented two
// spaces per level, with the element's kind, its automation id (#id), the
// values a person sees or sets (texts, states, selections, dates) and its
// state flags: a page that is shown, a modal page, the current tab, a
// hidden or disabled element.
//
//   Application
//     NavigationPage [shown]
//       ContentPage [shown] Title="Start"
//         StackLayout
//           Label #greeting Text="Hello"
class TreeDump {
public:
    // The element and everything below it.
    static std::string Of(const Element& root);
    // The element's own line, without indentation or line break.
    static std::string Describe(const Element& element);
};

} // namespace platform::forms
