/*
 * Turns what a collection cell holds into a tree of HTML nodes. A Configure or Show call stores
 * texts, flags, heights and symbol names, and Draw only reads them and builds a new tree, so it
 * can run again at no cost to the state. Heights and colours start out empty, so Configure must
 * come before Draw for a card to have its proper size and look. The palette is a copy taken at
 * that time: a later theme change shows only after the palette is read again. PrepareForReuse
 * drops content from the previous item and leaves sizes and colours for the next Configure to
 * replace.
 */
#include "head/native/Cells.h"

#include "head/renderers/SymbolIcons.h"
#include "platform/web/Wire.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace kelo::head {

namespace {

namespace attr = platform::web::wire::attr;
using platform::web::Node;

// These views point at string literals, which live as long as the program, so a cell can keep one
// in its symbol field without owning text.
constexpr std::string_view SymbolCardDefault = "card-default";
constexpr std::string_view PlaceholderSymbol = "vehicle";
constexpr std::string_view SymbolFirstFlag = "overdue";
constexpr std::string_view SymbolSecondFlag = "service-done";
constexpr std::string_view SymbolFilterKind0 = "filter-all";
constexpr std::string_view SymbolFilterKind2 = "calendar-event";
constexpr std::string_view CheckmarkSymbol = "service-done";

// Clamps at zero, because the heights passed in are differences that can go negative: a content
// height of 40 less a 50-pixel strip is -10 and gives "0px". Fractions survive, so 14.5 gives
// "14.5px".
std::string Pixels(double value) {
    std::ostringstream text;
    text << std::max(0.0, value) << "px";
    return text.str();
}

// Without a colour the property is not written at all, which leaves the element to the page's own
// styles.
void Colour(Node& node, platform::web::HtmlName property, const OptionalColor& colour) {
    if (colour) node.Style(property, colour->Css());
}

// A one-line text that ends in an ellipsis when it does not fit.
Node Line(const std::string& text, double fontSize, bool bold, const OptionalColor& colour) {
    Node line("div");
    // The ellipsis needs all three styles together: the text must not wrap, and what overflows
    // must be hidden.
    line.Style("font-size", Pixels(fontSize)).Style("white-space", "nowrap").Style("overflow", "hidden");
    line.Style("text-overflow", "ellipsis");
    if (bold) line.Style("font-weight", "600");
    Colour(line, "color", colour);
    line.AddText(text);
    return line;
}

} // namespace

void VehicleCell::Configure(std::string title, std::string subtitle, double contentHeight) {
    title_ = std::move(title);
    subtitle_ = std::move(subtitle);
    // The strip has a fixed height and the photo takes the rest: 200 pixels of content leave 150
    // for the photo.
    photoHeight_ = contentHeight - TextStripHeight;
    ApplyPalette();
}

// Can be called on its own after a theme change, since it leaves texts, photo and heights as they
// are.
void VehicleCell::ApplyPalette() { palette_ = ThemeColorHelper::CellPalette(); }

Node VehicleCell::Draw() const {
    Node card("div");
    card.Class("k-vehicle-cell").Style("display", "flex").Style("flex-direction", "column");
    card.Style("height", "100%").Style("overflow", "hidden").Style("border-radius", "10px");
    Node& photo = card.Add(Node("div"));
    // The relative position makes this box the frame for the absolutely placed image below;
    // without it the image would stretch over some outer element.
    photo.Class("k-vehicle-photo").Style("height", Pixels(photoHeight_)).Style("position", "relative");
    photo.Style("display", "flex").Style("align-items", "center").Style("justify-content", "center");
    Colour(photo, "background", palette_.CardColor);
    // The placeholder lies under the photo, so it shows until the photo has loaded.
    photo.Add(SymbolSvg(PlaceholderSymbol, 48, palette_.SymbolTintColor, ""));
    if (!photoUrl_.empty()) {
        Node& image = photo.Add(Node("img"));
        // Loaded at once, not when scrolled near: a garage holds a few
        // vehicles, and a card scrolled to inside its page shows its photo.
        image.Attr("src", photoUrl_).Attr("alt", "").Attr("decoding", "async");
        // Absolute placement takes the image out of the centring flex layout and lays it over the
        // placeholder, filling the box from edge to edge.
        image.Style("position", "absolute").Style("inset", "0").Style("width", "100%").Style("height", "100%");
        // Keeps the picture's proportions and crops what sticks out, where the default would
        // distort it.
        image.Style("object-fit", "cover");
    }
    Node& strip = card.Add(Node("div"));
    strip.Class("k-vehicle-text").Style("height", Pixels(TextStripHeight)).Style("padding", "8px 0 3px 10px");
    // Counts the padding inside the 50 pixels, so that photo and strip add up to the content
    // height; otherwise the strip would be 11 pixels taller and the card would cut it off.
    strip.Style("box-sizing", "border-box");
    Colour(strip, "background", palette_.CardColor);
    strip.Add(Line(title_, 14, false, palette_.TitleColor));
    strip.Add(Line(subtitle_, 13, false, palette_.SubtitleColor));
    return card;
}

