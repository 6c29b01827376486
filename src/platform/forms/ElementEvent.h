#pragma once

#include "platform/core/Errors.h"
#include "platform/core/Event.h"
#include "platform/forms/BindableObject.h"

#include <functional>
#include <utility>

namespace platform::forms {

// One event of an element kind, named by its member (&Page::Appearing,
// &Picker::SelectedIndexChanged): what event triggers and event behaviours
// listen to without knowing the element's kind.
class ElementEvent {
public:
    using Remover = std::function<void()>;

    template <class T, class... Args>
    ElementEvent(core::Event<T&, Args...> T::*event) // NOLINT(google-explicit-constructor): the member is the name
        : add_([event](BindableObject& element, std::function<void()> handler) -> Remover {
              auto* typed = dynamic_cast<T*>(&element);
              if (!typed) throw core::InvalidOperationException("The element does not raise this event");
              auto& source = typed->*event;
              const auto token = source.Add([handler = std::move(handler)](T&, Args...) { handler(); });
              return [&source, token] { source.Remove(token); };
          }) {}

    // Calls the handler, without the event's arguments, each time the
    // element raises the event. The remover takes it off again; call it
    // only while the element lives. InvalidOperationException when the
    // element is not of the event's kind.
    Remover Add(BindableObject& element, std::function<void()> handler) const {
        return add_(element, std::move(handler));
    }

private:
    std::function<Remover(BindableObject&, std::function<void()>)> add_;
};

} // namespace platform::forms
