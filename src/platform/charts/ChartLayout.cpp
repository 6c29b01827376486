/*
 * Turns chart values and sizes into positions, angles and SVG path text, keeping no state between
 * calls. For columns, NiceTicks picks the axis and Columns places each value on it through
 * Fraction, flipping the result because fractions grow upwards while Top grows downwards. For
 * rings, Segments shares out 360 degrees and SegmentPath writes one segment as path text by way of
 * PointAt and Number. MonotoneSpline stands apart and works in whatever units its points have.
 */
#include "platform/charts/ChartLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace platform::charts::layout {

namespace {

// The smallest of 1, 2, 5, 10 times the power of ten that is not below raw.
double NiceStep(double raw) {
    // raw must be above 0 for the logarithm to be finite. For raw 23 the power is 10 and the
    // mantissa 2.3, which is over 1 and 2, so the step is 50.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double mantissa = raw / power;
    // A little slack, so that 2.0000000001 is still a step of 2.
    for (const double nice : {1.0, 2.0, 5.0})
        if (mantissa <= nice * (1 + 1e-9)) return nice * power;
    return 10 * power;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

std::string Number(double value) {
    char buffer[32];
    // Tiny values become plain 0, so that no "-0" is written. The decimal point stops the trimming
    // of zeros below: 100.00 becomes 100, and 12.50 becomes 12.5.
    std::snprintf(buffer, sizeof buffer, "%.2f", std::abs(value) < 0.005 ? 0.0 : value);
    std::string text(buffer);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

} // namespace

AxisTicks NiceTicks(const std::vector<double>& values, int targetCount) {
    // Starting both ends at 0 keeps 0 on the axis: the values 12 and 30 give a range from 0 to 30.
    double low = 0;
    double high = 0;
    for (const double value : values) {
        if (!std::isfinite(value)) continue;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // low never rises above 0 and high never falls below it, so they are equal only when both are
    // 0, which would give NiceStep a raw step of 0.
    if (low == high) high = 1;
    const double interval = NiceStep((high - low) / std::max(targetCount, 1));
    AxisTicks ticks;
    ticks.Interval = interval;
    // The slack keeps a rounding error from adding a whole interval. For 0 to 23 with a target of
    // 5, the raw step 4.6 becomes 5 and the maximum 25.
    ticks.Minimum = std::floor(low / interval + 1e-9) * interval;
    ticks.Maximum = std::ceil(high / interval - 1e-9) * interval;
    // Rounded, since a quotient a hair under a whole number would lose the last tick in a plain
    // cast. It counts intervals, so 0 to 25 by 5 gives count 5 and six ticks.
    const auto count = static_cast<long>(std::llround((ticks.Maximum - ticks.Minimum) / interval));
    for (long i = 0; i <= count; ++i) {
        // Built from integers, so that 0 is exactly 0 and 0.3 is no 0.30000000000000004.
        const double value = (std::llround(ticks.Minimum / interval) + i) * interval;
        ticks.Values.push_back(value == 0 ? 0.0 : value);
    }
    return ticks;
}

double Fraction(const AxisTicks& ticks, double value) {
    // Not clamped: a value outside the axis gives less than 0 or more than 1.
    return ticks.Maximum == ticks.Minimum ? 0 : (value - ticks.Minimum) / (ticks.Maximum - ticks.Minimum);
}

double SlotCentre(std::size_t index, std::size_t count) {
    return count == 0 ? 0.5 : (static_cast<double>(index) + 0.5) / static_cast<double>(count);
}

std::vector<Column> Columns(const std::vector<double>& values, const AxisTicks& ticks, double gap) {
    std::vector<Column> columns;
    const double slot = values.empty() ? 0 : 1.0 / static_cast<double>(values.size());
    // The base line, measured from the top. On an axis from -10 to 30 it is 0.75: the value 20
    // gives Top 0.25 and Height 0.5, and -10 hangs below it with Top 0.75 and Height 0.25.
    const double zero = 1 - Fraction(ticks, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double top = 1 - Fraction(ticks, values[i]);
        // With four values and a gap of 0.2, column 1 starts at 0.275 and is 0.2 wide, so its
        // middle is 0.375, the same as SlotCentre(1, 4).
        columns.push_back(Column{.Left = slot * (static_cast<double>(i) + gap / 2),
                                 .Width = slot * (1 - gap),
                                 .Top = std::min(top, zero),
                                 .Height = std::abs(zero - top)});
    }
    return columns;
}

// Shares are parts of the sum of the positive values, and Index keeps the place in the input. From
// angle 0, the values 3, -2, 1 give index 0 from 0 to 270 degrees and index 2 from 270 to 360.
std::vector<Segment> Segments(const std::vector<double>& values, double startAngle) {
    double total = 0;
    for (const double value : values)
        if (value > 0) total += value;
    std::vector<Segment> segments;
    if (total <= 0) return segments;
    double angle = startAngle;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] <= 0) continue;
        const double share = values[i] / total;
        segments.push_back(Segment{.Index = i, .StartAngle = angle, .EndAngle = angle + 360 * share, .Share = share});
        angle += 360 * share;
    }
    return segments;
}

