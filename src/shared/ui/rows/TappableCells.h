#pragma once

#include "platform/core/Event.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/VisualElement.h"

#include <memory>

namespace kelo {

// A list row whose whole layout answers taps: the tap gesture on the row's
// root layout raises the cell's own Tapped, which the list that shows the
// cell re-raises for its presentation. The row ends in a chevron that points
// the way the device reads when the cell is built, in the theme's icon colour.
class TappableRowCell : public platform::forms::ViewCell {
public:
    // Raised with this cell and the gesture's arguments, unchanged, once per
    // recognised tap. Hides the toolkit's row tap on purpose: this one comes
    // from the row's own gesture.
    platform::core::Event<TappableRowCell& /*sender*/, const platform::forms::TappedEventArgs&> Tapped;

    const std::shared_ptr<platform::forms::TapGestureRecognizer>& TapRecognizer() const noexcept {
        return tapRecognizer_;
    }
    // The recognizer's number of taps; the cell keeps no copy of its own.
    int TapsRequired() const;
    void SetTapsRequired(int taps);

    const std::shared_ptr<platform::forms::StackLayout>& RowLayout() const noexcept { return rowLayout_; }
    const std::shared_ptr<platform::forms::FontImageSource>& GlyphSource() const noexcept { return glyphSource_; }

protected:
    TappableRowCell();
    // Makes the built root the cell's view and lets a tap anywhere in it
    // reach Tapped. Derived constructors call it once, after building.
    void AttachRow(std::shared_ptr<platform::forms::StackLayout> rowLayout);
    // The trailing glyph of the title row.
    std::shared_ptr<platform::forms::Image> MakeGlyph() const;

private:
    void OnRowTapped(platform::forms::View& sender, const platform::forms::TappedEventArgs& args);

    std::shared_ptr<platform::forms::TapGestureRecognizer> tapRecognizer_;
    std::shared_ptr<platform::forms::StackLayout> rowLayout_;
    std::shared_ptr<platform::forms::FontImageSource> glyphSource_;
};

// The row of one expense (an ExpenseModel): its kind as the title, the
// vehicle and the amount under their captions, and the date. The captions
// are fixed in the language of the moment the cell is built.
class TappableCellA : public TappableRowCell {
public:
    TappableCellA();

    const std::shared_ptr<platform::forms::Label>& FirstCaptionLabel() const noexcept { return firstCaptionLabel_; }
    const std::shared_ptr<platform::forms::Label>& SecondCaptionLabel() const noexcept { return secondCaptionLabel_; }

private:
    std::shared_ptr<platform::forms::Label> firstCaptionLabel_;
    std::shared_ptr<platform::forms::Label> secondCaptionLabel_;
};

// The row of one maintenance entry (a MaintenanceModel).
class TappableCellB : public TappableRowCell {
public:
    TappableCellB();
};

// The row of one shop (a ShopModel), with a localised caption fixed when the
// cell is built.
class TappableCellC : public TappableRowCell {
public:
    TappableCellC();

    const std::shared_ptr<platform::forms::Label>& ShopCaptionLabel() const noexcept { return shopCaptionLabel_; }

private:
    std::shared_ptr<platform::forms::Label> shopCaptionLabel_;
};

// The row of one supporting document (a SupportingDocumentModel); its texts
// wrap instead of being cut.
class TappableCellD : public TappableRowCell {
public:
    TappableCellD();

    const std::shared_ptr<platform::forms::StackLayout>& InnerLayout() const noexcept { return innerLayout_; }

private:
    std::shared_ptr<platform::forms::StackLayout> innerLayout_;
};

} // namespace kelo
