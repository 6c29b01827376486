#pragma once

#include "platform/core/Event.h"
#include "platform/forms/BindableObject.h"
#include "platform/forms/ElementKind.h"
#include "platform/forms/ResourceDictionary.h"
#include "platform/forms/Subscription.h"
#include "platform/forms/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::forms {

// A node of the element tree. An element without a binding context of its
// own takes its parent's; resources are looked up in the element's own
// dictionary, then its ancestors', then the current application's.
//
// A parent does not own its children's lifetime: containers hold them (in
// their collections and content properties) and tell each child its parent.
// A parent that goes away first detaches its children.
//
// Renderers follow a tree through its elements' kinds, ChildAdded and
// ChildRemoved, and PropertyChanged.
class Element : public BindableObject {
public:
    using ElementKindClass = Element;
    static constexpr ElementKind StaticKind{"Element", nullptr};

    Element();
    ~Element() override;

    virtual const ElementKind& Kind() const noexcept { return StaticKind; }

    // Raised on the parent once a child has joined it (the child has its
    // parent and its context, and is among the parent's logical children)
    // and once a child has left it; not while the parent itself goes away.
    core::Event<Element& /*parent*/, Element& /*child*/> ChildAdded;
    core::Event<Element& /*parent*/, Element& /*child*/> ChildRemoved;

    // The parent override when one is set, otherwise the real parent.
    Element* Parent() const;
    Element* RealParent() const noexcept { return realParent_; }
    // Containers call this for the elements they take in and give up.
    void SetParent(Element* parent);
    // Makes Parent() answer another element than the real parent (an
    // element shown on behalf of another); an empty pointer removes it.
    void SetParentOverride(const std::shared_ptr<Element>& parent);

    // The name the element has in its page, or another identifying text.
    const std::string& StyleId() const noexcept { return styleId_; }
    void SetStyleId(std::string styleId) { styleId_ = std::move(styleId); }
    const std::string& AutomationId() const noexcept { return automationId_; }
    void SetAutomationId(std::string automationId) { ChangeField(automationId_, std::move(automationId), "AutomationId"); }

    ResourceDictionary& Resources() noexcept { return resources_; }
    const ResourceDictionary& Resources() const noexcept { return resources_; }
    // The nearest resource under the key: this element, its ancestors, the application.
    bool TryFindResource(std::string_view key, Value& value) const;
    // As TryFindResource; KeyNotFoundException when no dictionary holds the key.
    Value FindResource(std::string_view key) const;

    // Makes the property follow the resource under the key, now and after
    // every later change of it, wherever it is found (also once the element
    // is attached to a tree). While no dictionary holds the key the property
    // shows its style's value or its default. SetValue, ClearValue and
    // SetBinding end the attachment.
    void SetDynamicResource(const BindableProperty& property, std::string key);

    // The element's children in their order: contents, items of layouts,
    // gesture recognisers, image sources.
    std::vector<Element*> LogicalChildren() const;

    // A number the platform head gives the element to know it again (0
    // until it gives one); the toolkit itself does not read it. A field, not
    // a property: the head reads it for every element it draws.
    std::int64_t HeadId() const noexcept { return headId_; }
    void SetHeadId(std::int64_t id) noexcept { headId_ = id; }
    // What the head is told as an element with a head id goes away.
    static void OnHeadIdGone(void (*gone)(std::int64_t id)) noexcept;

protected:
    // Assigns a field that is not a bindable property and raises the same
    // change events a property would, so that what shows it follows.
    template <class T>
    void ChangeField(T& field, T value, std::string_view name) {
        if (field == value) return;
        OnPropertyChanging(name);
        field = std::move(value);
        OnPropertyChanged(name);
    }

    // Adds the element's children to the list; overrides call the base first.
    virtual void CollectLogicalChildren(std::vector<Element*>& children) const;
    // After the real parent changed.
    virtual void OnParentSet() {}

private:
    template <class T>
    friend class ElementCollection;

    void ChangeParent(Element* parent, bool tellOldParent);
    // The parent is being destroyed: the child leaves without an event.
    void LeaveDyingParent() { ChangeParent(nullptr, false); }
    void PropagateBindingContext() override;
    // Resource lookups go elsewhere now: for this element and its descendants.
    void OnAncestryChanged();
    void WatchResources();
    void ResolveDynamicResources(const std::vector<std::string>& keys);

    Element* realParent_ = nullptr;
    std::weak_ptr<Element> parentOverride_;
    // The elements whose real parent this is, so that they can be told when it goes.
    std::vector<Element*> children_;
    std::string styleId_;
    std::string automationId_;
    std::int64_t headId_ = 0;
    ResourceDictionary resources_;
    // One subscription per dictionary on the lookup path, while the element
    // has dynamic resources.
    std::vector<Subscription> resourceWatch_;
};

// The element as a T when its kind is T's kind or extends it; else null.
// T must declare a kind of its own, so that every element of T's kind is a T.
template <class T>
T* KindCast(Element* element) noexcept {
    static_assert(std::is_same_v<typename T::ElementKindClass, T>, "the class declares no element kind of its own");
    return element && element->Kind().IsA(T::StaticKind) ? static_cast<T*>(element) : nullptr;
}
template <class T>
const T* KindCast(const Element* element) noexcept {
    static_assert(std::is_same_v<typename T::ElementKindClass, T>, "the class declares no element kind of its own");
    return element && element->Kind().IsA(T::StaticKind) ? static_cast<const T*>(element) : nullptr;
}

} // namespace platform::forms
