/*
 * Builds HTML as a tree of Node objects and writes the tree out as text. A node holds its
 * attributes, or its text, as one run of markup that is already escaped, so setting an attribute
 * moves bytes within that run and writing is mostly copying. Changes to attributes go through
 * Locate, Insert and Erase, which keep lastAt_ in step with the markup. Keep freezes a node's
 * children into a shared block, whose HTML Write stores the second time it is written. Memory for
 * nodes is recycled per thread.
 */
#include "platform/web/render/Html.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <sanitizer/asan_interface.h>
#include <stdexcept>
#include <utility>

namespace platform::web {

// Gives this file's free functions, such as Write and CollectText, read access to two members of
// Node.
struct detail::NodeMarkup {
    static std::string_view Of(const Node& node) noexcept { return node.markup_.View(); }
    static const Node::Kept* Kept(const Node& node) noexcept { return node.kept_.get(); }
};

namespace {

// Free blocks by their count of nodes (one to four), a render's worth at
// most. A kept block is poisoned for the address sanitizer, so that it still
// sees a use after free.
struct NodeBlocks {
    // The limit holds for each list by itself; a block given back to a full list goes to the heap.
    static constexpr std::size_t MaxKept = 4096;
    static constexpr std::size_t Counts = 4;
    NodeBlocks() = default;
    NodeBlocks(const NodeBlocks&) = delete;
    NodeBlocks& operator=(const NodeBlocks&) = delete;
    ~NodeBlocks();
    // Index count - 1 holds blocks of exactly count * sizeof(Node) bytes: a block for two nodes is
    // in free[1]. They are plain memory, so nothing in them needs destroying.
    std::array<std::vector<void*>, Counts> free;
};

// Stays readable after the thread's blocks are gone: nodes that outlive them
// (statics destroyed later) go straight back to the heap.
thread_local bool nodeBlocksGone = false;
thread_local NodeBlocks nodeBlocks;

NodeBlocks::~NodeBlocks() {
    // Set first, so that from here on taking and giving blocks leaves the lists alone.
    nodeBlocksGone = true;
    for (std::size_t count = 1; count <= Counts; ++count) {
        for (void* block : free[count - 1]) {
            // The block was poisoned when it was put in the list; the heap must get it back
            // usable.
            ASAN_UNPOISON_MEMORY_REGION(block, count * sizeof(Node));
            ::operator delete(block);
        }
    }
}

} // namespace

void* detail::TakeNodeBlock(std::size_t count) {
    // A count of 0 wraps round to the largest value and fails this test, as a count above 4 does;
    // both use the heap directly.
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

// The block joins the list of the thread that frees it, even if another thread took it. That works
// because every block comes from the global operator new.
void detail::GiveNodeBlock(void* block, std::size_t count) noexcept {
    if (count - 1 < NodeBlocks::Counts && !nodeBlocksGone) {
        auto& blocks = nodeBlocks.free[count - 1];
        if (blocks.size() < NodeBlocks::MaxKept) {
            // Growing the list may fail; the block then goes back to the heap.
            try {
                // Listed first and poisoned afterwards: if push_back throws, the block reaches
                // operator delete unpoisoned.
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

using detail::Copy;
using detail::NeedsEscapeIn;

// Whether the character needs escaping: one look-up per character instead of
// a comparison per special character, since every text and attribute value
// of a page passes through here.
constexpr std::array<bool, 256> NeedsEscape = [] {
    std::array<bool, 256> escaped{};
    for (const char c : std::string_view("&<>\"'")) escaped[static_cast<unsigned char>(c)] = true;
    return escaped;
}();

// The cast matters where char is signed: a byte of a UTF-8 sequence would otherwise be a negative
// index.
bool IsEscaped(char c) { return NeedsEscape[static_cast<unsigned char>(c)]; }

bool IsVoid(std::string_view tag) {
    // The tag must not be empty, since its first character picks the case, and it must be in lower
    // case to match.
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

// Proves at compile time that the eight-byte test and the table agree, for all 256 byte values in
// each of the eight positions, with plain bytes around them. A character added to only one of the
// two stops the build.
static_assert([] {
    for (int byte = 0; byte < 256; ++byte) {
        for (int at = 0; at < 64; at += 8) {
            const std::uint64_t word = (0x6f6f6f6f6f6f6f6f & ~(std::uint64_t{0xff} << at)) | std::uint64_t(byte) << at;
            if (NeedsEscapeIn(word) != NeedsEscape[byte]) return false;
        }
    }
    return true;
}());

// Ask only for characters that IsEscaped accepts: everything without a case gets the apostrophe's
// escape.
std::string_view EscapeOf(char c) {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default: return "&#39;";
    }
}

// memcpy allows a read from an address that is not aligned for a 64-bit word.
std::uint64_t Load8(const char* bytes) noexcept {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The length of the text's start that needs no escaping, found eight bytes
// at a time (the last ones overlapping), since most texts and values hold
// no character to escape.
[[gnu::always_inline]] inline std::size_t PlainPrefix(std::string_view text) noexcept {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::size_t plain = 0;
    if (size <= 16) {
        if (detail::IsShortPlain(text)) return size;
    } else {
        while (size - plain >= sizeof(std::uint64_t) && !NeedsEscapeIn(Load8(bytes + plain))) plain += sizeof(std::uint64_t);
        // With 20 bytes, the words at 0 and 8 leave four bytes, so the last word is read from 12
        // to 19 and checks four of them again. The text is longer than 16 bytes here, so that read
        // cannot begin before it. If a word does hold a special character, the loop below finds
        // its exact place.
        if (plain == size || (size - plain < sizeof(std::uint64_t) && !NeedsEscapeIn(Load8(bytes + size - sizeof(std::uint64_t)))))
            return size;
    }
    while (plain < size && !IsEscaped(bytes[plain])) ++plain;
    return plain;
}

// The longest escape.
constexpr std::size_t MaxEscaped = 6;

// Writes the text escaped at `out`, which has room for it, and returns its end.
char* EscapeInto(std::string_view text, char* out) noexcept {
    for (const char c : text) {
        if (!IsEscaped(c)) {
            *out++ = c;
            continue;
        }
        // Four to six bytes: two fixed, overlapping copies.
        const std::string_view escape = EscapeOf(c);
        std::memcpy(out, escape.data(), 4);
        // With five bytes the copies cover 0 to 3 and 1 to 4; with six, 0 to 3 and 2 to 5; with
        // four, the same bytes twice.
        std::memcpy(out + escape.size() - 4, escape.data() + escape.size() - 4, 4);
        out += escape.size();
    }
    return out;
}

// A text with its size once escaped, measured once for the copy.
struct Escaping {
    // Members are initialised in the order they are declared, and Size starts from Plain, so that
    // order must stay. For "a & b", Plain is 2; the ampersand adds 5 and the two characters after
    // it 2, so Size is 9.
    explicit Escaping(std::string_view text) noexcept : Text(text), Plain(PlainPrefix(text)), Size(Plain) {
        for (const char c : text.substr(Plain)) Size += IsEscaped(c) ? EscapeOf(c).size() : 1;
    }
    // Writes the text escaped at `out`, which has room for Size bytes.
    char* CopyTo(char* out) const noexcept { return EscapeInto(Text.substr(Plain), Copy(Text.substr(0, Plain), out)); }
    // Only a view: the text must outlive this object.
    std::string_view Text;
    std::size_t Plain;
    std::size_t Size;
};

} // namespace

std::string Unescaped(std::string_view escaped) {
    std::string text;
    // An escape is longer than its character, so the result always fits the room reserved.
    text.reserve(escaped.size());
    while (!escaped.empty()) {
        const auto amp = escaped.find('&');
        text.append(escaped.substr(0, amp));
        if (amp == std::string_view::npos) break;
        escaped.remove_prefix(amp);
        constexpr std::array Specials{'&', '<', '>', '"', '\''};
        const auto special = std::ranges::find_if(Specials, [&](char c) { return escaped.starts_with(EscapeOf(c)); });
        // Another entity than the writer's stays as it is.
        const bool known = special != Specials.end();
        text += known ? *special : '&';
        // What was turned back is not looked at again, so a text that was escaped twice loses just
        // one layer.
        escaped.remove_prefix(known ? EscapeOf(*special).size() : 1);
    }
    return text;
}

namespace {

using detail::AttributeSpan;

// Looks for the attribute from the markup's start.
std::optional<AttributeSpan> Scan(std::string_view markup, std::string_view name) {
    // Relies on the form the writers below give the markup: an attribute is one space, a name and,
    // unless its value is empty, an equals sign and the value in double quotes.
    const char* const begin = markup.data();
    const char* const end = begin + markup.size();
    const char* at = begin;
    while (at != end) {
        const char* const nameBegin = at + 1;
        const char* nameEnd = nameBegin;
        while (nameEnd != end && *nameEnd != '=' && *nameEnd != ' ') ++nameEnd;
        const char* valueBegin = nameEnd;
        const char* valueEnd = nameEnd;
        at = nameEnd;
        if (nameEnd != end && *nameEnd == '=') {
            // An escaped value holds no quote.
            valueBegin = nameEnd + 2;
            valueEnd = valueBegin;
            while (*valueEnd != '"') ++valueEnd;
            at = valueEnd + 1;
        }
        if (std::string_view(nameBegin, static_cast<std::size_t>(nameEnd - nameBegin)) == name) {
            const auto offset = [begin](const char* p) { return static_cast<std::size_t>(p - begin); };
            // For class with the value k-box followed by the flag checked, the spans are 0, 8, 13,
            // 14 and 14, 22, 22, 22. Begin is the leading space, End is past the closing quote,
            // and a flag's value is empty at the end of its name.
            return AttributeSpan{offset(nameBegin - 1), offset(valueBegin), offset(valueEnd), offset(at)};
        }
    }
    return std::nullopt;
}

// Joins the texts in document order with nothing between them.
void CollectText(const Node& node, std::string& text) {
    if (node.IsText()) text += Unescaped(detail::NodeMarkup::Of(node));
    for (const Node& child : node.Children()) CollectText(child, text);
}

// The node itself can be among the results, and a parent comes before its children.
void CollectAll(const Node& node, std::string_view tag, std::vector<const Node*>& found) {
    if (!node.IsText() && node.Tag() == tag) found.push_back(&node);
    for (const Node& child : node.Children()) CollectAll(child, tag, found);
}

} // namespace

detail::MarkupBuffer::MarkupBuffer(const MarkupBuffer& other) { std::memcpy(Open(0, other.size_), other.Data(), other.size_); }

detail::MarkupBuffer::MarkupBuffer(MarkupBuffer&& other) noexcept { Take(other); }

detail::MarkupBuffer& detail::MarkupBuffer::operator=(const MarkupBuffer& other) {
    if (this != &other) {
        // Emptied first, so that the old bytes are not carried along if the buffer has to grow.
        size_ = 0;
        std::memcpy(Open(0, other.size_), other.Data(), other.size_);
    }
    return *this;
}

detail::MarkupBuffer& detail::MarkupBuffer::operator=(MarkupBuffer&& other) noexcept {
    if (this != &other) Take(other);
    return *this;
}

// A heap buffer changes hands without a copy, but inline bytes live inside the other object and
// must be copied. The other is left empty with its inline room, ready for use.
void detail::MarkupBuffer::Take(MarkupBuffer& other) noexcept {
    heap_ = std::move(other.heap_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, InlineSize);
    if (!heap_) Copy(std::string_view(other.inline_, size_), inline_);
}

// Opens a gap of count bytes that the caller must fill. Room at least doubles: from 100, a need of
// 101 gives 200 and a need of 500 gives 500. The new memory is obtained before any member changes,
// so a failed allocation leaves the buffer as it was. Sizes are held in 32 bits, hence the limit.
char* detail::MarkupBuffer::OpenInside(std::size_t at, std::size_t count) {
    const std::size_t size = size_ + count;
    if (size > capacity_) {
        if (size > UINT32_MAX) throw std::length_error("markup too long");
        const std::size_t capacity = std::max<std::size_t>(size, std::min<std::size_t>(2 * std::size_t{capacity_}, UINT32_MAX));
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        std::memcpy(grown.get(), Data(), size_);
        heap_ = std::move(grown);
        capacity_ = static_cast<std::uint32_t>(capacity);
    }
    // Asked for again, because growing has moved the bytes.
    char* data = Data();
    std::memmove(data + at + count, data + at, size_ - at);
    size_ = static_cast<std::uint32_t>(size);
    return data + at;
}

void detail::MarkupBuffer::Erase(std::size_t at, std::size_t count) noexcept {
    char* data = Data();
    std::memmove(data + at, data + at + count, size_ - at - count);
    size_ -= static_cast<std::uint32_t>(count);
}

// lastAt_ is where the markup's last attribute begins. An insertion exactly there pushes that
// attribute along, hence <= and not <. Forgetting the place costs Locate a scan; keeping an old
// one would give it a wrong answer.
char* Node::Insert(std::size_t at, std::size_t count) {
    // Inside the last attribute it stays where it is; before it, it moves.
    if (lastAt_ != NoAttribute && at <= lastAt_) lastAt_ = NoAttribute;
    return markup_.Open(at, count);
}

void Node::Erase(std::size_t at, std::size_t count) noexcept {
    if (lastAt_ != NoAttribute && at <= lastAt_) lastAt_ = NoAttribute;
    markup_.Erase(at, count);
}

std::optional<AttributeSpan> Node::Locate(HtmlName name) const {
    // A clear bit proves that the attribute is absent. A set bit does not prove that it is there,
    // since Erase leaves the bits alone, so the markup decides.
    if (!(names_ & name.Bit())) return std::nullopt;
    const std::string_view markup = markup_.View();
    const std::string_view wanted = name.View();
    // A shortcut for the attribute written last, as when several styles are added in a row. A
    // match may be just the start of a longer name, data in data-rev for example, so the character
    // after it must be an equals sign or the end.
    if (lastAt_ != NoAttribute && markup.size() - lastAt_ > wanted.size() && markup.substr(lastAt_ + 1, wanted.size()) == wanted) {
        const std::size_t nameEnd = lastAt_ + 1 + wanted.size();
        if (nameEnd == markup.size()) return AttributeSpan{lastAt_, nameEnd, nameEnd, nameEnd};
        if (markup[nameEnd] == '=') return AttributeSpan{lastAt_, nameEnd + 2, markup.size() - 1, markup.size()};
    }
    return Scan(markup, wanted);
}

// The position must lie between two attributes or at the end. An empty value is written as the
// bare name, which AddClass and AddStyle rely on.
void Node::PutAttribute(std::size_t at, HtmlName name, std::string_view value) {
    names_ |= name.Bit();
    // Must be worked out before Insert changes the size.
    const bool last = at == markup_.Size();
    if (value.empty()) {
        char* out = Insert(at, 1 + name.View().size());
        *out++ = ' ';
        Copy(name.View(), out);
    } else {
        const Escaping escaping(value);
        // The 4 are the space, the equals sign and the two quotes: class with k-box takes 5 + 5 +
        // 4 = 14 bytes.
        char* out = Insert(at, name.View().size() + escaping.Size + 4);
        *out++ = ' ';
        out = Copy(name.View(), out);
        out = Copy("=\"", out);
        *escaping.CopyTo(out) = '"';
    }
    if (last) lastAt_ = static_cast<std::uint32_t>(at);
}

Node& Node::SetAttribute(HtmlName name, std::string_view value) {
    if (const auto span = Locate(name)) {
        // Set again in its place.
        Erase(span->Begin, span->End - span->Begin);
        PutAttribute(span->Begin, name, value);
        return *this;
    }
    PutAttribute(markup_.Size(), name, value);
    return *this;
}

// A number set again, negative or of a million and more.
Node& Node::NumberAttr(HtmlName name, std::string_view prefix, std::int64_t number) {
    return SetAttribute(name, std::string(prefix) + std::to_string(number));
}

Node& Node::Flag(HtmlName name, bool on) {
    // HTML takes a flag as on whenever it is present, whatever its value, so turning it off has to
    // remove it.
    if (on) return Attr(name, std::string_view());
    if (const auto span = Locate(name)) Erase(span->Begin, span->End - span->Begin);
    return *this;
}

// An absent attribute gives no value and a flag gives an empty string; other values come back
// unescaped.
std::optional<std::string> Node::Find(std::string_view name) const {
    if (!(names_ & HtmlName::BitOf(name))) return std::nullopt;
    const auto span = Scan(markup_.View(), name);
    if (!span) return std::nullopt;
    return Unescaped(markup_.View().substr(span->ValueBegin, span->ValueEnd - span->ValueBegin));
}

bool Node::Has(HtmlName name) const { return Locate(name).has_value(); }

Node& Node::AddClass(std::string_view name) {
    constexpr HtmlName Attribute = "class";
    const auto span = Locate(Attribute);
    if (!span) {
        PutAttribute(markup_.Size(), Attribute, name);
        return *this;
    }
    const Escaping escaping(name);
    // Equal ends mean a bare name without quotes, so the equals sign and both quotes are added: 3
    // bytes besides the class.
    if (span->ValueBegin == span->ValueEnd) {
        // An empty class list gets its first class.
        char* out = Copy("=\"", Insert(span->End, escaping.Size + 3));
        *escaping.CopyTo(out) = '"';
        return *this;
    }
    char* out = Insert(span->ValueEnd, 1 + escaping.Size);
    *out++ = ' ';
    escaping.CopyTo(out);
    return *this;
}

bool Node::HasClass(std::string_view name) const {
    const auto classes = Find("class");
    if (!classes) return false;
    std::string_view rest = *classes;
    while (!rest.empty()) {
        // Compares whole names, so k-picker is not found in a list that holds only k-picker-value.
        const auto space = rest.find(' ');
        if (rest.substr(0, space) == name) return true;
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    return false;
}

Node& Node::CustomStyle(std::string_view property, std::string_view value) {
    // The property is later copied without escaping, so a name that is not plain drops the
    // declaration.
    return IsPlainHtmlName(property) ? AddStyle(property, value) : *this;
}

Node& Node::AddStyle(std::string_view property, std::string_view value) {
    // A safe value may still hold '&', the one character it escapes.
    std::size_t ampersands = 0;
    for (const char c : value) {
        if (!detail::StyleStops[static_cast<unsigned char>(c)]) continue;
        // One such character drops the whole declaration. Nothing has been written yet, so the
        // node stays as it was.
        if (c != '&') return *this;
        ++ampersands;
    }
    // The 2 are the colon and the semicolon, and an ampersand grows from one byte to five. color
    // with red takes 5 + 3 + 2 = 10 bytes, or 19 with the new attribute around it.
    const std::size_t declaration = property.size() + value.size() + 4 * ampersands + 2;
    constexpr HtmlName Attribute = "style";
    const auto span = Locate(Attribute);
    char* out = nullptr;
    if (!span) {
        // This path does not go through PutAttribute, so it has to update names_ and lastAt_
        // itself.
        names_ |= Attribute.Bit();
        const std::size_t at = markup_.Size();
        out = Copy(" style=\"", Insert(at, declaration + 9));
        out[declaration] = '"';
        lastAt_ = static_cast<std::uint32_t>(at);
    } else if (span->ValueBegin == span->ValueEnd) {
        // A style flag becomes the style.
        out = Copy("=\"", Insert(span->End, declaration + 3));
        out[declaration] = '"';
    } else {
        // Goes in before the closing quote. The earlier declarations end in a semicolon, so no
        // separator is needed. A property set twice stands there twice, and CSS lets the later one
        // win.
        out = Insert(span->ValueEnd, declaration);
    }
    out = Copy(property, out);
    *out++ = ':';
    out = ampersands == 0 ? Copy(value, out) : Escaping(value).CopyTo(out);
    *out = ';';
    return *this;
}

Node& Node::Href(std::string_view url) {
    constexpr std::array Allowed{std::string_view("http://"), std::string_view("https://"),
                                 std::string_view("mailto:"), std::string_view("tel:")};
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string_view scheme : Allowed)
        if (std::string_view(lower).starts_with(scheme)) return Attr("href", url);
    return *this;
}

Node::NodeList& Node::Children() {
    // Kept children may be shared with copies of this node, so they are copied before they can be
    // changed, and the stored HTML stays behind with the old block. Code that only reads should
    // use the const overload, which avoids this.
    if (kept_) children_ = std::exchange(kept_, nullptr)->Children;
    return children_;
}

void Node::Keep() {
    // After this, copies of the node share one block of children instead of copying the subtree. A
    // node already kept, or without children, is left alone.
    if (kept_ || children_.empty()) return;
    kept_ = std::make_shared<const Kept>(Kept{std::move(children_), std::nullopt, false});
    children_.clear();
}

Node& Node::Add(Node&& child) { return Children().emplace_back(std::move(child)); }

// Returns the new text node and not this one, unlike AddElement, which returns the element around
// its text.
Node& Node::AddText(std::string_view text) {
    Node& child = Children().emplace_back();
    // A short text is escaped in one pass, into room for the most it can take.
    if (text.size() <= detail::MarkupBuffer::InlineSize / MaxEscaped) {
        // Room for the worst case, six bytes a character, still fits the inline buffer at this
        // length; Truncate then gives back what was not used.
        char* begin = child.markup_.Open(0, MaxEscaped * text.size());
        child.markup_.Truncate(static_cast<std::size_t>(EscapeInto(text, begin) - begin));
        return child;
    }
    const Escaping escaping(text);
    escaping.CopyTo(child.markup_.Open(0, escaping.Size));
    return child;
}

Node& Node::AddElement(HtmlName tag, std::string_view text) {
    Node& child = Add(Node(tag));
    child.AddText(text);
    return child;
}

std::string Node::InnerText() const {
    std::string text;
    CollectText(*this, text);
    return text;
}

// Looks at this node first and then depth first, so the first match in document order wins.
const Node* Node::FindBy(std::string_view attribute, std::string_view value) const {
    if (const auto own = Find(attribute); own && *own == value) return this;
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

// Gathers the markup in a buffer and hands it to the string in large
// pieces: a page is thousands of short pieces, and appending each to the
// string costs more than copying its bytes.
class Writer {
public:
    // There is no flush on destruction: whoever makes a Writer must call Flush at the end.
    explicit Writer(std::string& out) : out_(out) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Put(std::string_view text) {
        if (text.size() > Size - used_) {
            Flush();
            // Too large even for an empty buffer, so it goes straight to the string; the flush
            // above keeps the order right.
            if (text.size() > Size) {
                out_.append(text);
                return;
            }
        }
        std::memcpy(buffer_.data() + used_, text.data(), text.size());
        used_ += text.size();
    }
    // Room for `size` more bytes, to be written and then committed; null
    // when they cannot fit the buffer.
    char* Room(std::size_t size) {
        if (size > Size - used_) {
            Flush();
            if (size > Size) return nullptr;
        }
        return buffer_.data() + used_;
    }
    void Commit(const char* end) noexcept { used_ = static_cast<std::size_t>(end - buffer_.data()); }
    void Flush() {
        out_.append(buffer_.data(), used_);
        used_ = 0;
    }
    // Flushing moves bytes from one term to the other, so a position taken earlier stays valid.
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

void Write(const Node& node, Writer& out) {
    const std::string_view markup = detail::NodeMarkup::Of(node);
    if (node.IsText()) {
        out.Put(markup);
        return;
    }
    const std::string_view tag = node.Tag();
    // Nearly every tag fits the buffer whole: one check of room for it.
    if (char* at = out.Room(tag.size() + markup.size() + 2)) {
        *at++ = '<';
        at = Copy(tag, at);
        std::memcpy(at, markup.data(), markup.size());
        at += markup.size();
        *at++ = '>';
        out.Commit(at);
    } else {
        out.Put("<");
        out.Put(tag);
        out.Put(markup);
        out.Put(">");
    }
    // A void element has no end tag, and any children it was given are not written.
    if (IsVoid(tag)) return;
    const auto* kept = detail::NodeMarkup::Kept(node);
    if (kept && kept->Html) {
        out.Put(*kept->Html);
    } else {
        // The first writing of a kept node only sets Written, the second also stores the HTML, and
        // from the third on the stored text is copied without visiting the children.
        const std::size_t start = kept ? out.Position() : 0;
        for (const Node& child : node.Children()) Write(child, out);
        // Held from the second time on: a node drawn anew before then is written only once.
        if (kept && std::exchange(kept->Written, true)) kept->Html = out.Since(start);
    }
    char* at = out.Room(tag.size() + 3);
    *at++ = '<';
    *at++ = '/';
    at = Copy(tag, at);
    *at++ = '>';
    out.Commit(at);
}

} // namespace

bool ReplaceElement(std::string& html, std::string_view id, std::string_view element) {
    // The leading space keeps attributes whose names merely end in id from matching. Quotes and
    // angle brackets are escaped in texts and values, so what is found here and by the searches
    // below is real markup.
    const std::size_t attribute = html.find(" id=\"" + std::string(id) + "\"");
    if (attribute == std::string::npos) return false;
    const std::size_t start = html.rfind('<', attribute);
    int depth = 0;
    for (std::size_t at = start; at != std::string::npos && at + 1 < html.size(); at = html.find('<', at + 1)) {
        const std::size_t close = html.find('>', at);
        if (close == std::string::npos) return false;
        if (html[at + 1] == '/') {
            // For a div holding an img and a span, depth goes to 1 at the div, stays there at the
            // img, rises to 2 at the span, falls to 1 at its end tag and to 0 at the div's, which
            // ends the search.
            if (--depth > 0) continue;
        } else if (!IsVoid(std::string_view(html).substr(at + 1, html.find_first_of(" >", at + 1) - at - 1))) {
            ++depth;
            continue;
        } else if (depth > 0) {
            continue;
        }
        // Reached at the end tag that closes the element, or at once when the element itself is
        // void and has no end tag.
        html.replace(start, close + 1 - start, element);
        return true;
    }
    return false;
}

void AppendEscaped(std::string_view text, std::string& out) {
    const Escaping escaping(text);
    const std::size_t at = out.size();
    // May move the string's bytes, so the text must not be a part of out.
    out.resize(at + escaping.Size);
    escaping.CopyTo(out.data() + at);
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
