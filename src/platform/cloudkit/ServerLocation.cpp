#include "platform/cloudkit/ServerLocation.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/core/Errors.h"

namespace platform::cloudkit {

namespace {

// Where the scheme's "://" starts, or npos when the text has no scheme.
std::size_t SchemeLength(std::string_view location) {
    const auto end = location.find("://");
    if (end == std::string_view::npos || end == 0 || !std::isalpha(static_cast<unsigned char>(location[0])))
        return std::string_view::npos;
    for (const char c : location.substr(0, end))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::string_view::npos;
    return end;
}

} // namespace

bool ServerLocation::HasScheme(std::string_view location) { return SchemeLength(location) != std::string_view::npos; }

std::string ServerLocation::Canonical(std::string_view uri) {
    std::string canonical(uri);
    const auto length = SchemeLength(uri);
    if (length == std::string_view::npos) return canonical;
    std::transform(canonical.begin(), canonical.begin() + static_cast<std::ptrdiff_t>(length), canonical.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return canonical;
}

bool ServerLocation::IsServerUri(std::string_view location) {
    const auto canonical = Canonical(location);
    return canonical.starts_with("postgresql://") || canonical.starts_with("postgres://");
}

void ServerLocation::Check(const std::string& uri) {
    if (!IsServerUri(uri)) {
        throw core::ArgumentException("The cloud server address must start with postgresql://");
    }
    const auto canonical = Canonical(uri);
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(canonical.c_str(), &error),
                                                                          &PQconninfoFree);
    // libpq's message quotes the text, which may hold a password.
    PQfreemem(error);
    if (!options) throw core::ArgumentException("The cloud server address is not a valid PostgreSQL URI");
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (std::string_view(option->keyword) == "password" && option->val && *option->val) {
            throw core::ArgumentException(
                "The cloud server address carries a password: leave it out and put it in ~/.pgpass "
                "(or the file PGPASSFILE names), or in PGPASSWORD");
        }
    }
}

} // namespace platform::cloudkit
