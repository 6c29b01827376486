#pragma once

#include "platform/core/Guid.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo::ios {

// The outcome of a query over every page: the records on success, with the
// keys of those that could not be read; the error's description and status
// on failure.
template <class T>
struct CloudFetchResult {
    std::vector<std::shared_ptr<T>> Records;
    std::vector<platform::core::Guid> UnreadKeys;
    std::optional<std::string> Message;
    int Status = 0;
};

// The outcome of one modify-records call.
struct CloudSaveResult {
    std::optional<std::string> Message;
    int Status = 0;
};

} // namespace kelo::ios
