#pragma once

#include "platform/core/Color.h"
#include "platform/forms/Layouts.h"

#include <functional>
#include <optional>

namespace platform::forms {
class VisualElement;
}

namespace kelo {

// The edge of the display at which a sliding panel sits.
enum class ContentViewMode { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// A framed box that floats over the page next to an anchor: PlaceAt moves it
// there by its translation, by its own alignments, through the anchor's
// ancestors up to the page (less their scrolling), plus OffsetX and OffsetY.
// The other settings are only stored. Nothing watches the anchor: PlaceAt is
// called again when it moves.
class BindableContentViewA : public platform::forms::Frame {
public:
    KELO_ELEMENT_KIND(BindableContentViewA, platform::forms::Frame)

    BindableContentViewA();

    KELO_BINDABLE_PROPERTY(double, OffsetX)
    KELO_BINDABLE_PROPERTY(double, OffsetY)
    KELO_BINDABLE_PROPERTY(platform::core::Color, AccentColor)
    KELO_BINDABLE_PROPERTY(double, MeasureA)
    KELO_BINDABLE_PROPERTY(double, MeasureB)

    platform::forms::VisualElement* Anchor = nullptr;
    std::function<void()> Callback;
    bool StateFlag = false;

    void InvokeCallback() const {
        if (Callback) Callback();
    }
    // Without an anchor nothing moves.
    void PlaceAt(std::optional<platform::forms::Point> point = std::nullopt);
};

// The sliding panel of the pan and drag trackers: its edge (Mode), whether
// it spans the display across its axis (Flag), the extents and offsets the
// trackers read, and the two hooks a tracker installs.
class BindableContentViewB : public platform::forms::ContentView {
public:
    KELO_ELEMENT_KIND(BindableContentViewB, platform::forms::ContentView)

    BindableContentViewB();

    KELO_BINDABLE_PROPERTY(ContentViewMode, Mode)
    KELO_BINDABLE_PROPERTY(double, MeasureC)
    KELO_BINDABLE_PROPERTY(double, OffsetX)
    KELO_BINDABLE_PROPERTY(double, MeasureD)
    KELO_BINDABLE_PROPERTY(double, MeasureE)
    KELO_BINDABLE_PROPERTY(bool, Flag)
    KELO_BINDABLE_PROPERTY(int, IntervalValue)
    KELO_BINDABLE_PROPERTY(platform::core::Color, AccentColor)

    std::function<void()> Callback;
    std::function<bool()> Predicate;

    void InvokeCallback() const {
        if (Callback) Callback();
    }
    // False without a predicate.
    bool EvaluatePredicate() const { return Predicate ? Predicate() : false; }
};

} // namespace kelo
