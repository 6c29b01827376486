#include "platform/web/render/Html.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <sanitizer/asan_interface.h>
#include <utility>

namespace platform::web {

struct detail::KeptChildren {
    static const Node::Kept* Of(const Node& node) noexcept { return node.kept_.get(); }
};

namespace {

// Free blocks by their count of nodes (one to four), a render's worth at
// most. A kept block is poisoned for the address sanitizer, so that it still
// sees a use after free.
struct NodeBlocks {
    static constexpr std::size_t MaxKept = 4096;
    static constexpr std::size_t Counts = 4;
    NodeBlocks() = default;
    NodeBlocks(const NodeBlocks&) = delete;
    NodeBlocks& operator=(const NodeBlocks&) = delete;
    ~NodeBlocks();
    std::array<std::vector<void*>, Counts> free;
};

// Stays readable after the thread's blocks are gone: nodes that outlive them
// (statics destroyed later) go straight back to the heap.
thread_local bool nodeBlocksGone = false;
thread_local NodeBlocks nodeBlocks;

NodeBlocks::~NodeBlocks() {
    nodeBlocksGone = true;
    for (std::size_t count = 1; count <= Counts; ++count) {
        for (void* block : free[count - 1]) {
            ASAN_UNPOISON_MEMORY_REGION(block, count * sizeof(Node));
            ::operator delete(block);
        }
    }
}

} // namespace

void* detail::TakeNodeBlock(std::size_t count) {
    if (count - 1 < NodeBlocks::Counts && !nodeBlocksGone) {
        auto& blocks = nodeBlocks.free[count - 1];
        if (!blocks.empty()) {
            void* block = blocks.back();
            blocks.pop_back();
            ASAN_UNPOISON_MEMORY_REGION(block, count * sizeof(Node));
            return block;
        }
    }
    return ::operator new(count * sizeof(Node));
}

void detail::GiveNodeBlock(void* block, std::size_t count) noexcept {
    if (count - 1 < NodeBlocks::Counts && !nodeBlocksGone) {
        auto& blocks = nodeBlocks.free[count - 1];
        if (blocks.size() < NodeBlocks::MaxKept) {
            // Growing the list may fail; the block then goes back to the heap.
            try {
                blocks.push_back(block);
                ASAN_POISON_MEMORY_REGION(block, count * sizeof(Node));
                return;
            } catch (...) {
            }
        }
    }
    ::operator delete(block);
}

namespace {

// What each byte is to the writer: one look-up per character instead of a
// comparison per special character, since every text and attribute value
// of a page passes through here.
enum CharClass : unsigned char { NeedsEscape = 1, NameChar = 2, EndsStyleValue = 4 };

constexpr std::array<unsigned char, 256> CharClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (const char c : std::string_view("&<>\"'")) classes[static_cast<unsigned char>(c)] |= NeedsEscape;
    for (int c = 'a'; c <= 'z'; ++c) classes[c] |= NameChar;
    for (int c = 'A'; c <= 'Z'; ++c) classes[c] |= NameChar;
    for (int c = '0'; c <= '9'; ++c) classes[c] |= NameChar;
    classes['-'] |= NameChar;
    for (const char c : std::string_view(";{}\"'\\<>")) classes[static_cast<unsigned char>(c)] |= EndsStyleValue;
    return classes;
}();

bool Has(char c, CharClass what) { return (CharClasses[static_cast<unsigned char>(c)] & what) != 0; }

bool IsVoid(std::string_view tag) {
    if (tag.empty()) return false;
    switch (tag[0]) {
    case 'a': return tag == "area";
    case 'b': return tag == "base" || tag == "br";
    case 'c': return tag == "col";
    case 'e': return tag == "embed";
    case 'h': return tag == "hr";
    case 'i': return tag == "img" || tag == "input";
    case 'l': return tag == "link";
    case 'm': return tag == "meta";
    case 's': return tag == "source";
    case 't': return tag == "track";
    case 'w': return tag == "wbr";
    default: return false;
    }
}

bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return Has(c, NameChar); });
}

bool IsSafeStyleValue(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char c) { return Has(c, EndsStyleValue); });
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

std::span<const Node::Attribute> Node::Attributes() const noexcept {
    if (!spilled_.empty()) return spilled_;
    return {inline_.data(), inlineCount_};
}

std::span<Node::Attribute> Node::MutableAttributes() noexcept {
    if (!spilled_.empty()) return spilled_;
    return {inline_.data(), inlineCount_};
}

