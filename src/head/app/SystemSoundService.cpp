#include "head/app/SystemSoundService.h"

#include "head/app/TabEffects.h"

namespace kelo::head {

void SystemSoundService::PlaySystemSound() { Play(SaveSound); }

platform::async::Task<> SystemSoundService::PlaySoundAsync(int soundId) {
    Play(soundId);
    co_return;
}

// A tab without a stream plays nothing, and nothing is reported.
void SystemSoundService::Play(int soundId) { (void)effects_->Send("sound", {{"n", soundId}}); }

} // namespace kelo::head
