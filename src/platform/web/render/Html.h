#pragma once

#include "platform/web/render/HtmlDetail.h"
#include "platform/web/render/HtmlName.h"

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
    Node& Attr(HtmlName name, std::string_view value) {
        if (!(names_ & name.Bit()) && AppendShort(name, value)) return *this;
        return SetAttribute(name, value);
    }
    // Sets the attribute to a plain prefix and a number ("e12"), written
    // straight into the markup: such a value needs no escaping.
    Node& Attr(HtmlName name, HtmlName prefix, std::int64_t number) {
        if (!(names_ & name.Bit()) && AppendNumber(name, prefix.View(), number)) return *this;
        return NumberAttr(name, prefix.View(), number);
    }
    // A number ("12"), written the same way.
    Node& Attr(HtmlName name, std::int64_t number) {
        if (!(names_ & name.Bit()) && AppendNumber(name, {}, number)) return *this;
        return NumberAttr(name, {}, number);
    }
    // A boolean attribute (present or not).
    Node& Flag(HtmlName name, bool on);
    // Adds one class to the class list.
    Node& Class(std::string_view name) {
        constexpr HtmlName Attribute = "class";
        if (!(names_ & Attribute.Bit()) && AppendShort(Attribute, name)) return *this;
        return AddClass(name);
    }
    // Adds one declaration to the inline style. A value that could end the
    // declaration or the attribute (;, braces, quotes, backslash, angle
    // brackets) is dropped: style values are numbers, colours and keywords.
    Node& Style(HtmlName property, std::string_view value) {
        if (AppendShortStyle(property.View(), value)) return *this;
        return AddStyle(property.View(), value);
    }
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

    // Whether the two have the same tag and attributes, or the same text.
    bool SameMarkup(const Node& other) const noexcept {
        return tag_ == other.tag_ && markup_.View() == other.markup_.View();
    }
    // Whether the two are copies of one kept node, which share its children.
    bool SharesChildren(const Node& other) const noexcept { return kept_ && kept_ == other.kept_; }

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

    // A text node. Written out, so that making one in place does not clear
    // the whole node first.
    Node() noexcept {}
    // Where the attribute is in the markup.
    std::optional<detail::AttributeSpan> Locate(HtmlName name) const;
    // Makes room in the markup, or takes some out.
    char* Insert(std::size_t at, std::size_t count);
    void Erase(std::size_t at, std::size_t count) noexcept;
    // Writes the attribute at `at` of the markup.
    void PutAttribute(std::size_t at, HtmlName name, std::string_view value);
    // The attribute of a prefix and a number, where AppendNumber cannot.
    Node& NumberAttr(HtmlName name, std::string_view prefix, std::int64_t number);
    Node& SetAttribute(HtmlName name, std::string_view value);
    Node& AddClass(std::string_view name);
    // Adds a declaration whose value is short and plain to a new style, or
    // to the style set last, without a call; false for any other.
    [[gnu::always_inline]] bool AppendShortStyle(std::string_view property, std::string_view value) {
        if (value.size() > 16) return false;
        for (const char c : value)
            if (detail::StyleStops[static_cast<unsigned char>(c)]) return false;
        constexpr HtmlName Attribute = "style";
        constexpr std::string_view Opening = " style=\"";
        const std::size_t end = markup_.Size();
        const std::size_t declaration = property.size() + value.size() + 2;
        char* out = nullptr;
        if (!(names_ & Attribute.Bit())) {
            out = detail::Copy(Opening, markup_.Open(end, Opening.size() + declaration + 1));
            names_ |= Attribute.Bit();
            lastAt_ = static_cast<std::uint32_t>(end);
        } else if (lastAt_ != NoAttribute && markup_.View().substr(lastAt_, Opening.size()) == Opening) {
            // Over the style's closing quote.
            out = markup_.Open(end, declaration) - 1;
        } else {
            return false;
        }
        out = detail::Copy(property, out);
        *out++ = ':';
        out = detail::Copy(value, out);
        *out++ = ';';
        *out = '"';
        return true;
    }
    // Appends a new attribute whose value is short and needs no escaping,
    // as nearly all are, without a call; false for any other.
    [[gnu::always_inline]] bool AppendShort(HtmlName name, std::string_view value) {
        const std::string_view named = name.View();
        if (value.empty() || value.size() > 16 || !detail::IsShortPlain(value)) return false;
        const std::size_t at = markup_.Size();
        char* out = markup_.Open(at, named.size() + value.size() + 4);
        *out++ = ' ';
        out = detail::Copy(named, out);
        *out++ = '=';
        *out++ = '"';
        *detail::Copy(value, out) = '"';
        names_ |= name.Bit();
        lastAt_ = static_cast<std::uint32_t>(at);
        return true;
    }
    // Appends a new attribute of a prefix and a number below a million
    // (ids, places, sizes), without a call; false for any other.
    [[gnu::always_inline]] bool AppendNumber(HtmlName name, std::string_view prefix, std::int64_t number) {
        if (number < 0 || number >= 1'000'000) return false;
        auto value = static_cast<std::uint32_t>(number);
        const std::size_t digits = value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : value < 10000 ? 4 : value < 100000 ? 5 : 6;
        const std::string_view named = name.View();
        const std::size_t at = markup_.Size();
        char* out = markup_.Open(at, named.size() + prefix.size() + digits + 4);
        *out++ = ' ';
        out = detail::Copy(named, out);
        *out++ = '=';
        *out++ = '"';
        out = detail::Copy(prefix, out) + digits;
        *out = '"';
        do {
            *--out = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        names_ |= name.Bit();
        lastAt_ = static_cast<std::uint32_t>(at);
        return true;
    }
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

// Replaces the element whose id is `id` in HTML that WriteHtml wrote (its
// texts and values escaped, so that every '<' begins a tag) with `element`;
// false when there is no such element.
bool ReplaceElement(std::string& html, std::string_view id, std::string_view element);

// Appends the text escaped for use in HTML text and quoted attribute values
// (&, <, >, " and ').
void AppendEscaped(std::string_view text, std::string& out);

// The text that AppendEscaped escaped; other entities stay as they are.
std::string Unescaped(std::string_view escaped);

} // namespace platform::web
