#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::web {

// Whether the name is a plain HTML name: letters, digits and '-'.
constexpr bool IsPlainHtmlName(std::string_view name) noexcept {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!plain) return false;
    }
    return true;
}

// A tag or attribute name as the renderers write it: a literal, checked when
// the code is compiled, so that no name can carry markup and none is
// checked again while a page is drawn.
class HtmlName {
public:
    template <std::size_t Size>
    consteval HtmlName(const char (&name)[Size]) : name_(name), size_(Size - 1), bit_(BitOf(View())) {
        // Short, too: the writer puts a tag in one piece.
        if (!IsPlainHtmlName(View()) || size_ > 64) throw "not a plain HTML name";
    }
    constexpr std::string_view View() const noexcept { return {name_, size_}; }
    // One of 32 bits for the name: a node keeps the bits of the names it
    // has, so that setting a new attribute need not look for an old one.
    constexpr std::uint32_t Bit() const noexcept { return bit_; }
    static constexpr std::uint32_t BitOf(std::string_view name) noexcept {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return std::uint32_t{1} << ((hash >> 10) & 31);
    }

private:
    // Two words, so that a name is passed in registers.
    const char* name_;
    std::uint32_t size_;
    std::uint32_t bit_;
};

} // namespace platform::web
