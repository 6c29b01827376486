/*
 * Builds a link from a fixed prefix and the number, escaping byte by byte whatever is not on a
 * short list of characters.
 */
#include "shared/viewmodels/ContactLink.h"

#include "shared/app/AppConstants.h"

#include <cstdio>

namespace kelo {

namespace {

bool MayStandInLink(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           std::string_view("+-.()*#;=,/").find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::string ContactLink(std::string_view number) {
    std::string link(AppConstants::ContactLinkPrefix);
    for (const unsigned char c : number) {
        if (MayStandInLink(c)) {
            link += static_cast<char>(c);
        } else {
            char escaped[4];
            // The unsigned byte gives exactly two hex digits, so with the percent sign and
            // terminator four chars suffice; a space becomes %20.
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            link += escaped;
        }
    }
    return link;
}

} // namespace kelo
