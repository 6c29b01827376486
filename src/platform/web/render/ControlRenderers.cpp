/*
 * Draws the page toolkit's plain controls as HTML nodes and turns browser events back into changes
 * on those controls. RegisterControlRenderers pairs a control type with its renderer, and that
 * pairing is what makes the static_cast in Render and OnEvent valid. Render builds a fresh Node
 * from the control's current properties. OnEvent checks the event's kind and payload and returns
 * false, with the control untouched, when they do not fit. An accepted value goes into the control
 * and not into markup, so it is the next Render that shows it. Only the text inputs remember
 * anything between renders.
 */
#include "platform/web/render/StockRenderers.h"

#include "platform/core/Color.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/DateTime.h"
#include "platform/core/Errors.h"
#include "platform/forms/CarouselView.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/SegmentedControl.h"
#include "platform/forms/TintedIconImage.h"
#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace platform::web::stock {
namespace {

namespace attr = wire::attr;

using namespace platform::forms;

// A line break mode or vertical alignment that was not set counts as WordWrap or Start, and
// neither adds a style, so a label left at its defaults carries no extra CSS. Modes without a case
// of their own end in default the same way.
class LabelRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext&) override {
        auto& label = static_cast<Label&>(element);
        Node node("span");
        node.Class("k-label");
        if (label.IsFieldMessage()) node.Class("k-field-message");
        ApplyText(label, node);
        switch (IfSet<LineBreakMode>(label, Label::LineBreakModeProperty).value_or(LineBreakMode::WordWrap)) {
        case LineBreakMode::NoWrap: node.Style("white-space", "nowrap"); break;
        case LineBreakMode::TailTruncation:
            // The ellipsis needs all three styles: text-overflow has an effect only where the text
            // stays on one line and its overflow is cut off.
            node.Style("white-space", "nowrap").Style("overflow", "hidden").Style("text-overflow", "ellipsis");
            break;
        case LineBreakMode::CharacterWrap: node.Style("overflow-wrap", "anywhere"); break;
        default: break;
        }
        // A label taller than its text (a grid row's height) places its text as asked.
        switch (IfSet<TextAlignment>(label, TextAlignmentElement::VerticalTextAlignmentProperty).value_or(TextAlignment::Start)) {
        case TextAlignment::Start: break;
        case TextAlignment::Center: node.Style("align-content", "center"); break;
        case TextAlignment::End: node.Style("align-content", "end"); break;
        }
        node.AddText(label.Text());
        return node;
    }
};

class ButtonRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext&) override {
        auto& button = static_cast<Button&>(element);
        Node node("button");
        // A button without a type is a submit button to the browser, so the type is written out.
        node.Attr("type", "button").Class("k-button");
        // Without a colour of its own (or with a clear one) it is drawn as a plain text button.
        if (!button.IsSet(VisualElement::BackgroundColorProperty) || button.BackgroundColor().A() == 0)
            node.Class("k-plain");
        ApplyText(button, node);
        node.AddText(button.Text());
        return node;
    }
    bool OnEvent(Element& element, const WebEvent& event) override {
        // A tap without a number counts as number 1. Another number is refused: a tap carrying 2
        // sends no click and returns false.
        if (event.type != EventType::Tap || event.number.value_or(1) != 1) return false;
        static_cast<Button&>(element).SendClicked();
        return true;
    }
};

