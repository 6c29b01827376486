#pragma once

#include "head/app/ThemeColorHelper.h"
#include "platform/forms/Value.h"
#include "platform/web/render/Html.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::head {

// The cards of the collection pages, drawn as HTML. Each card lays out its
// parts once, at Configure, from the height its item has then (the
// layout's row height); the cell palette of the current theme is read anew
// at every Configure.

// A vehicle of the garage: its photo above a 50-pixel strip with the title
// and, under it, the subtitle.
class VehicleCell {
public:
    static constexpr std::string_view ReuseKey = "VehicleCell";
    static constexpr double TextStripHeight = 50;

    void Configure(std::string title, std::string subtitle, double contentHeight);
    // The photo image view shows the picture at the address; the
    // placeholder shows until the browser has it, or for an empty address.
    void ShowPhoto(std::string url) { photoUrl_ = std::move(url); }
    const std::string& PhotoUrl() const noexcept { return photoUrl_; }
    // Photo and strip in the card colour, the title and subtitle in theirs.
    void ApplyPalette();
    // The photo goes; the texts stay until the next Configure.
    void PrepareForReuse() { photoUrl_.clear(); }

    platform::web::Node Draw() const;

private:
    std::string title_;
    std::string subtitle_;
    std::string photoUrl_;
    double photoHeight_ = 0;
    ThemeColorQuad palette_;
};

// A card with a centred symbol above a 50-pixel footer with a title and a
// subtitle (bold at style 2).
class ContainerCell {
public:
    static constexpr std::string_view ReuseKey = "ContainerCell";
    static constexpr double FooterHeight = 50;
    static constexpr double CardSymbolPointSize = 40;

    void Configure(std::string title, std::string subtitle, std::int32_t style, const platform::forms::Value& unused,
                   double contentHeight);
    // The title and the subtitle both take the title colour.
    void ApplyPalette();
    void PrepareForReuse();

    double SymbolHeight() const noexcept { return symbolHeight_; }
    platform::web::Node Draw() const;

private:
    std::string title_;
    std::string subtitle_;
    bool bold_ = false;
    bool symbolShown_ = false;
    double symbolHeight_ = 0;
    ThemeColorQuad palette_;
};

// A photo of the vehicle photos grid: the thumbnail fills the cell (cut to
// fit); a file that has no picture (a video) shows its symbol instead.
class PhotoCell {
public:
    static constexpr std::string_view ReuseKey = "PhotoCell";

    void ShowPhoto(std::string url, std::string description) {
        photoUrl_ = std::move(url);
        description_ = std::move(description);
    }
    void ShowVideo(std::string description) {
        video_ = true;
        description_ = std::move(description);
    }
    // A file the browser cannot show as a picture: its symbol and its name.
    void ShowFile(std::string name) {
        file_ = true;
        description_ = std::move(name);
    }
    const std::string& PhotoUrl() const noexcept { return photoUrl_; }
    // The picture goes, so a reused cell never shows the last one's.
    void PrepareForReuse() {
        photoUrl_.clear();
        video_ = false;
        file_ = false;
    }

    platform::web::Node Draw() const;

private:
    std::string photoUrl_;
    std::string description_;
    bool video_ = false;
    bool file_ = false;
};

// The header of the photos grid: one segment per title, 65 pixels each,
// which a swipe does not move; a tap chooses one (key "segment-N").
class SegmentedControlHeaderView {
public:
    static constexpr double SegmentWidth = 65;
    static constexpr std::string_view SegmentKeyPrefix = "segment-";

    // Replaces the segments; the index is chosen only when it names one.
    void ConfigureSegments(std::vector<std::string> titles, int selectedIndex);
    const std::vector<std::string>& Titles() const noexcept { return titles_; }
    // -1 when none is chosen.
    int SelectedSegment() const noexcept { return selected_; }
    // The segment of a tap's key; none for another key.
    static std::optional<int> SegmentOfKey(std::string_view key);

    platform::web::Node Draw() const;

private:
    std::vector<std::string> titles_;
    int selected_ = -1;
};

// A planned service: a 50-pixel header with two lines over a symbol (done,
// overdue or plain) and a 60-pixel footer with two lines.
class ScheduledServiceCell {
public:
    static constexpr std::string_view ReuseKey = "ScheduledServiceCell";
    static constexpr double HeaderHeight = 50;
    static constexpr double FooterHeight = 60;

    // The second flag's symbol wins over the first flag's.
    void Configure(std::string footerTitle, std::string footerSubtitle, std::string headerTitle,
                   std::string headerSubtitle, bool firstFlag, bool secondFlag, double contentHeight);
    // The symbol and the four texts go.
    void PrepareForReuse();

    std::string_view Symbol() const noexcept { return symbol_; }
    double SymbolHeight() const noexcept { return symbolHeight_; }
    platform::web::Node Draw() const;

private:
    std::string footerTitle_, footerSubtitle_, headerTitle_, headerSubtitle_;
    std::string_view symbol_;
    double symbolHeight_ = 0;
    ThemeColorQuad palette_;
};

// One row of the service filter list: the kind's symbol, the row's text,
// and a checkmark while the row is the selected one.
class ServiceFilterCell {
public:
    static constexpr std::string_view ReuseKey = "ServiceFilterCell";
    // A kind outside 0 to 3 shows no symbol.
    void Configure(std::int32_t unused, std::string text, std::int32_t kind);
    void UpdateConfigurationUsingState(bool selected) noexcept { selected_ = selected; }

    // Empty for a row without a symbol.
    std::string_view Symbol() const noexcept { return symbol_; }
    bool IsChecked() const noexcept { return selected_; }
    platform::web::Node Draw() const;

private:
    std::string text_;
    std::string_view symbol_;
    bool upcoming_ = false;
    bool selected_ = false;
};

} // namespace kelo::head
