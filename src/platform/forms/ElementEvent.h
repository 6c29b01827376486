#pragma once

#include "platform/core/Errors.h"
#include "platform/core/Event.h"
#include "platform/forms/BindableObject.h"

#include <functional>
#include <memory>
#include <utility>

namespace platform::forms {

// One event of an element kind, named by its member (&Page::Appearing,
// &Picker::SelectedIndexChanged): what event triggers and event behaviours
// listen to without knowing the element's kind.
class ElementEvent {
public:
    // A handler on one element's event, held by the listener. Remove takes
    // it off the element; the listener calls it only while the element
    // lives. Once the handle is gone, what is left on the element does
    // nothing, so an element that dies with its listeners needs no removal.
    class Handle {
    public:
        Handle() = default;
        void Remove() {
            if (auto remove = std::exchange(remove_, {})) remove();
            handler_.reset();
        }

    private:
        friend class ElementEvent;
        std::shared_ptr<std::function<void()>> handler_;
        std::function<void()> remove_;
    };

    template <class T, class... Args>
    ElementEvent(core::Event<T&, Args...> T::*event) // NOLINT(google-explicit-constructor): the member is the name
        : add_([event](BindableObject& element, std::weak_ptr<std::function<void()>> handler) {
              auto* typed = dynamic_cast<T*>(&element);
              if (!typed) throw core::InvalidOperationException("The element does not raise this event");
              auto& source = typed->*event;
              const auto token = source.Add([handler = std::move(handler)](T&, Args...) {
                  if (const auto alive = handler.lock()) (*alive)();
              });
              return std::function<void()>([&source, token] { source.Remove(token); });
          }) {}

    // Calls the handler, without the event's arguments, each time the
    // element raises the event, while the handle lives.
    // InvalidOperationException when the element is not of the event's kind.
    Handle Listen(BindableObject& element, std::function<void()> handler) const {
        Handle handle;
        handle.handler_ = std::make_shared<std::function<void()>>(std::move(handler));
        handle.remove_ = add_(element, handle.handler_);
        return handle;
    }

private:
    std::function<std::function<void()>(BindableObject&, std::weak_ptr<std::function<void()>>)> add_;
};

} // namespace platform::forms
