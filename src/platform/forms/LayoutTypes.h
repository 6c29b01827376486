#pragma once

#include "platform/forms/TypeConversion.h"

#include <optional>
#include <string_view>
#include <vector>

namespace platform::forms {

// Space around or inside an element: left, top, right, bottom.
struct Thickness {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;

    constexpr Thickness() = default;
    constexpr Thickness(double uniform) : Left(uniform), Top(uniform), Right(uniform), Bottom(uniform) {}
    constexpr Thickness(double horizontal, double vertical)
        : Left(horizontal), Top(vertical), Right(horizontal), Bottom(vertical) {}
    constexpr Thickness(double left, double top, double right, double bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom) {}

    friend constexpr bool operator==(const Thickness&, const Thickness&) = default;
};

// "16" (all sides), "16,4" (horizontal, vertical) or "16,24,16,4".
template <>
struct TextConverter<Thickness> {
    static std::optional<Thickness> FromText(std::string_view text);
};

enum class GridUnitType { Absolute, Star, Auto };

// The size of a grid row or column: a fixed length, a share of the rest
// ("*", "2*", "0.1*") or the size of its content ("Auto").
struct GridLength {
    double Value = 1;
    GridUnitType Unit = GridUnitType::Absolute;

    static constexpr GridLength Auto() { return {1, GridUnitType::Auto}; }
    static constexpr GridLength Star(double share = 1) { return {share, GridUnitType::Star}; }
    static constexpr GridLength Absolute(double length) { return {length, GridUnitType::Absolute}; }

    friend constexpr bool operator==(const GridLength&, const GridLength&) = default;
};

template <>
struct TextConverter<GridLength> {
    static std::optional<GridLength> FromText(std::string_view text);
};

// A list of grid lengths separated by commas ("Auto,*,40"), as row and
// column definitions are written; nothing when one of them is malformed.
std::optional<std::vector<GridLength>> ParseGridLengths(std::string_view text);

enum class LayoutAlignment { Start, Center, End, Fill };

// Where an element sits in the space its layout gives it, and whether it
// asks for the space that is left over.
struct LayoutOptions {
    LayoutAlignment Alignment = LayoutAlignment::Fill;
    bool Expands = false;

    static constexpr LayoutOptions Start() { return {LayoutAlignment::Start, false}; }
    static constexpr LayoutOptions Center() { return {LayoutAlignment::Center, false}; }
    static constexpr LayoutOptions End() { return {LayoutAlignment::End, false}; }
    static constexpr LayoutOptions Fill() { return {LayoutAlignment::Fill, false}; }
    static constexpr LayoutOptions StartAndExpand() { return {LayoutAlignment::Start, true}; }
    static constexpr LayoutOptions CenterAndExpand() { return {LayoutAlignment::Center, true}; }
    static constexpr LayoutOptions EndAndExpand() { return {LayoutAlignment::End, true}; }
    static constexpr LayoutOptions FillAndExpand() { return {LayoutAlignment::Fill, true}; }

    friend constexpr bool operator==(const LayoutOptions&, const LayoutOptions&) = default;
};

struct Point {
    double X = 0;
    double Y = 0;

    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Rectangle {
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;

    friend constexpr bool operator==(const Rectangle&, const Rectangle&) = default;
};

} // namespace platform::forms
