#pragma once

#include <string>
#include <vector>

// The geometry of the charts, apart from any drawing: pure functions of
// the values and the sizes, in floating point (amounts stay exact until
// they reach here).
namespace platform::charts::layout {

// The ticks of a value axis: from Minimum to Maximum in steps of Interval,
// 0 always among them.
struct AxisTicks {
    double Minimum = 0;
    double Maximum = 1;
    double Interval = 1;
    std::vector<double> Values;

    bool operator==(const AxisTicks&) const = default;
};

// Ticks of 1, 2 or 5 times a power of ten that cover the values and 0,
// with at most about `targetCount` intervals. No values, or only zeros,
// give 0 to 1.
AxisTicks NiceTicks(const std::vector<double>& values, int targetCount = 5);

// Where a value lies on the axis: 0 at Minimum, 1 at Maximum.
double Fraction(const AxisTicks& ticks, double value);

// A column of a category slot, as fractions of the plot: Left and Width
// across (0 the left edge, 1 the right), Top and Height down (0 the top).
struct Column {
    double Left = 0;
    double Width = 0;
    double Top = 0;
    double Height = 0;

    bool operator==(const Column&) const = default;
};

// One column per value, each in its own equal slot with `gap` of the slot
// left free (half on each side), from the value 0 to the value.
std::vector<Column> Columns(const std::vector<double>& values, const AxisTicks& ticks, double gap = 0.3);

// The middle of category slot i of n, as a fraction across the plot.
double SlotCentre(std::size_t index, std::size_t count);

// A segment of a ring: angles in degrees clockwise from the top, and the
// part of the whole it stands for.
struct Segment {
    std::size_t Index = 0; // the point it draws
    double StartAngle = 0;
    double EndAngle = 0;
    double Share = 0;

    bool operator==(const Segment&) const = default;
};

// One segment per positive value, in order, from `startAngle` round the
// full circle; zero and negative values make none.
std::vector<Segment> Segments(const std::vector<double>& values, double startAngle = 0);

// The SVG path of a ring segment (an annulus sector; a full circle when the
// segment is the whole ring), centred at cx, cy.
std::string SegmentPath(const Segment& segment, double cx, double cy, double outerRadius, double innerRadius);

// The point at an angle (clockwise from the top) and radius.
struct Point {
    double X = 0;
    double Y = 0;

    bool operator==(const Point&) const = default;
};
Point PointAt(double cx, double cy, double radius, double angle);

// One cubic Bézier piece of a curve through two neighbouring points.
struct CubicPiece {
    Point Start, Control1, Control2, End;
};

// A monotone cubic curve through the points (x increasing), in the manner
// of Fritsch and Carlson: between two points it stays within their values,
// so it never dips below zero between non-negative points.
std::vector<CubicPiece> MonotoneSpline(const std::vector<Point>& points);

// How much height labels of the given text length (in characters) need
// when turned by `angle` degrees, at the font size.
double RotatedLabelHeight(std::size_t characters, double angle, double fontSize);

} // namespace platform::charts::layout
