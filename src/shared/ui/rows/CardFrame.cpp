#include "shared/ui/rows/CardFrame.h"

#include "shared/app/ChartCardText.h"

namespace kelo {

using platform::core::Color;
using platform::forms::Label;
using platform::forms::VisualElement;

void CardFrame::KeepReadable(const std::shared_ptr<Label>& label, const Color& colour) {
    texts_.emplace_back(label, colour);
    Draw(*label, colour);
}

void CardFrame::OnPropertyChanged(std::string_view propertyName) {
    Frame::OnPropertyChanged(propertyName);
    if (propertyName != VisualElement::BackgroundColorProperty.PropertyName()) return;
    for (const auto& [label, colour] : texts_) {
        if (const auto shown = label.lock()) Draw(*shown, colour);
    }
}

void CardFrame::Draw(Label& label, const Color& colour) const {
    const Color ground = BackgroundColor();
    // Without a colour of its own the card shows what lies behind it, which it cannot read.
    label.SetTextColor(ground.A() < 1.0 ? colour : chartcard::ReadableOn(colour, ground));
}

} // namespace kelo
