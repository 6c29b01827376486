#pragma once

#include "platform/async/Task.h"
#include "platform/core/Guid.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

// The cloud deletes that failed on this device (the cloud away, the account
// unavailable). The cloud keeps no record of deletions, so the next import
// would bring such a record back. They are remembered in a small file beside
// the database, retried before each import, and the records they name are
// left out of the imports until the cloud has let them go.
class PendingCloudDeletes {
public:
    // One failed delete: the kind whose synchroniser makes it (a table name)
    // and the keys that synchroniser's delete takes, in its order.
    struct Entry {
        std::string Kind;
        std::vector<platform::core::Guid> Keys;

        bool operator==(const Entry&) const = default;
    };

    // Remembers the delete; written through at once.
    static void Add(const Entry& entry);
    // The remembered deletes, oldest first.
    static std::vector<Entry> Load();
    // Retries every remembered delete that names a record of the kind and
    // forgets each one the cloud made. A delete that fails again is logged
    // and stays remembered.
    static platform::async::Task<> RetryAsync(std::string kind);
    // The keys of the kind's records that remembered deletes name.
    static std::set<platform::core::Guid> HeldKeys(std::string_view kind);
};

} // namespace kelo
