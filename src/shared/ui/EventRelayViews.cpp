#include "shared/ui/EventRelayViews.h"

#include "platform/forms/LayoutTypes.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/DisplayText.h"

namespace kelo {

using namespace platform::forms;

void AncestorFinder::ThrowNotFound(const std::type_info& type, const Element& element) {
    using platform::forms::detail::Demangle;
    throw platform::core::InvalidOperationException("No ancestor of type " + Demangle(type) + " above " +
                                                    std::string(element.Kind().Name()) + " " +
                                                    Demangle(typeid(element)));
}

const BindableProperty SmallXamlView05::HeaderTextProperty =
    BindableProperty::Create<std::string, SmallXamlView05>("HeaderText", std::string());

SmallXamlView05::SmallXamlView05() : headerLabel_(std::make_shared<Label>()) {
    SetPadding(Thickness(16, 24, 16, 4));
    headerLabel_->SetStyleId("HeaderLabel");
    headerLabel_->SetDynamicResource(VisualElement::StyleProperty, std::string(ThemeRoles::CaptionLabel));
    SetContent(headerLabel_);
}

void SmallXamlView05::OnPropertyChanged(std::string_view propertyName) {
    ContentView::OnPropertyChanged(propertyName);
    if (propertyName == HeaderTextProperty.PropertyName()) headerLabel_->SetText(ToDisplayText(HeaderText()));
}

const BindableProperty BindableEventView::ItemsListProperty =
    BindableProperty::Create<std::shared_ptr<ItemList>, BindableEventView>("ItemsList", std::make_shared<ItemList>());

void BindableEventView::RaiseValue(Value value) {
    if (ValueRaised.Empty()) return;
    ValueRaised.Invoke(*this, ValueRaisedEventArgs(std::move(value)));
}

} // namespace kelo
