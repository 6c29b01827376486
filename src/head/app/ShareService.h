#pragma once

#include "shared/services/IShareService.h"

#include <memory>

namespace kelo::head {

class TabEffects;

// The share sheet of the tab the owner used: the browser's own where it can
// share files, a download of the file elsewhere. The anchor bounds are a
// phone's matter and are not used.
class ShareService final : public IShareService {
public:
    explicit ShareService(std::shared_ptr<TabEffects> effects) : effects_(std::move(effects)) {}

    platform::async::Task<> ShareFileAsync(ShareFileRequest request) override;

private:
    std::shared_ptr<TabEffects> effects_;
};

} // namespace kelo::head
