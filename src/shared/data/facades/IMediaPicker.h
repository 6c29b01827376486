#pragma once

#include "platform/async/Task.h"

#include <memory>
#include <string>

namespace kelo {

// A file the owner picked.
struct PickedFile {
    std::string FileName;
    std::string FullPath;
};

// The platform's picker of stored photos; the platform head registers it in
// the dependency locator.
class IMediaPicker {
public:
    virtual ~IMediaPicker() = default;

    // The photo the owner chose; null when the owner cancelled.
    virtual platform::async::Task<std::shared_ptr<PickedFile>> PickPhotoAsync() = 0;
};

} // namespace kelo
