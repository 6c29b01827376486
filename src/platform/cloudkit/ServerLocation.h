#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::cloudkit {

// The cloud databases on a PostgreSQL server, which installations on several
// machines share, and the folder where this machine keeps its copies of the
// assets (the server holds the originals).
struct ServerLocation {
    // A libpq connection URI (postgresql://user@host:port/dbname?...). It
    // never carries the password: libpq reads that from PGPASSWORD or the
    // password file (PGPASSFILE, ~/.pgpass).
    std::string Uri;
    // This installation's own: copies the server no longer holds are
    // removed from it when a database connects.
    std::filesystem::path AssetCache;

    // Whether a --cloud value names a server rather than a folder: its
    // scheme, in any case, is PostgreSQL's.
    static bool IsServerUri(std::string_view location);
    // Whether the text starts with a scheme ("name://"), of any kind: such a
    // text is an address, never a folder name.
    static bool HasScheme(std::string_view location);
    // The URI with its scheme in lower case, as libpq reads it.
    static std::string Canonical(std::string_view uri);

    // core::ArgumentException, with a message for the owner that does not
    // repeat the URI, when the text is no connection URI or carries a
    // password (which would then sit in the shell history and the process
    // list).
    static void Check(const std::string& uri);
};

} // namespace platform::cloudkit