Node::Attribute& Node::Append(std::string_view name, std::string value) {
    if (spilled_.empty()) {
        if (inlineCount_ < InlineAttributes) {
            Attribute& attribute = inline_[inlineCount_++];
            attribute.Name = name;
            attribute.Value = std::move(value);
            return attribute;
        }
        spilled_.reserve(2 * InlineAttributes);
        for (Attribute& attribute : inline_) spilled_.push_back(std::move(attribute));
        inlineCount_ = 0;
    }
    return spilled_.emplace_back(Attribute{name, std::move(value)});
}

Node& Node::Attr(std::string_view name, std::string value) {
    for (Attribute& attribute : MutableAttributes()) {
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
    if (!spilled_.empty()) {
        std::erase_if(spilled_, [name](const Attribute& attribute) { return attribute.Name == name; });
        return *this;
    }
    const auto kept = std::remove_if(inline_.begin(), inline_.begin() + inlineCount_,
                                     [name](const Attribute& attribute) { return attribute.Name == name; });
    inlineCount_ = static_cast<std::uint8_t>(kept - inline_.begin());
    return *this;
}

const std::string* Node::Find(std::string_view name) const {
    for (const Attribute& attribute : Attributes())
        if (attribute.Name == name) return &attribute.Value;
    return nullptr;
}

Node& Node::Class(std::string_view name) {
    for (Attribute& attribute : MutableAttributes()) {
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
    for (Attribute& attribute : MutableAttributes())
        if (attribute.Name == "style") style = &attribute.Value;
    if (!style) {
        style = &Append("style", {}).Value;
        style->reserve(48);
    }
    // Pieces appended by size: a style is set for most elements of a page.
    style->append(property);
    style->push_back(':');
    style->append(value);
    style->push_back(';');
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

Node::NodeList& Node::Children() {
    if (kept_) children_ = std::exchange(kept_, nullptr)->Children;
    return children_;
}

void Node::Keep() {
    if (kept_ || children_.empty()) return;
    kept_ = std::make_shared<const Kept>(Kept{std::move(children_), std::nullopt, false});
    children_.clear();
}

Node& Node::Add(Node&& child) { return Children().emplace_back(std::move(child)); }

Node& Node::AddText(std::string text) {
    // Made in place: a node without a tag is a text.
    Node& child = Children().emplace_back(std::string_view());
    child.text_ = std::move(text);
    return child;
}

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

namespace {

[[noreturn]] void RefuseName(std::string_view name) {
    throw core::ArgumentException("Not an HTML name: " + std::string(name));
}

// Whether any of the eight bytes is one that needs escaping: a byte equal to
// a special character leaves a zero byte after the exclusive or, which the
// subtraction finds.
constexpr bool NeedsEscapeIn(std::uint64_t word) noexcept {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    std::uint64_t found = 0;
    for (const char special : {'&', '<', '>', '"', '\''}) {
        const std::uint64_t matched = word ^ (ones * static_cast<unsigned char>(special));
        found |= (matched - ones) & ~matched & highs;
    }
    return found != 0;
}
static_assert(!NeedsEscapeIn(0x6f6f6f6f6f6f6f6f) && NeedsEscapeIn(0x6f6f6f266f6f6f6f) && NeedsEscapeIn(0x276f6f6f6f6f6f6f));

std::string_view EscapeOf(char c) {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default: return "&#39;";
    }
}

// Gathers the markup in a buffer and hands it to the string in large
// pieces: a page is thousands of short names and values, and appending each
// to the string costs more than copying its bytes.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Put(char c) {
        if (used_ == Size) Flush();
        buffer_[used_++] = c;
    }
    void Put(std::string_view text) {
        if (text.size() > Size - used_) {
            Flush();
            if (text.size() > Size) {
                out_.append(text);
                return;
            }
        }
        std::memcpy(buffer_.data() + used_, text.data(), text.size());
        used_ += text.size();
    }
    // A tag or attribute name. ArgumentException for one that is not plain.
    void PutName(std::string_view name) {
        if (name.empty() || name.size() > Size - used_) {
            if (!IsPlainName(name)) RefuseName(name);
            Put(name);
            return;
        }
        // Checked while copied: names are short, and this is done for every
        // tag and attribute of the page.
        CopyName(name);
    }
    void PutEscaped(std::string_view text) {
        if (Room(MaxEscaped * text.size())) {
            CopyEscaped(text);
            return;
        }
        for (const char c : text) Has(c, NeedsEscape) ? Put(EscapeOf(c)) : Put(c);
    }

    // The longest replacement is six characters.
    static constexpr std::size_t MaxEscaped = 6;
    void Flush() {
        out_.append(buffer_.data(), used_);
        used_ = 0;
    }
    // Whether the next `size` bytes fit without a flush, making room when they can.
    bool Room(std::size_t size) {
        if (size > Size - used_) Flush();
        return size <= Size;
    }
    // Unchecked writes, after Room said yes.
    void Copy(std::string_view text) noexcept {
        std::memcpy(buffer_.data() + used_, text.data(), text.size());
        used_ += text.size();
    }
    void CopyName(std::string_view name) {
        char* next = buffer_.data() + used_;
        for (const char c : name) {
            if (!Has(c, NameChar)) RefuseName(name);
            *next++ = c;
        }
        used_ += name.size();
    }
    void CopyEscaped(std::string_view text) noexcept {
        char* next = buffer_.data() + used_;
        // Eight plain bytes at a time while there are: long values (styles,
        // texts) rarely hold a character to escape.
        while (text.size() >= sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, text.data(), sizeof word);
            if (NeedsEscapeIn(word)) break;
            std::memcpy(next, &word, sizeof word);
            next += sizeof word;
            text.remove_prefix(sizeof word);
        }
        for (const char c : text) {
            if (!Has(c, NeedsEscape)) {
                *next++ = c;
                continue;
            }
            const std::string_view escape = EscapeOf(c);
            std::memcpy(next, escape.data(), escape.size());
            next += escape.size();
        }
        used_ = static_cast<std::size_t>(next - buffer_.data());
    }
    std::size_t Position() const noexcept { return out_.size() + used_; }
    // What was written from `start` (a Position) on.
    std::string Since(std::size_t start) {
        Flush();
        return out_.substr(start);
    }

private:
    static constexpr std::size_t Size = 4096;
    std::string& out_;
    std::array<char, Size> buffer_;
    std::size_t used_ = 0;
};

