#pragma once

// The browser's side of an element patch, on the screen's HTML: the element
// whose id a patch names is replaced by the patch's HTML.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

inline bool IsVoidTag(std::string_view tag) {
    constexpr std::array<std::string_view, 13> Void{"area", "base", "br", "col", "embed", "hr", "img",
                                                    "input", "link", "meta", "source", "track", "wbr"};
    for (const std::string_view known : Void)
        if (tag == known) return true;
    return false;
}

// The end of the element whose start tag begins at `start`: texts and values
// are escaped, so every '<' begins a tag.
inline std::size_t ElementEnd(const std::string& html, std::size_t start) {
    int depth = 0;
    for (std::size_t at = start; at < html.size(); at = html.find('<', at + 1)) {
        const std::size_t close = html.find('>', at);
        if (html[at + 1] == '/') {
            if (--depth == 0) return close + 1;
            continue;
        }
        const std::size_t nameEnd = html.find_first_of(" >", at + 1);
        if (!IsVoidTag(std::string_view(html).substr(at + 1, nameEnd - at - 1))) ++depth;
        else if (depth == 0) return close + 1;
    }
    return std::string::npos;
}

// The HTML with the element of that id replaced by `element`; nothing when
// the HTML holds no such element.
inline std::optional<std::string> ApplyPatch(const std::string& html, const std::string& id, const std::string& element) {
    const std::size_t attribute = html.find(" id=\"" + id + "\"");
    if (attribute == std::string::npos) return std::nullopt;
    const std::size_t start = html.rfind('<', attribute);
    return html.substr(0, start) + element + html.substr(ElementEnd(html, start));
}

} // namespace testsupport
