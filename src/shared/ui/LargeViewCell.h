#pragma once

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/VisualElement.h"

#include <memory>

namespace kelo {

class DocumentImage;

// The row of the supporting-document list: a document icon, the document's
// name and three detail lines, and a trailing chevron. A tap anywhere on
// the row raises Tapped with the cell as sender.
class LargeViewCell : public platform::forms::ViewCell {
public:
    KELO_ELEMENT_KIND(LargeViewCell, platform::forms::ViewCell)

    LargeViewCell();

    // A colour for the head's presentation of the row; the cell itself does
    // not use it.
    KELO_BINDABLE_PROPERTY(platform::core::Color, CellColor)

    // Every tap on the row. It stands in for the base cell's Tapped, which
    // the list raises for its own row taps.
    platform::core::Event<LargeViewCell& /*sender*/, const platform::forms::TappedEventArgs&> Tapped;

    int NumberOfTapsRequired() const { return tapGesture_->NumberOfTapsRequired(); }
    void SetNumberOfTapsRequired(int taps) { tapGesture_->SetNumberOfTapsRequired(taps); }
    const std::shared_ptr<platform::forms::TapGestureRecognizer>& TapGesture() const noexcept { return tapGesture_; }

    const std::shared_ptr<platform::forms::StackLayout>& RowLayout() const noexcept { return rowLayout_; }
    const std::shared_ptr<DocumentImage>& LeadingIcon() const noexcept { return leadingIcon_; }
    const std::shared_ptr<platform::forms::FontImageSource>& ChevronSource() const noexcept { return chevronSource_; }

private:
    void InitializeComponent();
    void OnTapGestureTapped(const platform::forms::TappedEventArgs& args);

    std::shared_ptr<platform::forms::StackLayout> rowLayout_;
    std::shared_ptr<DocumentImage> leadingIcon_;
    std::shared_ptr<platform::forms::FontImageSource> chevronSource_;
    std::shared_ptr<platform::forms::TapGestureRecognizer> tapGesture_;
};

} // namespace kelo