// Entries and editors: "text" with the whole text, "completed" for the
// return key. The browser keeps a focused field's value when the region is
// replaced, so that an echo never overwrites what is being typed; a change
// made here (a cleared search text) bumps data-rev, which lets it through.
class InputRenderer : public ElementRenderer {
public:
    bool OnEvent(Element& element, const WebEvent& event) override {
        auto& input = static_cast<InputView&>(element);
        if (event.type == EventType::Text) {
            // Noted before the control gets the text, so that a render following from the change
            // can already recognise it as the browser's own.
            fromBrowser_ = event.text;
            input.SetValueFromPlatform(InputView::TextProperty, Value(event.text));
            return true;
        }
        if (event.type == EventType::Completed) {
            input.SendCompleted();
            return true;
        }
        return false;
    }

protected:
    // Call this once per Render, since it compares with the last call and then replaces what it
    // compared. Example: "a" was shown and the browser sends "ab"; the next render finds a new
    // text, but one equal to fromBrowser_, and the revision stays 0. If the program then sets
    // "abc", the text differs from both "ab" values and the revision becomes 1.
    void ApplyInput(InputView& input, Node& node) {
        ApplyText(input, node);
        if (!input.Placeholder().empty()) node.Attr("placeholder", input.Placeholder());
        if (const auto mode = InputMode(input.Keyboard()); !mode.empty()) node.Attr("inputmode", std::string(mode));
        std::string text = input.Text();
        if (shown_ && text != *shown_ && text != fromBrowser_) ++revision_;
        // Revision 0 writes no attribute. The count never falls, so once it is above 0 every later
        // render repeats it.
        if (revision_ > 0) node.Attr(attr::Rev, std::to_string(revision_));
        shown_ = std::move(text);
    }

private:
    // Empty until the first ApplyInput, which therefore has nothing to compare with and leaves the
    // revision alone. These members also make the renderer larger than its base, so
    // RegisterRenderer makes one for each element; a shared one would compare the text of one
    // field with that of another.
    std::optional<std::string> shown_;
    std::string fromBrowser_;
    int revision_ = 0;
};

class EntryRenderer final : public InputRenderer {
public:
    Node Render(Element& element, RenderContext&) override {
        auto& entry = static_cast<Entry&>(element);
        Node node("input");
        // Only the Email keyboard changes the type. Other keyboards can act through the inputmode
        // that ApplyInput sets.
        node.Attr("type", entry.Keyboard() == Keyboard::Email ? "email" : "text").Class("k-entry");
        node.Attr("value", entry.Text());
        ApplyInput(entry, node);
        return node;
    }
};

class EditorRenderer final : public InputRenderer {
public:
    Node Render(Element& element, RenderContext&) override {
        auto& editor = static_cast<Editor&>(element);
        Node node("textarea");
        node.Class("k-editor");
        ApplyInput(editor, node);
        // A textarea has no value attribute: its text is its content, so it goes in as a child.
        node.AddText(editor.Text());
        return node;
    }
};

// "select" with the item's index.
class PickerRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext&) override {
        auto& picker = static_cast<Picker&>(element);
        Node node("select");
        node.Class("k-picker");
        ApplyText(picker, node);
        if (!picker.Title().empty()) node.Attr("aria-label", picker.Title());
        const auto& items = picker.Items();
        const int selected = picker.SelectedIndex();
        // Without a selected option the browser would show the first item as if it were chosen.
        // For an index of -1, or of 3 with three items, a disabled option with the title takes
        // that place.
        if (selected < 0 || selected >= static_cast<int>(items.size())) {
            node.Add(Node("option")).Attr("value", "-1").Flag("disabled", true).Flag("selected", true).AddText(picker.Title());
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            Node& option = node.Add(Node("option"));
            option.Attr("value", std::to_string(i)).Flag("selected", static_cast<int>(i) == selected);
            option.AddText(items[i]);
        }
        return node;
    }
    bool OnEvent(Element& element, const WebEvent& event) override {
        auto& picker = static_cast<Picker&>(element);
        if (event.type != EventType::Select || !event.number) return false;
        // Checked against the items as they are now, not as they were when the page was drawn. The
        // comparison comes before the cast to int, so a number too large for an int is refused
        // instead of wrapping into range. It also refuses the -1 of the title option.
        if (*event.number < 0 || *event.number >= static_cast<std::int64_t>(picker.Items().size())) return false;
        picker.SetValueFromPlatform(Picker::SelectedIndexProperty, Value(static_cast<int>(*event.number)));
        return true;
    }
};

