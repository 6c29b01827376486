#pragma once

#include "platform/core/Color.h"

#include <optional>
#include <string_view>
#include <vector>

namespace kelo {

// The KindRecord row that keeps the chosen window of each charted expense
// kind. The nine charted kinds 7, 8, 0, 2, 1, 9, 3, 11 and 12 go one to one
// onto the option rows the seeding creates (3, 4, 5, 6, 7, 8, 10, 11 and
// 12); kind 4 gives 9, and every other code 0. Row 0 is the cloud switch,
// so no charted kind may ever give 0.
int ChartKindToOptionKind(int kind);

// The colours of the statistics' charts, by a colour text. The text of the
// overview's ring (OverviewPaletteText) gives nine colours, one per charted
// kind; each of the other known texts gives a pair; any other text (or
// none) gives the default pair, the first two of the nine.
class ChartPalette {
public:
    static constexpr std::string_view OverviewPaletteText = "#A78D84";

    static std::vector<platform::core::Color> For(std::optional<std::string_view> colorText);
};

} // namespace kelo
