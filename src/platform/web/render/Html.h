#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::web {

class Node;

namespace detail {
// Lets the writer read a node's kept children.
struct KeptChildren;

// Blocks for lists of one to four nodes, kept per thread for reuse: a render
// makes and frees thousands of short child lists, and most of the heap's
// time went to them.
void* TakeNodeBlock(std::size_t count);
void GiveNodeBlock(void* block, std::size_t count) noexcept;

template <class T>
struct NodeListAllocator {
    static_assert(std::is_same_v<T, Node>);
    using value_type = T;
    NodeListAllocator() = default;
    T* allocate(std::size_t count) { return static_cast<T*>(TakeNodeBlock(count)); }
    void deallocate(T* block, std::size_t count) noexcept { GiveNodeBlock(block, count); }
    friend bool operator==(NodeListAllocator, NodeListAllocator) noexcept { return true; }
};
} // namespace detail

// One node of an HTML document: an element with a tag, attributes and
// children, or a text. Tag and attribute names are the renderers' own
// literals (they are kept as views and checked once when serialised); every
// text and attribute value is escaped when serialised, so no text that a
// person typed can ever become markup. There is no node for raw HTML.
class Node {
public:
    struct Attribute {
        std::string_view Name;
        std::string Value;
    };
    using NodeList = std::vector<Node, detail::NodeListAllocator<Node>>;

    // An element; the tag must outlive the node (a literal).
    explicit Node(std::string_view tag) : tag_(tag) {}

    bool IsText() const noexcept { return tag_.empty(); }
    std::string_view Tag() const noexcept { return tag_; }
    // A text node's text.
    const std::string& Text() const noexcept { return text_; }

    // Sets the attribute, replacing an earlier value; the name is a literal.
    Node& Attr(std::string_view name, std::string value);
    // A boolean attribute (present or not).
    Node& Flag(std::string_view name, bool on);
    // Adds one class to the class list.
    Node& Class(std::string_view name);
    // Adds one declaration to the inline style. A value that could end the
    // declaration or the attribute (;, braces, quotes, backslash, angle
    // brackets) is dropped: style values are numbers, colours and keywords.
    Node& Style(std::string_view property, std::string_view value);
    // A link target: only http, https, mailto and tel pass; others are dropped.
    Node& Href(std::string_view url);

    // Appends a child and returns it.
    Node& Add(Node&& child);
    Node& Add(const Node& child) { return Add(Node(child)); }
    Node& AddText(std::string text);
    // Appends a child element with the tag and a text.
    Node& AddElement(std::string_view tag, std::string text);

    // In the order they were first set in; moving the node moves them (a
    // pointer from Find does not survive a move).
    std::span<const Attribute> Attributes() const noexcept;
    // The attribute's value, or null.
    const std::string* Find(std::string_view name) const;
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
    friend struct detail::KeptChildren;

    struct Kept {
        NodeList Children;
        // Their HTML, once they have been written twice.
        mutable std::optional<std::string> Html;
        mutable bool Written = false;
    };

    Node() = default;
    Attribute& Append(std::string_view name, std::string value);
    std::span<Attribute> MutableAttributes() noexcept;

    // Nearly every element has an id, a class and at most one more
    // attribute: those live in the node, so that building a page's tree
    // does not allocate a list per element. More than that move to the heap.
    static constexpr std::size_t InlineAttributes = 3;

    std::string_view tag_;
    std::string text_;
    std::array<Attribute, InlineAttributes> inline_;
    std::uint8_t inlineCount_ = 0;
    // Every attribute once there are more than fit inline; empty before.
    std::vector<Attribute> spilled_;
    NodeList children_;
    // Set instead of children_ once kept.
    std::shared_ptr<const Kept> kept_;
};

// Writes the node as HTML. Texts and attribute values are escaped (&, <, >,
// " and '); void elements have no end tag; attributes keep the order they
// were first set in. ArgumentException for a tag or attribute name
// that is not a plain name (letters, digits, '-').
void WriteHtml(const Node& node, std::string& out);
std::string ToHtml(const Node& node);

// Appends the text escaped for use in HTML text and quoted attribute values.
void AppendEscaped(std::string_view text, std::string& out);

} // namespace platform::web
