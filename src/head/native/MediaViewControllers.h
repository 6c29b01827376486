#pragma once

#include "platform/web/render/Html.h"

#include <string>

namespace kelo::head {

// What the caption panel shows of an item: its caption, and whether the
// panel stands over the viewer in full screen (then on a dark ground).
struct MediaCaptionEntry {
    std::string Caption;
    bool Backdrop = false;
};

// The ground of the viewer's two panels (the caption editor and the
// details): dark and translucent over a full-screen viewer, else the
// theme's backdrop colour. As CSS.
std::string MediaPanelGround(bool backdrop);

// A one-line text field whose placeholder is drawn in mid grey whatever
// its text colour. The placeholder is the browser's hint, never the
// field's text.
class ClearTextBox {
public:
    static platform::web::Node Draw(const std::string& text, const std::string& placeholder, const std::string& label);
};

// The caption editor's panel: one field for the caption, 100 below the top
// and 20 from the sides, 300 by 44, bold 16 in white on the fill colour;
// its ground dark and translucent over a full-screen viewer, else the
// backdrop colour. It saves nothing itself: the presenter reads
// the edited text from CaptionField.
class AddMediaCaptionViewController {
public:
    explicit AddMediaCaptionViewController(MediaCaptionEntry entry);

    platform::web::Node ViewDidLoad() const;

    const std::string& CaptionField() const noexcept { return captionField_; }
    // What the owner typed into the field.
    void SetCaptionField(std::string text) { captionField_ = std::move(text); }

private:
    MediaCaptionEntry entry_;
    std::string captionField_;
};

} // namespace kelo::head
