/*
 * Checks how a page text with {{name}} holes is filled from a lookup function. Values come out
 * HTML-escaped and the text around the holes is unchanged, single braces included. A hole with no
 * value or no closing braces raises ArgumentException.
 */
#include "platform/web/render/HtmlTemplate.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using platform::web::FillTemplate;

// The map moves into the returned function, so the values outlive this call. A missing name gives
// nullopt, which is not the same as a name held with an empty text.
platform::web::TemplateValues ValuesOf(std::map<std::string, std::string, std::less<>> values) {
    return [values = std::move(values)](std::string_view hole) -> std::optional<std::string> {
        const auto found = values.find(hole);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    };
}

TEST(HtmlTemplate, HolesTakeTheirValuesEscapedAndTheRestStandsAsWritten) {
    const auto values = ValuesOf({{"lang", "de"}, {"title", "\"><script>alert(1)</script>"}, {"empty", ""}});
    const struct {
        std::string page;
        std::string filled;
    } cases[] = {
        {"<html lang=\"{{lang}}\">", "<html lang=\"de\">"},
        {"<p title=\"{{title}}\">{{title}}</p>",
         "<p title=\"&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;</p>"},
        {"{{lang}}{{lang}}|{{empty}}|", "dede||"},
        {"no holes { here } {x}", "no holes { here } {x}"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FillTemplate(c.page, values), c.filled) << c.page;
}

TEST(HtmlTemplate, AHoleWithoutAValueOrLeftOpenIsRefused) {
    const auto values = ValuesOf({{"lang", "de"}});
    // In the last page a good hole comes before the open one, and the call must still throw.
    for (const std::string page : {"<p>{{missing}}</p>", "<p>{{lang</p>", "{{lang}} {{"})
        EXPECT_THROW(FillTemplate(page, values), platform::core::ArgumentException) << page;
}

} // namespace
