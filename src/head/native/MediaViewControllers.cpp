/*
 * Draws the caption editor's panel as a tree of nodes, and picks the ground colour for panels
 * shown with the media viewer. The controller keeps the entry it was made from and, apart from it,
 * the text being edited; each draw puts the edited text into the field, so a redraw keeps what was
 * typed.
 */
#include "head/native/MediaViewControllers.h"

#include "head/app/ThemeColorHelper.h"
#include "shared/app/AppResources.h"

#include <utility>

namespace kelo::head {

using platform::web::Node;

std::string MediaPanelGround(bool backdrop) {
    return backdrop ? HeadColor::FromRgb(45, 45, 57, 0.9).Css() : ThemeColorHelper::BackdropThemeColor().Css();
}

Node ClearTextBox::Draw(const std::string& text, const std::string& placeholder, const std::string& label) {
    Node field("input");
    // The mid grey of the placeholder is the class's (media.css).
    field.Attr("type", "text").Class("k-clear-text-box").Attr("value", text).Attr("placeholder", placeholder);
    field.Attr("aria-label", label).Attr("autocomplete", "off").Attr("enterkeyhint", "done");
    return field;
}

// The caption is copied from entry_, not from the moved-from parameter; this relies on entry_
// being declared before captionField_.
AddMediaCaptionViewController::AddMediaCaptionViewController(MediaCaptionEntry entry)
    : entry_(std::move(entry)), captionField_(entry_.Caption) {}

Node AddMediaCaptionViewController::ViewDidLoad() const {
    Node view("div");
    view.Class("k-media-caption-view");
    view.Style("background", MediaPanelGround(entry_.Backdrop));
    // Add hands back the field inside the view, so the id and colours set below land on the drawn
    // element.
    Node& field = view.Add(ClearTextBox::Draw(captionField_, AppResources::MediaCaptionPlaceholderText(),
                                              AppResources::MediaCaptionText()));
    field.Attr("id", "k-media-caption-field").Attr("data-aid", "media-caption-field");
    // Light on the dark ground in every theme; the theme's caption colour is for light cards.
    field.Style("color", HeadColor::FromRgb(255, 255, 255).Css());
    field.Style("background", HeadColor::System(PlatformColour::Fill).Css());
    return view;
}

} // namespace kelo::head
