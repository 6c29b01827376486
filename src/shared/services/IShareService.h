#pragma once

#include "platform/async/Task.h"

#include <filesystem>
#include <string>

namespace kelo {

// A file to hand to the platform's share sheet; the bounds anchor the sheet
// on large screens (all zero: no anchor).
struct ShareFileRequest {
    std::string Title;
    std::filesystem::path File;
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;
};

class IShareService {
public:
    virtual ~IShareService() = default;
    // Completes when the share sheet has been shown.
    virtual platform::async::Task<> ShareFileAsync(ShareFileRequest request) = 0;
};

} // namespace kelo
