#pragma once

#include "platform/async/Task.h"

namespace kelo {

// The device's system sounds.
class ISystemSoundService {
public:
    virtual ~ISystemSoundService() = default;

    // The one sound of saving and choosing; returns at once.
    virtual void PlaySound() = 0;
    // Plays the system sound with this number; completes when it has played.
    virtual platform::async::Task<> PlaySoundAsync(int soundId) = 0;
};

} // namespace kelo
