#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::web {

// The value of a hole of a page template, or nothing when the page may not
// have such a hole.
using TemplateValues = std::function<std::optional<std::string>(std::string_view hole)>;

// The page with each hole, {{name}}, replaced by its value escaped for HTML
// text and quoted attribute values; the rest is copied as it stands. Throws
// core::ArgumentException for a hole without a value or one left open.
std::string FillTemplate(std::string_view page, const TemplateValues& values);

} // namespace platform::web