// The photo-like value parameter is ignored; only style 2 has an effect here, any other style
// gives a regular subtitle.
void ContainerCell::Configure(std::string title, std::string subtitle, std::int32_t style,
                              const platform::forms::Value&, double contentHeight) {
    title_ = std::move(title);
    subtitle_ = std::move(subtitle);
    bold_ = style == 2;
    // Undoes PrepareForReuse, which hides the symbol; without this a reused card would stay
    // without one.
    symbolShown_ = true;
    symbolHeight_ = contentHeight - FooterHeight;
    ApplyPalette();
}

void ContainerCell::ApplyPalette() {
    palette_ = ThemeColorHelper::CellPalette();
    // The subtitle shares the title's colour on these cards.
    palette_.SubtitleColor = palette_.TitleColor;
}

void ContainerCell::PrepareForReuse() {
    symbolShown_ = false;
    title_.clear();
    subtitle_.clear();
}

Node ContainerCell::Draw() const {
    Node card("div");
    card.Class("k-container-cell").Style("display", "flex").Style("flex-direction", "column");
    card.Style("height", "100%").Style("overflow", "hidden");
    Colour(card, "background", palette_.CardColor);
    Node& symbol = card.Add(Node("div"));
    symbol.Class("k-container-symbol").Style("height", Pixels(symbolHeight_)).Style("display", "flex");
    symbol.Style("align-items", "center").Style("justify-content", "center");
    // Only the symbol is left out when hidden; its box keeps its height, so the footer does not
    // move up.
    if (symbolShown_) symbol.Add(SymbolSvg(SymbolCardDefault, CardSymbolPointSize, palette_.SymbolTintColor, ""));
    Node& footer = card.Add(Node("div"));
    footer.Class("k-container-footer").Style("height", Pixels(FooterHeight)).Style("padding", "8px 5px 3px 10px");
    footer.Style("box-sizing", "border-box");
    Colour(footer, "background", palette_.CardColor);
    footer.Add(Line(title_, 14, false, palette_.TitleColor));
    footer.Add(Line(subtitle_, 14.5, bold_, palette_.SubtitleColor));
    return card;
}

// The flags are tested before the address, in the order video, file, photo, placeholder. ShowPhoto
// does not reset the flags, so a cell that showed a video needs PrepareForReuse before it can show
// a photo.
Node PhotoCell::Draw() const {
    Node cell("div");
    cell.Class("k-photo-cell");
    if (!description_.empty()) cell.Attr("title", description_);
    if (video_) {
        cell.Class("k-photo-video").Add(SymbolSvg("play", 40, std::nullopt, ""));
    } else if (file_) {
        cell.Class("k-photo-file").Add(SymbolSvg("document", 40, std::nullopt, ""));
        cell.Add(Node("span")).Class("k-photo-file-name").AddText(description_);
    } else if (!photoUrl_.empty()) {
        Node& image = cell.Add(Node("img"));
        image.Class("k-photo-image").Attr("src", photoUrl_).Attr("alt", description_);
        // A grid can be long, so pictures load as they come near the view. Turning off dragging
        // keeps the browser from starting its own image drag on a press and move.
        image.Attr("loading", "lazy").Attr("decoding", "async").Attr("draggable", "false");
    } else {
        cell.Add(SymbolSvg("photo", 40, std::nullopt, ""));
    }
    return cell;
}

void SegmentedControlHeaderView::ConfigureSegments(std::vector<std::string> titles, int selectedIndex) {
    titles_ = std::move(titles);
    // Checked against the new titles, so they have to be stored first. With three titles, 2 is
    // kept, while 3 and -1 both become -1.
    selected_ = selectedIndex >= 0 && static_cast<std::size_t>(selectedIndex) < titles_.size() ? selectedIndex : -1;
}

// Reads back the keys that Draw writes: "segment-12" gives 12. It does not know how many segments
// exist, so the caller must compare the result with the titles.
std::optional<int> SegmentedControlHeaderView::SegmentOfKey(std::string_view key) {
    if (!key.starts_with(SegmentKeyPrefix)) return std::nullopt;
    const std::string_view digits = key.substr(SegmentKeyPrefix.size());
    // The empty test is needed because all_of accepts an empty range and stoi would then throw;
    // six digits at most keep the number within an int.
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(std::string(digits));
}

Node SegmentedControlHeaderView::Draw() const {
    Node header("div");
    header.Class("k-segmented-header").Attr("role", "radiogroup");
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        Node& segment = header.Add(Node("button"));
        // With nothing selected the field is -1, which matches no index, so every segment is drawn
        // unchecked.
        const bool chosen = static_cast<int>(i) == selected_;
        segment.Attr("type", "button").Class("k-year-segment").Attr("role", "radio");
        segment.Attr("aria-checked", chosen ? "true" : "false").Style("min-width", Pixels(SegmentWidth));
        segment.Attr(attr::Key, std::string(SegmentKeyPrefix) + std::to_string(i));
        segment.AddText(titles_[i]);
    }
    return header;
}

