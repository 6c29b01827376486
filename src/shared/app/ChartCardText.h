#pragma once

#include "platform/core/Color.h"
#include "shared/app/ThemePalettes.h"

namespace kelo::chartcard {

// The statistics cards are the theme's panel frame drawn at this opacity over
// the page, and everything on them (texts included) with it.
constexpr double CardOpacity = 0.9;
// The contrast a text needs on a card, with a little room for rounding.
constexpr double WantedContrast = 4.6;

// The contrast ratio of two opaque colours, 1 to 21.
double ContrastRatio(const platform::core::Color& a, const platform::core::Color& b);

// A text colour of the theme as it reads on a card of the theme: unchanged
// where it reads, otherwise darkened on a light card or lightened on a dark
// one just enough to read. Some themes share one chart text colour between
// light and dark pages, which cannot read on both.
platform::core::Color ReadableText(const platform::core::Color& text, const ThemePalettes::Parameters& theme);

// A text colour as it reads on an opaque ground: unchanged where it reads,
// otherwise moved towards black or white, whichever the ground is further
// from, just enough to read. A theme's accent may be too light for the
// white text drawn on it, or a caption too dark for a dark page.
platform::core::Color ReadableOn(const platform::core::Color& text, const platform::core::Color& ground);

} // namespace kelo::chartcard
