#include "platform/web/render/Html.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform::web {
namespace {

constexpr std::array VoidElements{
    std::string_view("area"),  std::string_view("base"), std::string_view("br"),    std::string_view("col"),
    std::string_view("embed"), std::string_view("hr"),   std::string_view("img"),   std::string_view("input"),
    std::string_view("link"),  std::string_view("meta"), std::string_view("source"), std::string_view("track"),
    std::string_view("wbr"),
};

bool IsVoid(std::string_view tag) {
    // No void element has a name longer than six letters.
    return tag.size() <= 6 && std::find(VoidElements.begin(), VoidElements.end(), tag) != VoidElements.end();
}

bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}

void RequirePlainName(std::string_view name) {
    if (!IsPlainName(name)) throw core::ArgumentException("Not an HTML name: " + std::string(name));
}

bool IsSafeStyleValue(std::string_view value) {
    return value.find_first_of(";{}\"'\\<>") == std::string_view::npos;
}

void CollectText(const Node& node, std::string& text) {
    if (node.IsText()) text += node.Text();
    for (const Node& child : node.Children()) CollectText(child, text);
}

void CollectAll(const Node& node, std::string_view tag, std::vector<const Node*>& found) {
    if (!node.IsText() && node.Tag() == tag) found.push_back(&node);
    for (const Node& child : node.Children()) CollectAll(child, tag, found);
}

} // namespace

Node Node::TextNode(std::string text) {
    Node node;
    node.text_ = std::move(text);
    return node;
}

Node::Attribute& Node::Append(std::string_view name, std::string value) {
    // Most elements get an id, a class and a style: one allocation for all three.
    if (attributes_.empty()) attributes_.reserve(4);
    return attributes_.emplace_back(Attribute{name, std::move(value)});
}

Node& Node::Attr(std::string_view name, std::string value) {
    for (Attribute& attribute : attributes_) {
        if (attribute.Name == name) {
            attribute.Value = std::move(value);
            return *this;
        }
    }
    Append(name, std::move(value));
    return *this;
}

Node& Node::Flag(std::string_view name, bool on) {
    if (on) return Attr(name, {});
    std::erase_if(attributes_, [name](const Attribute& attribute) { return attribute.Name == name; });
    return *this;
}

const std::string* Node::Find(std::string_view name) const {
    for (const Attribute& attribute : attributes_)
        if (attribute.Name == name) return &attribute.Value;
    return nullptr;
}

Node& Node::Class(std::string_view name) {
    for (Attribute& attribute : attributes_) {
        if (attribute.Name == "class") {
            attribute.Value += ' ';
            attribute.Value += name;
            return *this;
        }
    }
    Append("class", std::string(name));
    return *this;
}

bool Node::HasClass(std::string_view name) const {
    const std::string* classes = Find("class");
    if (!classes) return false;
    std::string_view rest = *classes;
    while (!rest.empty()) {
        const auto space = rest.find(' ');
        if (rest.substr(0, space) == name) return true;
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    return false;
}

Node& Node::Style(std::string_view property, std::string_view value) {
    if (!IsPlainName(property) || !IsSafeStyleValue(value)) return *this;
    std::string* style = nullptr;
    for (Attribute& attribute : attributes_)
        if (attribute.Name == "style") style = &attribute.Value;
    if (!style) {
        style = &Append("style", {}).Value;
        style->reserve(48);
    }
    style->append(property).append(":").append(value).append(";");
    return *this;
}

Node& Node::Href(std::string_view url) {
    constexpr std::array Allowed{std::string_view("http://"), std::string_view("https://"),
                                 std::string_view("mailto:"), std::string_view("tel:")};
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string_view scheme : Allowed)
        if (std::string_view(lower).starts_with(scheme)) return Attr("href", std::string(url));
    return *this;
}

std::vector<Node>& Node::Children() {
    if (kept_) children_ = std::exchange(kept_, nullptr)->Children;
    return children_;
}

void Node::Keep() {
    if (kept_ || children_.empty()) return;
    kept_ = std::make_shared<const Kept>(Kept{std::move(children_), std::nullopt, false});
    children_.clear();
}

Node& Node::Add(Node child) { return Children().emplace_back(std::move(child)); }

Node& Node::AddElement(std::string_view tag, std::string text) {
    Node& child = Add(Node(tag));
    child.AddText(std::move(text));
    return child;
}

std::string Node::InnerText() const {
    std::string text;
    CollectText(*this, text);
    return text;
}

const Node* Node::FindBy(std::string_view attribute, std::string_view value) const {
    if (const std::string* own = Find(attribute); own && *own == value) return this;
    for (const Node& child : Children())
        if (const Node* found = child.FindBy(attribute, value)) return found;
    return nullptr;
}

std::vector<const Node*> Node::FindAll(std::string_view tag) const {
    std::vector<const Node*> found;
    CollectAll(*this, tag, found);
    return found;
}

void AppendEscaped(std::string_view text, std::string& out) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* replacement = nullptr;
        switch (text[i]) {
        case '&': replacement = "&amp;"; break;
        case '<': replacement = "&lt;"; break;
        case '>': replacement = "&gt;"; break;
        case '"': replacement = "&quot;"; break;
        case '\'': replacement = "&#39;"; break;
        default: continue;
        }
        out.append(text, start, i - start);
        out += replacement;
        start = i + 1;
    }
    out.append(text, start, text.size() - start);
}

void WriteHtml(const Node& node, std::string& out) {
    if (node.IsText()) {
        AppendEscaped(node.Text(), out);
        return;
    }
    RequirePlainName(node.Tag());
    out += '<';
    out += node.Tag();
    for (const Node::Attribute& attribute : node.Attributes()) {
        RequirePlainName(attribute.Name);
        out += ' ';
        out += attribute.Name;
        if (attribute.Value.empty()) continue;
        out += "=\"";
        AppendEscaped(attribute.Value, out);
        out += '"';
    }
    out += '>';
    if (IsVoid(node.Tag())) return;
    if (const Node::Kept* kept = node.kept_.get(); kept && kept->Html) {
        out += *kept->Html;
    } else {
        const std::size_t start = out.size();
        for (const Node& child : node.Children()) WriteHtml(child, out);
        // Held from the second time on: a node drawn anew before then is written only once.
        if (kept && std::exchange(kept->Written, true)) kept->Html = out.substr(start);
    }
    out += "</";
    out += node.Tag();
    out += '>';
}

std::string ToHtml(const Node& node) {
    std::string out;
    WriteHtml(node, out);
    return out;
}

} // namespace platform::web