// The shown value is a button; the browser's own picker is a hidden input
// opened from it, which reports "date" (yyyy-MM-dd) or "time" (HH:mm).
Node PickerShell(std::string_view cssClass, std::string shown, std::string_view inputType, std::string value) {
    // The same value comes in twice: shown is the text for people, in whatever format the control
    // asks for, while value must have the fixed form that the input type accepts.
    Node node("span");
    node.Class(cssClass);
    node.Add(Node("button")).Attr("type", "button").Class("k-picker-value").AddText(std::move(shown));
    // The button stands for it, to the keyboard and to screen readers alike.
    node.Add(Node("input")).Attr("type", std::string(inputType)).Class("k-picker-input").Attr("value", std::move(value)).Attr("tabindex", "-1").Attr("aria-hidden", "true");
    return node;
}

// In the current culture, as lists show their dates: "d" is 16.03.2019 in
// German, 3/16/2019 in American English.
std::string Formatted(const core::DateTime& value, const std::string& format, std::string_view fallback) {
    // An empty format means the fallback, and so does one that ToString rejects with a
    // FormatException: a bad format then costs its own look and not the whole render. The fallback
    // must itself be valid, because the second call is not guarded.
    const auto culture = core::CultureInfo::CurrentCulture();
    try {
        return value.ToString(format.empty() ? fallback : format, culture);
    } catch (const core::FormatException&) {
        return value.ToString(fallback, culture);
    }
}

class DatePickerRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext&) override {
        auto& picker = static_cast<DatePicker&>(element);
        const core::DateTime date = picker.Date();
        // For 16 March 2019, in German and without a format, the button shows 16.03.2019 while the
        // input gets 2019-03-16. The second form does not depend on the culture and is the one
        // OnEvent parses.
        Node node = PickerShell("k-date", Formatted(date, picker.Format(), "d"), "date", date.ToString("yyyy-MM-dd"));
        ApplyText(picker, node);
        return node;
    }
    bool OnEvent(Element& element, const WebEvent& event) override {
        if (event.type != EventType::Date) return false;
        // Text that does not match the pattern, an empty one included, is refused, and the control
        // keeps its date.
        const auto date = core::DateTime::TryParseExact(event.text, "yyyy-MM-dd");
        if (!date) return false;
        static_cast<DatePicker&>(element).SetValueFromPlatform(DatePicker::DateProperty, Value(*date));
        return true;
    }
};

class TimePickerRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext&) override {
        auto& picker = static_cast<TimePicker&>(element);
        const core::TimeSpan time = picker.Time();
        // The formatting belongs to DateTime, so the time is put on an arbitrary day that only
        // carries it. Seconds are dropped: 07:05:30 is drawn as 07:05.
        const core::DateTime clock(2000, 1, 1, time.Hours(), time.Minutes(), 0);
        Node node = PickerShell("k-time", Formatted(clock, picker.Format(), "t"), "time", clock.ToString("HH:mm"));
        ApplyText(picker, node);
        return node;
    }
    bool OnEvent(Element& element, const WebEvent& event) override {
        if (event.type != EventType::Time) return false;
        const auto clock = core::DateTime::TryParseExact(event.text, "HH:mm");
        if (!clock) return false;
        // The pattern holds no seconds, so the new time has 0 for them whatever the old one held.
        static_cast<TimePicker&>(element).SetValueFromPlatform(TimePicker::TimeProperty,
                                                               Value(core::TimeSpan(clock->Hour(), clock->Minute(), 0)));
        return true;
    }
};

// Switches and check boxes: "toggle" with the new state.
template <class Control, const BindableProperty& State, bool IsSwitch>
class ToggleRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext&) override {
        auto& control = static_cast<Control&>(element);
        Node node("input");
        node.Attr("type", "checkbox").Class(IsSwitch ? "k-switch" : "k-checkbox");
        // Decided at compile time because each control has only its own colour accessor to offer:
        // the branch not taken is not instantiated.
        if constexpr (IsSwitch) {
            node.Attr("role", "switch");
            // The custom property has no effect by itself; it hands the colour to style rules that
            // read it. With no colour set neither style is written and the style sheet's or
            // browser's colour stays.
            if (const std::string on = CssColor(control.OnColor()); !on.empty()) node.Style("accent-color", on).Style("--k-on", on);
        } else {
            if (const std::string colour = CssColor(control.Color()); !colour.empty()) node.Style("accent-color", colour);
        }
        // State is a template argument, so the property read here is the one OnEvent writes. The
        // word template is needed because the control's type depends on a template parameter.
        node.Flag("checked", control.template GetValue<bool>(State));
        return node;
    }
    bool OnEvent(Element& element, const WebEvent& event) override {
        // The event brings the new state and not a request to flip it, so the same event handled
        // twice leaves the same result. One without a flag is refused.
        if (event.type != EventType::Toggle || !event.flag) return false;
        element.SetValueFromPlatform(State, Value(*event.flag));
        return true;
    }
};

class ActivityIndicatorRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext&) override {
        auto& indicator = static_cast<ActivityIndicator&>(element);
        Node node("div");
        node.Class("k-spinner");
        // A running spinner says so (the head names it); a stopped one is decoration.
        if (indicator.IsRunning()) node.Class("k-running").Attr("role", "progressbar").Attr("aria-busy", "true");
        else node.Attr("aria-hidden", "true");
        if (const std::string colour = CssColor(indicator.Color()); !colour.empty()) node.Style("color", colour);
        return node;
    }
};

class ProgressBarRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext&) override {
        auto& bar = static_cast<ProgressBar&>(element);
        // Keeps the value within the element's range of 0 to 1: 1.3 is drawn as full and -0.2 as
        // empty. The attribute gets six decimals, so 0.25 is written as 0.250000.
        const double progress = std::clamp(bar.Progress(), 0.0, 1.0);
        Node node("progress");
        node.Class("k-progress").Attr("max", "1").Attr("value", std::to_string(progress));
        if (const std::string colour = CssColor(bar.ProgressColor()); !colour.empty()) node.Style("accent-color", colour);
        return node;
    }
};

class BoxViewRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext&) override {
        Node node("div");
        node.Class("k-box");
        if (const std::string colour = CssColor(static_cast<BoxView&>(element).Color()); !colour.empty())
            node.Style("background-color", colour);
        return node;
    }
};

// AspectFit leaves the switch by break and shares the last return with any value outside the enum.
// With no default case, the compiler can warn when an Aspect is added without a case.
std::string_view ObjectFit(Aspect aspect) {
    switch (aspect) {
    case Aspect::AspectFill: return "cover";
    case Aspect::Fill: return "fill";
    case Aspect::AspectFit: break;
    }
    return "contain";
}

class ImageRenderer : public ElementRenderer {
public:
    // Without a source, or with one that has no URL, the node is still returned with its alt text
    // and fit, only without a src.
    Node Render(Element& element, RenderContext& context) override {
        auto& image = static_cast<Image&>(element);
        Node node("img");
        node.Class("k-image").Attr("alt", image.Description()).Style("object-fit", ObjectFit(image.Aspect()));
        if (const auto source = image.Source()) {
            if (std::string url = context.Images().UrlOf(*source); !url.empty()) {
                node.Attr("src", std::move(url));
                // An image without a size of its own takes its picture's: the
                // browser gives it that box before the picture has loaded.
                const bool sized = IfSet<double>(image, VisualElement::WidthRequestProperty).value_or(-1) >= 0
                                   || IfSet<double>(image, VisualElement::HeightRequestProperty).value_or(-1) >= 0;
                // The picture's size is asked for only when neither request is 0 or more; -1
                // stands for unset. A width request of 40 alone is enough to leave both attributes
                // out.
                if (const auto size = sized ? std::nullopt : context.Images().PixelSizeOf(*source))
                    node.Attr("width", std::to_string(size->Width)).Attr("height", std::to_string(size->Height));
            }
        }
        return node;
    }
};