Point PointAt(double cx, double cy, double radius, double angle) {
    // Sine goes with X and cosine is taken from Y because angle 0 is the top and Y grows
    // downwards; 90 degrees lies to the right.
    return Point{cx + radius * std::sin(Radians(angle)), cy - radius * std::cos(Radians(angle))};
}

std::string SegmentPath(const Segment& segment, double cx, double cy, double outerRadius, double innerRadius) {
    const double sweep = segment.EndAngle - segment.StartAngle;
    if (sweep >= 360 - 1e-9) {
        // An arc cannot end where it starts: the whole ring is two half circles each way.
        const auto ring = [&](double r, const char* sweepFlag) {
            return "M" + Number(cx) + " " + Number(cy - r) + "A" + Number(r) + " " + Number(r) + " 0 1 " + sweepFlag +
                   " " + Number(cx) + " " + Number(cy + r) + "A" + Number(r) + " " + Number(r) + " 0 1 " + sweepFlag +
                   " " + Number(cx) + " " + Number(cy - r) + "Z";
        };
        // The inner circle runs the other way round, so that SVG's default nonzero fill rule
        // leaves the hole empty.
        return innerRadius > 0 ? ring(outerRadius, "1") + ring(innerRadius, "0") : ring(outerRadius, "1");
    }
    // Two arcs of one radius can join the same ends; this flag picks the longer one past half a
    // turn.
    const char* large = sweep > 180 ? "1" : "0";
    const Point outerStart = PointAt(cx, cy, outerRadius, segment.StartAngle);
    const Point outerEnd = PointAt(cx, cy, outerRadius, segment.EndAngle);
    std::string path = "M" + Number(outerStart.X) + " " + Number(outerStart.Y) + "A" + Number(outerRadius) + " " +
                       Number(outerRadius) + " 0 " + large + " 1 " + Number(outerEnd.X) + " " + Number(outerEnd.Y);
    if (innerRadius > 0) {
        // The outline comes back along the inner arc, so it enters at the end angle and runs
        // anticlockwise to the start angle.
        const Point innerEnd = PointAt(cx, cy, innerRadius, segment.EndAngle);
        const Point innerStart = PointAt(cx, cy, innerRadius, segment.StartAngle);
        path += "L" + Number(innerEnd.X) + " " + Number(innerEnd.Y) + "A" + Number(innerRadius) + " " +
                Number(innerRadius) + " 0 " + large + " 0 " + Number(innerStart.X) + " " + Number(innerStart.Y);
    } else {
        path += "L" + Number(cx) + " " + Number(cy);
    }
    return path + "Z";
}

std::vector<CubicPiece> MonotoneSpline(const std::vector<Point>& points) {
    std::vector<CubicPiece> pieces;
    const std::size_t n = points.size();
    if (n < 2) return pieces;
    std::vector<double> slopes(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double dx = points[i + 1].X - points[i].X;
        slopes[i] = dx == 0 ? 0 : (points[i + 1].Y - points[i].Y) / dx;
    }
    std::vector<double> tangents(n);
    tangents[0] = slopes[0];
    tangents[n - 1] = slopes[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i)
        tangents[i] = slopes[i - 1] * slopes[i] <= 0 ? 0 : (slopes[i - 1] + slopes[i]) / 2;
    // Fritsch-Carlson: keep each piece monotone by bounding the tangents.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // A level piece needs level tangents at both ends, and the divisions below need a slope
        // other than 0.
        if (slopes[i] == 0) {
            tangents[i] = 0;
            tangents[i + 1] = 0;
            continue;
        }
        const double a = tangents[i] / slopes[i];
        const double b = tangents[i + 1] / slopes[i];
        const double h = std::hypot(a, b);
        // For slopes 1 and 9 the first piece has a = 1 and b = 5, so h is about 5.1 and the
        // tangents shrink to about 0.59 and 2.94. A later piece can only shrink a shared tangent
        // further, so the bound on earlier pieces still holds.
        if (h > 3) {
            tangents[i] = 3 * a / h * slopes[i];
            tangents[i + 1] = 3 * b / h * slopes[i];
        }
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Point& p0 = points[i];
        const Point& p1 = points[i + 1];
        // A cubic Bézier leaves its end at three times the step to the control point, so controls
        // a third of the way across give exactly the wanted tangents.
        const double third = (p1.X - p0.X) / 3;
        pieces.push_back(CubicPiece{p0, Point{p0.X + third, p0.Y + tangents[i] * third},
                                    Point{p1.X - third, p1.Y - tangents[i + 1] * third}, p1});
    }
    return pieces;
}

double RotatedLabelHeight(std::size_t characters, double angle, double fontSize) {
    // An average glyph is a little over half the font size wide.
    const double width = static_cast<double>(characters) * fontSize * 0.55;
    // The direction of the turn does not matter. Ten characters at size 12 are 66 wide, so 30
    // degrees needs about 33 + 10.4 = 43.4.
    const double turned = std::abs(Radians(angle));
    return width * std::sin(turned) + fontSize * std::cos(turned);
}

} // namespace platform::charts::layout
