#pragma once

#include "platform/forms/Element.h"
#include "platform/forms/ElementKind.h"

#include <type_traits>
#include <unordered_map>
#include <utility>

namespace platform::forms {

// Which renderer draws each kind of element. A renderer is whatever its user
// needs per kind (a node builder, a factory of renderer objects, the actions
// a test driver can take): a kind without one of its own is drawn by the
// renderer of its nearest base kind that has one, so a renderer registered
// for Entry also draws the application's entry subclasses, and one for Page
// every page.
template <class Renderer>
class RendererRegistry {
public:
    // Replaces an earlier registration for the kind.
    void Register(const ElementKind& kind, Renderer renderer) { renderers_.insert_or_assign(&kind, std::move(renderer)); }
    template <class Control>
    void Register(Renderer renderer) {
        static_assert(std::is_same_v<typename Control::ElementKindClass, Control>,
                      "the class declares no element kind of its own");
        Register(Control::StaticKind, std::move(renderer));
    }

    // The renderer of the kind or of its nearest base kind that has one; null when none has.
    const Renderer* Find(const ElementKind& kind) const {
        for (const ElementKind* current = &kind; current; current = current->Base())
            if (const auto found = renderers_.find(current); found != renderers_.end()) return &found->second;
        return nullptr;
    }
    const Renderer* Find(const Element& element) const { return Find(element.Kind()); }

private:
    std::unordered_map<const ElementKind*, Renderer> renderers_;
};

} // namespace platform::forms
