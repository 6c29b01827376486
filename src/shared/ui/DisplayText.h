#pragma once

#include <string>
#include <string_view>

namespace kelo {

// The display form of a caption or label text: upper case in the current
// culture. Converters, headers and views that show a localised caption in
// this form all go through here, so that they agree.
std::string ToDisplayText(std::string_view text);

// The lower-case form that placeholders and captions show a localised text
// in, decided by the language of the texts: where lower case would break
// the language's nouns (German) the text stays as it is.
std::string ToLowerDisplayText(std::string_view text);

} // namespace kelo
