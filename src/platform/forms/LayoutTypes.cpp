/*
 * Converts text, as written in markup attributes, into thicknesses and grid lengths. Lists are cut
 * at commas and trimmed, then each part is parsed alone; one bad part makes the whole result
 * nullopt, so callers never get a partly filled value.
 */
#include "platform/forms/LayoutTypes.h"

#include <cctype>
#include <string>

namespace platform::forms {
namespace {

// Returns one part more than there are commas, so empty text gives a single empty part. The parts
// are views into the given text and must not outlive it.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t comma = text.find(',');
        parts.push_back(detail::Trim(text.substr(0, comma)));
        if (comma == std::string_view::npos) return parts;
        text.remove_prefix(comma + 1);
    }
}

} // namespace

std::optional<Thickness> TextConverter<Thickness>::FromText(std::string_view text) {
    std::vector<double> values;
    for (std::string_view part : SplitCommas(text)) {
        const auto value = detail::ParseFloating(part);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    // Three values, or more than four, have no meaning as sides and are refused.
    switch (values.size()) {
    case 1: return Thickness(values[0]);
    case 2: return Thickness(values[0], values[1]);
    case 4: return Thickness(values[0], values[1], values[2], values[3]);
    default: return std::nullopt;
    }
}

std::optional<GridLength> TextConverter<GridLength>::FromText(std::string_view text) {
    text = detail::Trim(text);
    // Only a text of four characters can be "auto", in any mix of case.
    if (text.size() == 4) {
        std::string lower;
        for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "auto") return GridLength::Auto();
    }
    if (!text.empty() && text.back() == '*') {
        text.remove_suffix(1);
        // A bare "*" is a share of 1, while "2*" leaves "2" to parse and gives a share of 2.
        if (text.empty()) return GridLength::Star();
        const auto share = detail::ParseFloating(text);
        if (!share || *share < 0) return std::nullopt;
        return GridLength::Star(*share);
    }
    const auto length = detail::ParseFloating(text);
    if (!length || *length < 0) return std::nullopt;
    return GridLength::Absolute(*length);
}

std::optional<std::vector<GridLength>> ParseGridLengths(std::string_view text) {
    std::vector<GridLength> lengths;
    for (std::string_view part : SplitCommas(text)) {
        const auto length = TextConverter<GridLength>::FromText(part);
        if (!length) return std::nullopt;
        lengths.push_back(*length);
    }
    return lengths;
}

} // namespace platform::forms
