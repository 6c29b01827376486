#pragma once

#include "head/app/TabEffects.h"
#include "shared/services/IFeedbackService.h"

#include <memory>
#include <utility>

namespace kelo::head {

// The short signal before a write: a brief vibration of the device that
// shows the tab which asked for the write, where its browser can vibrate
// ({"kind":"vibrate","ms":10}); elsewhere nothing.
class FeedbackService final : public IFeedbackService {
public:
    static constexpr int VibrationMilliseconds = 10;

    explicit FeedbackService(std::shared_ptr<TabEffects> effects) : effects_(std::move(effects)) {}

    // A tab without a stream feels nothing, and nothing is reported.
    void Notify() override { (void)effects_->Send("vibrate", {{"ms", VibrationMilliseconds}}); }

private:
    std::shared_ptr<TabEffects> effects_;
};

} // namespace kelo::head
