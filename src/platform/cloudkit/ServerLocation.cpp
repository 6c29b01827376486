#include "platform/cloudkit/ServerLocation.h"

#include <libpq-fe.h>

#include <memory>

#include "platform/core/Errors.h"

namespace platform::cloudkit {

bool ServerLocation::IsServerUri(std::string_view location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

void ServerLocation::Check(const std::string& uri) {
    if (!IsServerUri(uri)) {
        throw core::ArgumentException("The cloud server address must start with postgresql://");
    }
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(uri.c_str(), &error),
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
