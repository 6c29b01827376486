#pragma once

#include <cstddef>
#include <cstdint>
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

private:
    static constexpr std::uint32_t InlineSize = 80;
    char* Data() noexcept { return heap_ ? heap_.get() : inline_; }
    const char* Data() const noexcept { return heap_ ? heap_.get() : inline_; }
    char* OpenInside(std::size_t at, std::size_t count);
    void Take(MarkupBuffer& other) noexcept;

    std::unique_ptr<char[]> heap_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = InlineSize;
    // Copied whole, which is cheaper than by its used size.
    char inline_[InlineSize] = {};
};

// Where one attribute lies in a node's markup: from its leading space to
// its end, with its value (still escaped) between.
struct AttributeSpan {
    std::size_t Begin;
    std::size_t ValueBegin;
    std::size_t ValueEnd;
    std::size_t End;
};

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
    consteval HtmlName(const char (&name)[Size]) : name_(name, Size - 1), bit_(BitOf(name_)) {
        if (!IsPlainHtmlName(name_)) throw "not a plain HTML name";
    }
    constexpr std::string_view View() const noexcept { return name_; }
    // One of 32 bits for the name: a node keeps the bits of the names it
    // has, so that setting a new attribute need not look for an old one.
    constexpr std::uint32_t Bit() const noexcept { return bit_; }
    static constexpr std::uint32_t BitOf(std::string_view name) noexcept {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return std::uint32_t{1} << ((hash >> 10) & 31);
    }

private:
    std::string_view name_;
    std::uint32_t bit_;
};

// One node of an HTML document: an element with a tag, attributes and
// children, or a text. Every text and attribute value is escaped as it is
// set, and the node keeps its attributes as the markup they are written as,
// so no text that a person typed can ever become markup and writing a page
// is mostly copying. There is no node for raw HTML.
class Node {
public:
    using NodeList = std::vector<Node, detail::NodeListAllocator<Node>>;

    explicit Node(HtmlName tag) : tag_(tag.View()) {}

    bool IsText() const noexcept { return tag_.empty(); }
    std::string_view Tag() const noexcept { return tag_; }

    // Sets the attribute; a value set again keeps the attribute's place.
    Node& Attr(HtmlName name, std::string_view value);
    // A boolean attribute (present or not).
    Node& Flag(HtmlName name, bool on);
    // Adds one class to the class list.
    Node& Class(std::string_view name);
    // Adds one declaration to the inline style. A value that could end the
    // declaration or the attribute (;, braces, quotes, backslash, angle
    // brackets) is dropped: style values are numbers, colours and keywords.
    Node& Style(HtmlName property, std::string_view value) { return AddStyle(property.View(), value); }
    // A declaration of a property whose name is made at run time (a theme's
    // custom properties); dropped, too, when the name is not plain.
    Node& CustomStyle(std::string_view property, std::string_view value);
    // A link target: only http, https, mailto and tel pass; others are dropped.
    Node& Href(std::string_view url);

    // Appends a child and returns it.
    Node& Add(Node&& child);
    Node& Add(const Node& child) { return Add(Node(child)); }
    Node& AddText(std::string_view text);
    // Appends a child element with the tag and a text.
    Node& AddElement(HtmlName tag, std::string_view text);

    // The attribute's value (empty for a flag); nothing when it is not set.
    std::optional<std::string> Find(std::string_view name) const;
    bool Has(HtmlName name) const;
    bool HasClass(std::string_view name) const;
    NodeList& Children();
    const NodeList& Children() const noexcept { return kept_ ? kept_->Children : children_; }

    // Freezes the children: copies of the node share them and they are
    // written as HTML once, so a subtree drawn earlier can go into a new
    // tree cheaply. Changing the children afterwards changes a copy of them.
    void Keep();

    // The node's text and its descendants', in order.
    std::string InnerText() const;
    // The first node at or below this one whose attribute has the value; null when none.
    const Node* FindBy(std::string_view attribute, std::string_view value) const;
    // Every node at or below this one with the tag, in document order.
    std::vector<const Node*> FindAll(std::string_view tag) const;

private:
    friend struct detail::NodeMarkup;
    friend struct detail::NodeListAllocator<Node>;

    struct Kept {
        NodeList Children;
        // Their HTML, once they have been written twice.
        mutable std::optional<std::string> Html;
        mutable bool Written = false;
    };

    // A text node.
    Node() = default;
    // Where the attribute is in the markup.
    std::optional<detail::AttributeSpan> Locate(HtmlName name) const;
    // Makes room in the markup, or takes some out.
    char* Insert(std::size_t at, std::size_t count);
    void Erase(std::size_t at, std::size_t count) noexcept;
    // Writes the attribute at `at` of the markup.
    void PutAttribute(std::size_t at, HtmlName name, std::string_view value);
    Node& AddStyle(std::string_view property, std::string_view value);

    std::string_view tag_;
    // An element's attributes in the order first set, as written: ` name`
    // for an empty value, else ` name="value"` with the value escaped. A
    // text node's text, escaped.
    detail::MarkupBuffer markup_;
    // The bits (HtmlName::Bit) of the attributes it has or had.
    std::uint32_t names_ = 0;
    // Where the last attribute begins while it is known: classes and
    // declarations are mostly added to the attribute just set.
    std::uint32_t lastAt_ = NoAttribute;
    static constexpr std::uint32_t NoAttribute = UINT32_MAX;
    NodeList children_;
    // Set instead of children_ once kept.
    std::shared_ptr<const Kept> kept_;
};

// Writes the node as HTML: void elements have no end tag.
void WriteHtml(const Node& node, std::string& out);
std::string ToHtml(const Node& node);

// Appends the text escaped for use in HTML text and quoted attribute values
// (&, <, >, " and ').
void AppendEscaped(std::string_view text, std::string& out);

} // namespace platform::web
