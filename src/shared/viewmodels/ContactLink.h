#pragma once

#include <string>
#include <string_view>

namespace kelo {

// The link that calls the number: the scheme is fixed, and every character
// that a link may not hold as it is goes in its %XX form, so no text of the
// owner's can make another kind of link.
std::string ContactLink(std::string_view number);

} // namespace kelo
