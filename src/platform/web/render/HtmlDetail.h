#pragma once

// What the node model of Html.h keeps inside for speed: its markup buffer,
// the escaping checks and copies, and the per-thread blocks its child lists
// take. Nothing here is for the renderers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::web {

class Node;

namespace detail {
// Lets the writer read a node's markup and kept children.
struct NodeMarkup;

// Blocks for lists of one to four nodes, kept per thread for reuse: a render
// makes and frees thousands of short child lists, and most of the heap's
// time went to them.
void* TakeNodeBlock(std::size_t count);
void GiveNodeBlock(void* block, std::size_t count) noexcept;

// A node's markup, kept in the node itself while it is short: most
// elements' attributes and most texts are, and a page's tree then needs no
// allocation for them.
class MarkupBuffer {
public:
    MarkupBuffer() noexcept {}
    MarkupBuffer(const MarkupBuffer& other);
    MarkupBuffer(MarkupBuffer&& other) noexcept;
    MarkupBuffer& operator=(const MarkupBuffer& other);
    MarkupBuffer& operator=(MarkupBuffer&& other) noexcept;
    ~MarkupBuffer() = default;

    std::string_view View() const noexcept { return {Data(), size_}; }
    std::size_t Size() const noexcept { return size_; }
    // Makes room for `count` bytes at `at`, moving what follows, and returns it.
    char* Open(std::size_t at, std::size_t count) {
        if (at != size_ || size_ + count > capacity_) return OpenInside(at, count);
        char* out = Data() + size_;
        size_ += static_cast<std::uint32_t>(count);
        return out;
    }
    void Erase(std::size_t at, std::size_t count) noexcept;
    // Keeps the first `size` bytes.
    void Truncate(std::size_t size) noexcept { size_ = static_cast<std::uint32_t>(size); }

    static constexpr std::uint32_t InlineSize = 112;

private:
    char* Data() noexcept { return heap_ ? heap_.get() : inline_; }
    const char* Data() const noexcept { return heap_ ? heap_.get() : inline_; }
    char* OpenInside(std::size_t at, std::size_t count);
    void Take(MarkupBuffer& other) noexcept;

    std::unique_ptr<char[]> heap_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = InlineSize;
    // Left uninitialised and copied by its used size: clearing it whenever
    // a node was made or moved took a third of the time of adding a child.
    char inline_[InlineSize];
};

// Where one attribute lies in a node's markup: from its leading space to
// its end, with its value (still escaped) between.
struct AttributeSpan {
    std::size_t Begin;
    std::size_t ValueBegin;
    std::size_t ValueEnd;
    std::size_t End;
};

// Whether any of the eight bytes is one that needs escaping (&, <, >, "
// or '). A byte equal to a special character leaves a zero byte after the
// exclusive or, which the subtraction finds; & and ' differ only in their
// last bit, < and > in the one before, so three tests cover the five.
[[gnu::always_inline]] constexpr bool NeedsEscapeIn(std::uint64_t word) noexcept {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    const auto zeroIn = [](std::uint64_t bytes) { return (bytes - ones) & ~bytes & highs; };
    return (zeroIn((word | ones) ^ (ones * '\'')) | zeroIn((word | (ones * 2)) ^ (ones * '>')) | zeroIn(word ^ (ones * '"'))) != 0;
}

// Copies the text to `out` and returns its end. Short pieces, which most
// names and values are, are copied as two overlapping blocks instead of
// through a call.
[[gnu::always_inline]] inline char* Copy(std::string_view text, char* out) noexcept {
    const char* const in = text.data();
    const std::size_t size = text.size();
    const auto blocks = [&]<std::size_t Block>() {
        std::memcpy(out, in, Block);
        std::memcpy(out + size - Block, in + size - Block, Block);
    };
    if (size >= 16 && size <= 32) blocks.template operator()<16>();
    else if (size >= 8 && size < 16) blocks.template operator()<8>();
    else if (size >= 4 && size < 8) blocks.template operator()<4>();
    else if (size < 4) for (std::size_t i = 0; i < size; ++i) out[i] = in[i];
    else std::memcpy(out, in, size);
    return out + size;
}

// The characters a style value is refused for (;, braces, quotes,
// backslash, angle brackets) or escaped for (&).
inline constexpr auto StyleStops = [] {
    std::array<bool, 256> stops{};
    for (const char c : std::string_view(";{}\"'\\<>&")) stops[static_cast<unsigned char>(c)] = true;
    return stops;
}();

// Whether a text of at most 16 bytes needs no escaping.
[[gnu::always_inline]] inline bool IsShortPlain(std::string_view text) noexcept {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    if (size >= 8) {
        std::memcpy(&first, bytes, 8);
        std::memcpy(&last, bytes + size - 8, 8);
    } else if (size >= 4) {
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, bytes, 4);
        std::memcpy(&tail, bytes + size - 4, 4);
        first = head;
        last = tail;
    } else {
        // Zero bytes are not special.
        for (std::size_t i = 0; i < size; ++i) first |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    return !NeedsEscapeIn(first) && !NeedsEscapeIn(last);
}

template <class T>
struct NodeListAllocator {
    static_assert(std::is_same_v<T, Node>);
    using value_type = T;
    NodeListAllocator() = default;
    T* allocate(std::size_t count) { return static_cast<T*>(TakeNodeBlock(count)); }
    void deallocate(T* block, std::size_t count) noexcept { GiveNodeBlock(block, count); }
    // Lets a list make a text node in place.
    template <class... Args>
    void construct(T* at, Args&&... args) {
        ::new (static_cast<void*>(at)) T(std::forward<Args>(args)...);
    }
    friend bool operator==(NodeListAllocator, NodeListAllocator) noexcept { return true; }
};

} // namespace detail
} // namespace platform::web
