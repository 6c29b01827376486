#pragma once

#include "platform/async/Task.h"
#include "shared/data/access/RecordCountItem.h"

#include <string>
#include <vector>

namespace kelo {

// The check before a record that others may refer to is deleted: while any
// kind in uses still counts a record, the owner is told which (with their
// numbers when showCounts) and the answer is false; otherwise the owner is
// asked the question and the answer is theirs.
platform::async::Task<bool> ConfirmDeleteUnlessUsedAsync(std::vector<RecordCountItem> uses, std::string question,
                                                         bool showCounts);

} // namespace kelo
