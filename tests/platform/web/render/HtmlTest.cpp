/*
 * Checks the writing of HTML from a tree of nodes, and the helpers that read or patch finished
 * markup. The tests build nodes by chained calls, write them with ToHtml and compare the whole
 * text, so attribute order and escaping must match to the byte. Find and InnerText read the same
 * nodes back unescaped. Style properties, style values and link addresses that are not accepted
 * are left out of the node without an exception. The last test works on plain strings, without
 * nodes.
 */
#include "platform/web/render/Html.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

namespace {

using platform::web::Node;
using platform::web::ToHtml;

TEST(HtmlTest, TextsAndAttributeValuesAreEscapedByConstruction) {
    struct Case {
        std::string input;
        std::string escaped;
    };
    const Case cases[] = {
        {"plain text", "plain text"},
        {"Tom & Jerry's \"shop\"", "Tom &amp; Jerry&#39;s &quot;shop&quot;"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\"><img src=x onerror=alert(1)>", "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"},
        {"&lt; already escaped", "&amp;lt; already escaped"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
        // Plain runs are copied eight bytes at a time: specials at a word's
        // last byte, after whole plain words and in the bytes after them.
        {"1234567\"", "1234567&quot;"},
        {"eight ok>then more'", "eight ok&gt;then more&#39;"},
        {"sixteen bytes ok&", "sixteen bytes ok&amp;"},
        // Short values are checked as two overlapping blocks.
        {"<", "&lt;"},
        {"a&b", "a&amp;b"},
        {"ab'de", "ab&#39;de"},
        {"abcdefgh>", "abcdefgh&gt;"},
    };
    for (const Case& c : cases) {
        Node span("span");
        // One input goes in both as attribute value and as text, so a single expected text covers
        // both places; quotes are escaped in the text too.
        span.Attr("title", c.input).AddText(c.input);
        EXPECT_EQ(ToHtml(span), "<span title=\"" + c.escaped + "\">" + c.escaped + "</span>") << c.input;
        // What was escaped reads back as it was, and only that is read.
        EXPECT_EQ(platform::web::Unescaped(c.escaped), c.input) << c.escaped;
    }
    // The first is an entity that the escaping does not write, and the other two lack their
    // semicolon, so all three stay as they are.
    EXPECT_EQ(platform::web::Unescaped("&nbsp;&amp&#39"), "&nbsp;&amp&#39");
}

TEST(HtmlTest, VoidElementsFlagsAndAttributeOrder) {
    Node form("form");
    // Calls chained after Add and AddElement act on the new child, not on the form. The second
    // type therefore replaces "text" on the input, ahead of value.
    form.Add(Node("input")).Attr("type", "text").Attr("value", "a").Flag("disabled", true).Attr("type", "email");
    form.Add(Node("br"));
    form.AddElement("p", "x").Class("one").Class("two");
    // A replaced attribute keeps its place; a flag has no value.
    EXPECT_EQ(ToHtml(form), "<form><input type=\"email\" value=\"a\" disabled><br><p class=\"one two\">x</p></form>");
    // This is a reference to the form's own child, so taking the flag away changes the form and
    // not a copy.
    Node& input = form.Children().front();
    input.Flag("disabled", false);
    EXPECT_FALSE(input.Find("disabled"));
}

TEST(HtmlTest, AttributesKeepTheirOrderHoweverManyTheNodeHas) {
    const platform::web::HtmlName names[] = {"a", "b", "c", "d", "e", "f"};
    // Each count starts with a new node. With three attributes, for example, a, b and c are
    // written as 0, 1 and 2, and after the edits below the node reads a="x" c="2" class="k".
    for (std::size_t count = 1; count <= std::size(names); ++count) {
        Node node("p");
        std::string expected;
        for (std::size_t i = 0; i < count; ++i) {
            node.Attr(names[i], std::to_string(i));
            // The second attribute is b, which Flag("b", false) removes below. At a count of one
            // it was never there, and removing it must do nothing.
            if (i == 1) continue;
            expected.append(" ").append(names[i].View()).append("=\"");
            expected.append(i == 0 ? "x" : std::to_string(i)).append("\"");
        }
        node.Attr("a", "x").Flag("b", false).Class("k");
        EXPECT_EQ(ToHtml(node), "<p" + expected + " class=\"k\"></p>") << count;
        EXPECT_FALSE(node.Find("b")) << count;
    }
}

// Attributes are kept as written markup: edits in the middle of it, past
// the node's own room, and values that look like markup stay apart.
TEST(HtmlTest, EditedAttributesKeepTheirPlaceAndValues) {
    const std::string longValue(100, 'v');
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the long value is
        // handed in as an argument.
        void (*edit)(Node& node, const std::string& longValue);
        const char* html;
    };
    const Case cases[] = {
        {"style, then others, then style again",
         [](Node& n, const std::string&) { n.Style("color", "red").Attr("id", "e1").Style("width", "1px"); },
         "<p style=\"color:red;width:1px;\" id=\"e1\"></p>"},
        {"class after other attributes",
         [](Node& n, const std::string&) { n.Class("a").Attr("title", "t").Flag("hidden", true).Class("b"); },
         "<p class=\"a b\" title=\"t\" hidden></p>"},
        {"a value that looks like an attribute",
         [](Node& n, const std::string&) { n.Attr("title", "x style=\"y\"").Style("color", "red").Class("c"); },
         "<p title=\"x style=&quot;y&quot;\" style=\"color:red;\" class=\"c\"></p>"},
        {"a middle attribute replaced by a long value, one removed",
         [](Node& n, const std::string& v) { n.Attr("a", "1").Attr("b", "2").Flag("c", true).Attr("b", v).Flag("c", false); },
         nullptr},
        {"numbers, one set again over a text",
         [](Node& n, const std::string&) { n.Attr("id", "e", 0).Attr("data-n", "n", INT64_MAX).Attr("id", "e", -5); },
         "<p id=\"e-5\" data-n=\"n9223372036854775807\"></p>"},
        {"numbers at each count of digits",
         [](Node& n, const std::string&) {
             // The values lie on both sides of a change in length, such as 9 and 10 or 999999 and
             // 1000000, where a wrong digit count would cut or pad the number. The form with three
             // arguments writes a text before the number, so "e" and 99999 give e99999.
             n.Attr("a", 9).Attr("b", 10).Attr("c", 99).Attr("d", 1000).Attr("e", "e", 99999).Attr("f", 100000).Attr("g", 999999).Attr("h", 1000000);
         },
         "<p a=\"9\" b=\"10\" c=\"99\" d=\"1000\" e=\"e99999\" f=\"100000\" g=\"999999\" h=\"1000000\"></p>"},
        {"a flag given a value, a class and a style",
         [](Node& n, const std::string&) { n.Flag("class", true).Flag("style", true).Class("k").Style("top", "0"); },
         "<p class=\"k\" style=\"top:0;\"></p>"},
    };
    for (const Case& c : cases) {
        Node node("p");
        c.edit(node, longValue);
        // A case with no html is the one with the long value, whose expected text can only be put
        // together at run time. Its flag c is gone and b has grown from one character to 100 in
        // its place.
        const std::string expected = c.html ? c.html : "<p a=\"1\" b=\"" + longValue + "\"></p>";
        EXPECT_EQ(ToHtml(node), expected) << c.name;
    }
    Node node("p");
    node.Attr("title", "Tom & \"Jerry\"").AddText("a < b");
    // Attributes are held escaped, yet Find gives back the text that was set.
    EXPECT_EQ(*node.Find("title"), "Tom & \"Jerry\"");
    EXPECT_EQ(node.InnerText(), "a < b");
}

// Pages are far longer than any buffer the writer fills on its way.
TEST(HtmlTest, LongTextsAndDocumentsAreWrittenWhole) {
    for (const std::size_t length : {std::size_t{1}, std::size_t{700}, std::size_t{4096}, std::size_t{20000}}) {
        std::string text;
        std::string escaped;
        for (std::size_t i = 0; i < length; ++i) {
            // Every seventh character, starting with the first, needs escaping. Length 1 is thus a
            // lone "<", and 20000 characters hold 2858 of them and grow to 28574 bytes.
            text += i % 7 == 0 ? '<' : 'x';
            escaped += i % 7 == 0 ? "&lt;" : "x";
        }
        Node list("ul");
        std::string expected = "<ul>";
        for (int row = 0; row < 3; ++row) {
            list.AddElement("li", text).Attr("title", text);
            expected += "<li title=\"" + escaped + "\">" + escaped + "</li>";
        }
        EXPECT_EQ(ToHtml(list), expected + "</ul>") << length;
    }
}

// Tag and attribute names are checked when compiled (a name that is not
// plain does not build); style properties, which may be made at run time,
// are dropped.
TEST(HtmlTest, NamesThatAreNotPlainAreRefused) {
    using platform::web::IsPlainHtmlName;
    static_assert(IsPlainHtmlName("data-key") && IsPlainHtmlName("h1"));
    static_assert(!IsPlainHtmlName("scr ipt") && !IsPlainHtmlName("onclick=\"x\"") && !IsPlainHtmlName(""));
    Node node("div");
    // The first name holds a colon and a semicolon and would end one declaration and start
    // another, so it is dropped along with its value. A name with leading dashes is plain.
    node.CustomStyle("color:red;x", "1").CustomStyle("--theme-1", "#000000");
    EXPECT_EQ(ToHtml(node), "<div style=\"--theme-1:#000000;\"></div>");
}

TEST(HtmlTest, StyleValuesThatCouldBreakOutAreDropped) {
    Node node("div");
    node.Style("color", "#ff0000")
        .Style("background", "red;position:fixed")
        .Style("width", "1px\" onmouseover=\"x")
        .Style("height", "calc(100% - 40px)")
        .Style("top", "1;x")
        .Style("left", "1px\"")
        .Style("font-family", "A&B")
        .CustomStyle("bad name", "1px");
    // A semicolon or a double quote in a value drops that property alone, and the ones around it
    // stay. An ampersand is harmless in a style and is kept; Find shows it bare, while the markup
    // below has it escaped.
    EXPECT_EQ(*node.Find("style"), "color:#ff0000;height:calc(100% - 40px);font-family:A&B;");
    EXPECT_EQ(ToHtml(node), "<div style=\"color:#ff0000;height:calc(100% - 40px);font-family:A&amp;B;\"></div>");
}

TEST(HtmlTest, LinksAcceptOnlyWebMailAndPhoneSchemes) {
    struct Case {
        const char* url;
        bool kept;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c", true}, {"HTTP://example.org", true}, {"mailto:a@example.org", true},
        {"tel:+41000000", true},             {"javascript:alert(1)", false}, {"JavaScript:alert(1)", false},
        {"data:text/html,x", false},         {"/relative", false},
    };
    // The scheme is compared without regard to case, so HTTP passes and JavaScript does not. A
    // relative address has no scheme and is refused as well.
    for (const Case& c : cases) {
        Node link("a");
        link.Href(c.url);
        // A refused address leaves no href at all, not an empty one.
        EXPECT_EQ(link.Find("href").has_value(), c.kept) << c.url;
    }
}

// The first paint's copy of the screen takes element patches as the browser does.
TEST(HtmlTest, AnElementIsReplacedWithWhatItHolds) {
    struct Case {
        const char* name;
        std::string html;
        std::string id;
        std::string replaced;
    };
    // Markup after the element shows that the replacement stops at the element's own end.
    const std::string tail = "<p id=\"e9\">after</p>";
    const Case cases[] = {
        {"nested elements of its own tag", "<div id=\"e1\"><div id=\"e2\"><div>a</div></div><div>b</div></div>" + tail, "e2",
         "<div id=\"e1\">NEW<div>b</div></div>" + tail},
        {"void elements inside", "<li id=\"e3\"><img src=\"/a\"><input type=\"text\"><br></li>" + tail, "e3", "NEW" + tail},
        {"a void element itself", "<div><input id=\"e4\" value=\"x\"><span>y</span></div>", "e4", "<div>NEW<span>y</span></div>"},
        {"texts that look like tags, escaped", "<span id=\"e5\">&lt;/span&gt;</span>" + tail, "e5", "NEW" + tail},
    };
    for (const Case& c : cases) {
        // ReplaceElement changes the string in place, so each case works on a copy.
        std::string html = c.html;
        EXPECT_TRUE(platform::web::ReplaceElement(html, c.id, "NEW")) << c.name;
        EXPECT_EQ(html, c.replaced) << c.name;
    }
    std::string html = "<div id=\"e10\"></div>";
    // The id e1 is the start of e10 and must not match it. The call returns false and leaves the
    // markup untouched.
    EXPECT_FALSE(platform::web::ReplaceElement(html, "e1", "NEW")) << "an id is matched whole";
    EXPECT_EQ(html, "<div id=\"e10\"></div>");
}

} // namespace
