#pragma once

#include "shared/services/ISystemSoundService.h"

#include <memory>
#include <utility>

namespace kelo::head {

class TabEffects;

// System sounds by number, played in the tab that asked as
// {"kind":"sound","n":1329}: the browser synthesises a short tone for the
// number (the device's own sounds are not there). Failures are swallowed.
class SystemSoundService final : public ISystemSoundService {
public:
    static constexpr int SaveSound = 1329;

    explicit SystemSoundService(std::shared_ptr<TabEffects> effects) : effects_(std::move(effects)) {}

    void PlaySound() override { PlaySystemSound(); }
    // Completes once the tab has been sent the sound: when it has played is
    // not known here.
    platform::async::Task<> PlaySoundAsync(int soundId) override;
    void PlaySystemSound();
    // The platform's other short sounds, each by its own number; the caller
    // does not wait for them.
    void PlayKeyClickSound() { Play(KeyClickSound); }
    void PlayBeginSound() { Play(BeginSound); }
    void PlayEndSound() { Play(EndSound); }
    void PlayMessageSound() { Play(MessageSound); }

    static constexpr int KeyClickSound = 1103;
    static constexpr int BeginSound = 1110;
    static constexpr int EndSound = 1115;
    static constexpr int MessageSound = 1003;

private:
    void Play(int soundId);

    std::shared_ptr<TabEffects> effects_;
};

} // namespace kelo::head