void WriteStartTag(const Node& node, Writer& out) {
    // Nearly every start tag fits the buffer whole: room is made once for it.
    std::size_t size = node.Tag().size() + 2;
    for (const Node::Attribute& attribute : node.Attributes())
        size += attribute.Name.size() + Writer::MaxEscaped * attribute.Value.size() + 4;
    if (out.Room(size)) {
        out.Copy("<");
        out.CopyName(node.Tag());
        for (const Node::Attribute& attribute : node.Attributes()) {
            out.Copy(" ");
            if (attribute.Name.empty()) RefuseName(attribute.Name);
            out.CopyName(attribute.Name);
            if (attribute.Value.empty()) continue;
            out.Copy("=\"");
            out.CopyEscaped(attribute.Value);
            out.Copy("\"");
        }
        out.Copy(">");
        return;
    }
    out.Put('<');
    out.PutName(node.Tag());
    for (const Node::Attribute& attribute : node.Attributes()) {
        out.Put(' ');
        out.PutName(attribute.Name);
        if (attribute.Value.empty()) continue;
        out.Put('=');
        out.Put('"');
        out.PutEscaped(attribute.Value);
        out.Put('"');
    }
    out.Put('>');
}

void Write(const Node& node, Writer& out) {
    if (node.IsText()) {
        out.PutEscaped(node.Text());
        return;
    }
    WriteStartTag(node, out);
    if (IsVoid(node.Tag())) return;
    const auto* kept = detail::KeptChildren::Of(node);
    if (kept && kept->Html) {
        out.Put(*kept->Html);
    } else {
        const std::size_t start = out.Position();
        for (const Node& child : node.Children()) Write(child, out);
        // Held from the second time on: a node drawn anew before then is written only once.
        if (kept && std::exchange(kept->Written, true)) kept->Html = out.Since(start);
    }
    out.Put("</");
    out.Put(node.Tag());
    out.Put('>');
}

} // namespace

void AppendEscaped(std::string_view text, std::string& out) {
    const char* plain = text.data();
    const char* const end = plain + text.size();
    for (const char* c = plain; c != end; ++c) {
        if (!Has(*c, NeedsEscape)) continue;
        out.append(plain, c);
        out += EscapeOf(*c);
        plain = c + 1;
    }
    out.append(plain, end);
}

void WriteHtml(const Node& node, std::string& out) {
    Writer writer(out);
    Write(node, writer);
    writer.Flush();
}

std::string ToHtml(const Node& node) {
    std::string out;
    WriteHtml(node, out);
    return out;
}

} // namespace platform::web
