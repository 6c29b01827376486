/*
 * Turns text into a colour: text that starts with '#' goes to Color::TryParse, and other text is
 * looked up in a fixed table of names. An unknown name gives nullopt.
 */
#include "platform/forms/Colors.h"

#include <array>
#include <cctype>
#include <utility>

namespace platform::forms {

std::optional<core::Color> Colors::FromName(std::string_view name) {
    // Keys must be lower case, because only the given name is lowered before the comparison.
    static constexpr std::array<std::pair<std::string_view, core::Color>, 13> named{{
        {"default", Default},
        {"transparent", Transparent},
        {"black", Black},
        {"white", White},
        {"gray", Gray},
        {"lightgray", LightGray},
        {"darkgray", DarkGray},
        {"red", Red},
        {"green", Green},
        {"blue", Blue},
        {"lightblue", LightBlue},
        {"steelblue", SteelBlue},
        {"honeydew", Honeydew},
    }};
    for (const auto& [key, color] : named) {
        // Equal lengths keep name[i] in bounds below and stop "light" from matching "lightblue".
        if (key.size() != name.size()) continue;
        bool same = true;
        // The cast is needed because std::tolower is undefined for negative values other than EOF,
        // which a plain char can hold.
        for (std::size_t i = 0; same && i < key.size(); ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == key[i];
        if (same) return color;
    }
    return std::nullopt;
}

std::optional<core::Color> TextConverter<core::Color>::FromText(std::string_view text) {
    text = detail::Trim(text);
    // The empty check guards front(); empty text falls through to the lookup and matches no key.
    if (!text.empty() && text.front() == '#') return core::Color::TryParse(text);
    return Colors::FromName(text);
}

} // namespace platform::forms
