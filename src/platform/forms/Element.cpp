/*
 * Keeps the links between parents and children and carries binding contexts and resource changes
 * down the tree. A change of parent first updates both sides' links, then the inherited context,
 * then the resource subscriptions, and only then raises the child events. Lookups climb through
 * Parent(), so an override redirects them, while contexts and ancestry notices descend through the
 * real children.
 */
#include "platform/forms/Element.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/Application.h"

#include <algorithm>

namespace platform::forms {

namespace {

void (*headIdGone)(std::int64_t) = nullptr;

} // namespace

Element::Element() = default;

Element::~Element() {
    if (headId_ != 0 && headIdGone) headIdGone(headId_);
    // Iterates over a copy, because each child that leaves erases itself from children_.
    for (Element* child : std::vector<Element*>(children_)) child->LeaveDyingParent();
    if (realParent_) std::erase(realParent_->children_, this);
}

void Element::OnHeadIdGone(void (*gone)(std::int64_t id)) noexcept { headIdGone = gone; }

Element* Element::Parent() const {
    // The override is held weakly: once its element is gone, the real parent answers again.
    if (auto parent = parentOverride_.lock()) return parent.get();
    return realParent_;
}

void Element::SetParent(Element* parent) {
    ChangeParent(parent, true);
}

void Element::ChangeParent(Element* parent, bool tellOldParent) {
    if (parent == realParent_) return;
    OnPropertyChanging("Parent");
    Element* const oldParent = realParent_;
    // Works on the raw list, so it also serves a parent that is in its destructor.
    if (oldParent) std::erase(oldParent->children_, this);
    realParent_ = parent;
    if (parent) parent->children_.push_back(this);
    // Without a parent, an empty value replaces the context inherited from the old one.
    SetInheritedBindingContext(parent ? parent->BindingContext() : Value());
    OnAncestryChanged();
    OnParentSet();
    OnPropertyChanged("Parent");
    if (oldParent && tellOldParent) oldParent->ChildRemoved.Invoke(*oldParent, *this);
    if (parent) parent->ChildAdded.Invoke(*parent, *this);
}

void Element::SetParentOverride(const std::shared_ptr<Element>& parent) {
    parentOverride_ = parent;
    OnAncestryChanged();
}

void Element::PropagateBindingContext() {
    const Value context = BindingContext();
    for (Element* child : std::vector<Element*>(children_)) child->SetInheritedBindingContext(context);
}

void Element::OnAncestryChanged() {
    // Old subscriptions count even when no keys remain, so that WatchResources can drop them.
    if (!resourceWatch_.empty() || !DynamicResourceKeys().empty()) WatchResources();
    for (Element* child : std::vector<Element*>(children_)) child->OnAncestryChanged();
}

std::vector<Element*> Element::LogicalChildren() const {
    std::vector<Element*> children;
    CollectLogicalChildren(children);
    return children;
}

void Element::CollectLogicalChildren(std::vector<Element*>&) const {}

bool Element::TryFindResource(std::string_view key, Value& value) const {
    const Element* root = this;
    for (const Element* element = this; element; element = element->Parent()) {
        if (element->resources_.TryGetValue(key, value)) return true;
        // Ends as the topmost element, so an application that heads the chain is not searched
        // twice.
        root = element;
    }
    const Application* application = Application::Current();
    return application && application != root && application->Resources().TryGetValue(key, value);
}

Value Element::FindResource(std::string_view key) const {
    Value value;
    if (!TryFindResource(key, value)) throw KeyNotFoundException("No resource has the key '" + std::string(key) + "'");
    return value;
}

void Element::SetDynamicResource(const BindableProperty& property, std::string key) {
    if (key.empty()) throw core::ArgumentException("A resource key must not be empty", "key");
    SetDynamicResourceKey(property, std::move(key));
    WatchResources();
}

void Element::WatchResources() {
    // Drops the subscriptions to the former path first, or dictionaries of old ancestors would go
    // on calling this element.
    resourceWatch_.clear();
    if (DynamicResourceKeys().empty()) return;
    auto onChanged = [this](const std::vector<std::string>& keys) { ResolveDynamicResources(keys); };
    const Element* root = this;
    for (const Element* element = this; element; element = element->Parent()) {
        resourceWatch_.push_back(element->resources_.SubscribeChanged(onChanged));
        root = element;
    }
    if (const Application* application = Application::Current(); application && application != root)
        resourceWatch_.push_back(application->Resources().SubscribeChanged(onChanged));
    // An empty list means every key, since any of them may now resolve differently.
    ResolveDynamicResources({});
}

void Element::ResolveDynamicResources(const std::vector<std::string>& keys) {
    for (const auto& [property, key] : DynamicResourceKeys()) {
        // With keys {"Accent"}, a property that follows "Title" is skipped.
        if (!keys.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
        Value resource;
        if (!TryFindResource(key, resource)) {
            // Only the value is withdrawn; the key stays watched, so a resource added later takes
            // effect.
            SetDynamicResourceValue(*property, std::nullopt);
            continue;
        }
        auto converted = property->Convert(resource, *this);
        if (!converted)
            core::Log::Warning("The resource '" + key + "' of type " + resource.TypeName() +
                               " does not fit the property " + property->PropertyName());
        // A resource that does not convert passes on an empty result, as a missing key does.
        SetDynamicResourceValue(*property, std::move(converted));
    }
}

} // namespace platform::forms
