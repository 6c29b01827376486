#include "shared/app/ChartCardText.h"

#include <algorithm>
#include <cmath>

namespace kelo::chartcard {

using platform::core::Color;

namespace {

// The theme parameters of the card (the panel frame's background) and of the page behind it.
constexpr int CardParameter = 58;
constexpr int PageParameter = 2;

double Channel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const Color& colour) {
    return 0.2126 * Channel(colour.R()) + 0.7152 * Channel(colour.G()) + 0.0722 * Channel(colour.B());
}

Color Mix(const Color& from, const Color& to, double share) {
    return Color(from.R() + (to.R() - from.R()) * share, from.G() + (to.G() - from.G()) * share,
                 from.B() + (to.B() - from.B()) * share);
}

// As drawn: the card's opacity lets the page show through.
Color OnPage(const Color& colour, const Color& page) { return Mix(page, colour, CardOpacity); }

Color ParameterColour(const ThemePalettes::Parameters& theme, int parameter) {
    return Color::TryParse(theme.at(static_cast<std::size_t>(parameter - 1))).value_or(Color(1, 1, 1));
}

} // namespace

double ContrastRatio(const Color& a, const Color& b) {
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

namespace {

// The text moved away from the ground, towards black on a light ground and
// towards white on a dark one, in small steps until it reads as `drawn`
// paints it.
template <class Drawn> Color MovedToRead(const Color& text, const Color& ground, Drawn drawn) {
    const Color away = ContrastRatio(ground, Color(0, 0, 0)) >= ContrastRatio(ground, Color(1, 1, 1))
                           ? Color(0, 0, 0)
                           : Color(1, 1, 1);
    constexpr int Steps = 50;
    for (int step = 0; step < Steps; ++step) {
        const Color candidate = Mix(text, away, static_cast<double>(step) / Steps);
        if (ContrastRatio(drawn(candidate), ground) >= WantedContrast) return candidate;
    }
    return away;
}

} // namespace

Color ReadableText(const Color& text, const ThemePalettes::Parameters& theme) {
    const Color page = ParameterColour(theme, PageParameter);
    const Color card = OnPage(ParameterColour(theme, CardParameter), page);
    return MovedToRead(text, card, [&page](const Color& candidate) { return OnPage(candidate, page); });
}

Color ReadableOn(const Color& text, const Color& ground) {
    return MovedToRead(text, ground, [](const Color& candidate) { return candidate; });
}

} // namespace kelo::chartcard