// The icon's shape filled with the tint: a mask over a coloured box.
class TintedIconImageRenderer final : public ImageRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& icon = static_cast<TintedIconImage&>(element);
        const std::string tint = CssColor(icon.TintColor());
        // With no tint set the icon keeps the colours of its picture and is drawn as an ordinary
        // image.
        if (tint.empty()) return ImageRenderer::Render(element, context);
        Node node("span");
        node.Class("k-tinted");
        const auto source = icon.Source();
        const std::string url = source ? context.Images().UrlOf(*source) : std::string();
        // The tint colours the icon's shape: without a picture there is nothing to colour.
        if (url.empty()) {
            node.Attr("aria-hidden", "true");
            return node;
        }
        // The colour fills the whole box and the mask lets it show only where the icon is opaque,
        // so the picture's own colours never appear. The prefixed property is for browsers that
        // know the mask only by that name.
        node.Style("background-color", tint);
        node.Style("mask-image", "url(" + url + ")").Style("-webkit-mask-image", "url(" + url + ")");
        // Named by its description, as an image's alt; without one it only decorates.
        if (const std::string name = icon.Description(); !name.empty()) node.Attr("role", "img").Attr("aria-label", name);
        else node.Attr("aria-hidden", "true");
        return node;
    }
};

// Whether black text contrasts more with the colour than white does.
bool ReadsBetterInBlack(const platform::core::Color& colour) {
    // Undoes the sRGB curve of a component between 0 and 1, because luminance is a sum of linear
    // light.
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // Black wins once (L + 0.05) squared passes 0.0525, at an L of about 0.179. Pure red has L =
    // 0.2126, which gives 0.069 and black text; pure blue has 0.0722, which gives 0.015 and white
    // text.
    const double luminance = 0.2126 * linear(colour.R()) + 0.7152 * linear(colour.G()) + 0.0722 * linear(colour.B());
    // Contrast with black: (L + 0.05) / 0.05; with white: 1.05 / (L + 0.05).
    return (luminance + 0.05) * (luminance + 0.05) > 0.05 * 1.05;
}

// "select" with the segment's index.
class SegmentedControlRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext&) override {
        auto& control = static_cast<SegmentedControl&>(element);
        Node node("div");
        node.Class("k-segments").Attr("role", "tablist");
        ApplyText(control, node);
        if (const std::string border = CssColor(control.BorderColor()); !border.empty()) node.Style("border-color", border);
        if (const std::string selection = CssColor(control.SelectionColor()); !selection.empty()) {
            node.Style("--k-selection", selection);
            // The chosen segment's caption in black or white, whichever reads better on it.
            node.Style("--k-selection-text", ReadsBetterInBlack(control.SelectionColor()) ? "#000" : "#fff");
        }
        // A selector with a visible count keeps all its segments in sight,
        // wrapping where a row is too narrow for them (kelo.css).
        if (const auto visible = control.VisibleSegmentsCount(); visible && *visible > 0)
            node.Style("--k-visible-segments", std::to_string(*visible));
        const auto items = control.Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A SelectedIndex outside the list, such as -1, equals no i, so no segment is marked.
            const bool selected = static_cast<int>(i) == control.SelectedIndex();
            Node& segment = node.Add(Node("button"));
            segment.Attr("type", "button").Attr("role", "tab").Class("k-segment").Attr(attr::Index, std::to_string(i));
            // Written for the unselected segments too: this attribute takes the words true and
            // false and is not a flag that counts by being there.
            segment.Attr("aria-selected", selected ? "true" : "false");
            // An item without a text still gets its button, with an empty caption, so the indexes
            // stay in line with Items.
            segment.AddText(items[i].ToText().value_or(std::string()));
        }
        return node;
    }
    bool OnEvent(Element& element, const WebEvent& event) override {
        auto& control = static_cast<SegmentedControl&>(element);
        if (event.type != EventType::Select || !event.number) return false;
        if (*event.number < 0 || *event.number >= static_cast<std::int64_t>(control.Items().size())) return false;
        control.SelectSegment(static_cast<int>(*event.number));
        return true;
    }
};