void ScheduledServiceCell::Configure(std::string footerTitle, std::string footerSubtitle, std::string headerTitle,
                                     std::string headerSubtitle, bool firstFlag, bool secondFlag, double contentHeight) {
    palette_ = ThemeColorHelper::CellPalette();
    footerTitle_ = std::move(footerTitle);
    footerSubtitle_ = std::move(footerSubtitle);
    headerTitle_ = std::move(headerTitle);
    headerSubtitle_ = std::move(headerSubtitle);
    // The second flag is tested first, so a service with both flags set gets its symbol.
    symbol_ = secondFlag ? SymbolSecondFlag : firstFlag ? SymbolFirstFlag : SymbolCardDefault;
    // Header and footer take 110 pixels together: a content height of 200 leaves 90 for the
    // symbol.
    symbolHeight_ = contentHeight - HeaderHeight - FooterHeight;
}

void ScheduledServiceCell::PrepareForReuse() {
    symbol_ = {};
    footerTitle_.clear();
    footerSubtitle_.clear();
    headerTitle_.clear();
    headerSubtitle_.clear();
}

Node ScheduledServiceCell::Draw() const {
    Node card("div");
    card.Class("k-service-cell").Style("display", "flex").Style("flex-direction", "column");
    card.Style("height", "100%").Style("overflow", "hidden").Style("border-radius", "10px");
    // Header and footer set no background of their own here, so this one colour shows through the
    // whole card.
    Colour(card, "background", palette_.CardColor);
    Node& header = card.Add(Node("div"));
    header.Class("k-service-header").Style("height", Pixels(HeaderHeight)).Style("padding", "10px 5px 0 16px");
    header.Style("box-sizing", "border-box");
    header.Add(Line(headerTitle_, 17, false, palette_.TitleColor));
    header.Add(Line(headerSubtitle_, 15, false, palette_.TitleColor));
    Node& symbol = card.Add(Node("div"));
    symbol.Class("k-service-symbol").Style("height", Pixels(symbolHeight_)).Style("display", "flex");
    symbol.Style("align-items", "center").Style("justify-content", "center");
    // Configure always picks a symbol, so it is empty only before the first Configure or after
    // PrepareForReuse.
    if (!symbol_.empty())
        symbol.Add(SymbolSvg(symbol_, ContainerCell::CardSymbolPointSize, palette_.SymbolTintColor, ""));
    Node& footer = card.Add(Node("div"));
    footer.Class("k-service-footer").Style("height", Pixels(FooterHeight)).Style("padding", "0 5px 10px 10px");
    footer.Style("box-sizing", "border-box");
    footer.Add(Line(footerTitle_, 17, false, palette_.TitleColor));
    footer.Add(Line(footerSubtitle_, 17, false, palette_.TitleColor));
    return card;
}

// The first argument is ignored. The selection is not touched either, so a reused row keeps its
// checkmark until UpdateConfigurationUsingState is called.
void ServiceFilterCell::Configure(std::int32_t, std::string text, std::int32_t kind) {
    text_ = std::move(text);
    upcoming_ = kind == 2;
    switch (kind) {
    case 0: symbol_ = SymbolFilterKind0; break;
    case 1: symbol_ = SymbolCardDefault; break;
    case 2: symbol_ = SymbolFilterKind2; break;
    case 3: symbol_ = SymbolSecondFlag; break;
    // Clears the symbol, or a reused row would keep that of its previous kind.
    default: symbol_ = {}; break;
    }
}

Node ServiceFilterCell::Draw() const {
    Node row("div");
    row.Class("k-filter-cell").Style("display", "flex").Style("align-items", "center").Style("gap", "20px");
    row.Style("padding", "15px 0");
    if (!symbol_.empty()) {
        // Only kind 2 has a fixed orange tint; the other kinds pass no colour.
        const auto tint = upcoming_ ? std::optional(HeadColor::FromRgb(230, 147, 60)) : std::optional<HeadColor>();
        row.Add(SymbolSvg(symbol_, 24, tint, ""));
    }
    Node& text = row.Add(Node("span"));
    text.Class("k-filter-text").Style("flex", "1").Style("font-size", "17px");
    text.AddText(text_);
    // The checkmark stays in place and only shows on the selected row.
    Node& check = row.Add(Node("span"));
    // Hidden visibility still takes up space, so the text keeps its width when the selection
    // changes.
    check.Class("k-filter-check").Style("display", "flex").Style("visibility", selected_ ? "visible" : "hidden");
    check.Add(SymbolSvg(CheckmarkSymbol, 20, std::nullopt, ""));
    return row;
}

} // namespace kelo::head
