#pragma once

#include "platform/forms/BindableObject.h"
#include "platform/forms/ResourceDictionary.h"
#include "platform/forms/Subscription.h"
#include "platform/forms/Value.h"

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
class Element : public BindableObject {
public:
    Element();
    ~Element() override;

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
    void SetAutomationId(std::string automationId) { automationId_ = std::move(automationId); }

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

protected:
    // Adds the element's children to the list; overrides call the base first.
    virtual void CollectLogicalChildren(std::vector<Element*>& children) const;
    // After the real parent changed.
    virtual void OnParentSet() {}

private:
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
    ResourceDictionary resources_;
    // One subscription per dictionary on the lookup path, while the element
    // has dynamic resources.
    std::vector<Subscription> resourceWatch_;
};

} // namespace platform::forms