// Only the item on screen is drawn; "select" with a position swipes to it.
class CarouselRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& carousel = static_cast<CarouselView&>(element);
        Node node("div");
        node.Class("k-carousel").Attr(attr::Position, std::to_string(carousel.Position()));
        const std::size_t count = carousel.ItemViews().Count();
        // Drawn through the context and not by calling a renderer directly, because the context
        // gives the item its id and common view properties. With no current view the frame is left
        // out.
        if (View* current = carousel.CurrentView()) node.Add(Node("div")).Class("k-carousel-item").Add(context.Render(*current));
        // One item has nowhere to go, so arrows need at least two. They carry a step of -1 or 1,
        // whereas the dots below carry an index from 0; OnEvent reads its number as a position.
        if (carousel.ShowArrows() && count > 1) {
            node.Add(Node("button")).Attr("type", "button").Class("k-carousel-previous").Attr(attr::Step, "-1").AddText("\u2039");
            node.Add(Node("button")).Attr("type", "button").Class("k-carousel-next").Attr(attr::Step, "1").AddText("\u203a");
        }
        if (carousel.ShowIndicators()) {
            Node& dots = node.Add(Node("div"));
            dots.Class("k-indicators");
            if (const std::string colour = CssColor(carousel.IndicatorColor()); !colour.empty()) dots.Style("color", colour);
            // Buttons named by their number, the current one marked, so
            // that a keyboard reaches every item.
            for (std::size_t i = 0; i < count; ++i) {
                Node& dot = dots.Add(Node("button"));
                dot.Attr("type", "button").Class("k-indicator").Attr(attr::Index, std::to_string(i));
                // Positions count from 0 and the spoken label from 1: the first of five dots is
                // named "1 / 5".
                dot.Attr("aria-label", std::to_string(i + 1) + " / " + std::to_string(count));
                if (static_cast<int>(i) == carousel.Position()) dot.Class("k-current").Attr("aria-current", "true");
            }
        }
        return node;
    }
    bool OnEvent(Element& element, const WebEvent& event) override {
        auto& carousel = static_cast<CarouselView&>(element);
        if (event.type != EventType::Select || !event.number) return false;
        // A position of -1 or of Count() is refused, so no wrapping round from one end to the
        // other happens here.
        if (*event.number < 0 || *event.number >= static_cast<std::int64_t>(carousel.ItemViews().Count())) return false;
        carousel.ScrollTo(static_cast<int>(*event.number));
        return true;
    }
};

} // namespace

// RegisterRenderer decides by size whether a renderer is shared. Those without members are made
// once, here, while Entry and Editor get one for each element. Giving another renderer a member
// moves it to the second group, with one object per element on the page.
void RegisterControlRenderers(WebRendererRegistry& registry) {
    RegisterRenderer<Label, LabelRenderer>(registry);
    RegisterRenderer<Button, ButtonRenderer>(registry);
    RegisterRenderer<Entry, EntryRenderer>(registry);
    RegisterRenderer<Editor, EditorRenderer>(registry);
    RegisterRenderer<Picker, PickerRenderer>(registry);
    RegisterRenderer<DatePicker, DatePickerRenderer>(registry);
    RegisterRenderer<TimePicker, TimePickerRenderer>(registry);
    // One template draws both kinds. The property says which state is read and written, and the
    // last argument chooses between the switch's look and the check box's.
    RegisterRenderer<Switch, ToggleRenderer<Switch, Switch::IsToggledProperty, true>>(registry);
    RegisterRenderer<CheckBox, ToggleRenderer<CheckBox, CheckBox::IsCheckedProperty, false>>(registry);
    RegisterRenderer<ActivityIndicator, ActivityIndicatorRenderer>(registry);
    RegisterRenderer<ProgressBar, ProgressBarRenderer>(registry);
    RegisterRenderer<BoxView, BoxViewRenderer>(registry);
    RegisterRenderer<Image, ImageRenderer>(registry);
    // The icon is also an Image, so without an entry of its own the registration for Image would
    // cover it and its tint would not be drawn.
    RegisterRenderer<TintedIconImage, TintedIconImageRenderer>(registry);
    RegisterRenderer<SegmentedControl, SegmentedControlRenderer>(registry);
    RegisterRenderer<CarouselView, CarouselRenderer>(registry);
}

} // namespace platform::web::stock
