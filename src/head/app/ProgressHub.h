#pragma once

#include "platform/web/render/Html.h"

#include <optional>
#include <string>

namespace kelo::head {

// A small translucent panel with a spinner and one line of text that shows
// the program is busy, centred in the view it is added to.
class ProgressHub {
public:
    struct Rect {
        double X = 0;
        double Y = 0;
        double Width = 0;
        double Height = 0;
        friend bool operator==(const Rect&, const Rect&) = default;
    };

    static constexpr Rect kIndicatorFrame{5, 5, 40, 40};
    static constexpr Rect kLabelFrame{40, 0, 115, 50};
    static constexpr double kCornerRadius = 8;
    static constexpr double kFontSize = 16;

    // The text starts as the localised "loading" text.
    ProgressHub();

    const std::string& Text() const noexcept { return text_; }
    // Shown only from the next move into a view.
    void SetText(std::string text) { text_ = std::move(text); }

    // Lays the panel out in a view of the size: 170 by 50, centred, never
    // clamped (a narrow view lets it overhang). Null size: it was removed.
    void DidMoveToSuperview(std::optional<std::pair<double, double>> superviewSize);
    void Show() noexcept { hidden_ = false; }
    void Hide() noexcept { hidden_ = true; }
    bool IsHidden() const noexcept { return hidden_; }

    // Nothing until it has been laid out in a view.
    const std::optional<Rect>& Frame() const noexcept { return frame_; }
    const std::string& LabelText() const noexcept { return labelText_; }

    // The panel: centred in its positioned container as its frame is in the view.
    platform::web::Node Render() const;
    // The dimmed layer under the panel (the overlay colour at alpha 0.4).
    static platform::web::Node Overlay();

private:
    std::string text_;
    std::string labelText_;
    std::optional<Rect> frame_;
    bool hidden_ = false;
};

} // namespace kelo::head
