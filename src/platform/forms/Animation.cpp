/*
 * Moves an element's translation over time. Begin records where the target stands and the start
 * time, then a timer on the main dispatcher calls Step, which works out each position afresh from
 * the clock, so a late or missed tick does not slow the movement. Running storyboards are listed
 * in shared state through weak pointers, which lets FinishAll reach them without keeping them
 * alive.
 */
#include "platform/forms/Animation.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/forms/TypeConversion.h"

#include <algorithm>
#include <string>
#include <utility>

namespace platform::forms {
namespace {

// About one frame of a 60 Hz screen.
constexpr auto FrameInterval = core::TimeSpan::FromTicks(16 * core::TimeSpan::TicksPerMillisecond);

// Toolkit-wide by nature, like the platform's own animation clock; touched
// on the main thread only.
struct AnimationState {
    bool Enabled = true;
    std::vector<std::weak_ptr<Storyboard>> Running;
};

AnimationState& Animations() {
    static AnimationState state;
    return state;
}

// Also drops entries whose storyboard is gone. The destructor relies on this, since by then its
// own weak pointer no longer locks.
void Forget(const Storyboard* storyboard) {
    std::erase_if(Animations().Running, [storyboard](const std::weak_ptr<Storyboard>& running) {
        const auto alive = running.lock();
        return !alive || alive.get() == storyboard;
    });
}

const BindableProperty& TranslationOf(TranslationAxis axis) {
    return axis == TranslationAxis::X ? VisualElement::TranslationXProperty : VisualElement::TranslationYProperty;
}

} // namespace

double Ease(Easing easing, double t) {
    switch (easing) {
    // Fast at first, then slowing: at t = 0.5 the rest is 0.5 and 0.875 of the way is done.
    case Easing::CubicOut: {
        const double rest = 1 - t;
        return 1 - rest * rest * rest;
    }
    case Easing::Linear:
        break;
    }
    return t;
}

TranslateAnimation::TranslateAnimation(TranslationAxis axis, double to, forms::Easing easing,
                                       std::string_view durationText)
    : Axis(axis), To(to), Easing(easing) {
    const auto milliseconds = TextConverter<long long>::FromText(durationText);
    if (!milliseconds || *milliseconds < 0)
        throw core::FormatException("An animation's duration is a whole number of milliseconds, not '" +
                                    std::string(durationText) + "'");
    // The long long picks the integer factory, so the conversion is exact and a count too large
    // for the tick range throws OverflowException.
    Duration = core::TimeSpan::FromMilliseconds(*milliseconds);
}

Storyboard::Storyboard(const std::shared_ptr<VisualElement>& target, std::vector<TranslateAnimation> animations)
    : target_(target), animations_(std::move(animations)) {}

Storyboard::~Storyboard() {
    timer_.Cancel();
    Forget(this);
}

void Storyboard::Begin() {
    timer_.Cancel();
    runs_.clear();
    const auto target = target_.lock();
    if (!target) return;
    // The runs point into animations_, which must therefore not change after construction.
    for (const auto& animation : animations_)
        runs_.push_back({&animation, target->GetValue<double>(TranslationOf(animation.Axis))});
    start_ = core::Clock::UtcNow();
    // The first step is taken at once. When it reports nothing left to move, as with zero
    // durations, no timer is started.
    if (!AnimationsEnabled() || !Step(false)) {
        Step(true);
        return;
    }
    // Beginning again while running must not list the storyboard twice.
    Forget(this);
    Animations().Running.push_back(weak_from_this());
    // The weak capture keeps the timer from prolonging the storyboard's life.
    timer_ = async::Dispatcher::Main().StartTimer(FrameInterval, [weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self) return false;
        if (self->Step(false)) return true;
        Forget(self.get());
        return false;
    });
}

void Storyboard::Finish() {
    if (!IsRunning()) return;
    timer_.Cancel();
    Forget(this);
    Step(true);
}

bool Storyboard::Step(bool toEnd) {
    const auto target = target_.lock();
    if (!target) return false;
    const auto elapsed = core::Clock::UtcNow() - start_;
    bool more = false;
    for (const auto& [animation, from] : runs_) {
        const long long duration = animation->Duration.Ticks();
        // A zero duration counts as ended, which also avoids dividing by zero. With 100 of 400 ms
        // elapsed t is 0.25, and CubicOut puts a move from 0 to 100 at about 57.8.
        const double t = toEnd || duration <= 0 ? 1.0 : std::clamp(double(elapsed.Ticks()) / double(duration), 0.0, 1.0);
        target->SetValue(TranslationOf(animation->Axis), from + (animation->To - from) * Ease(animation->Easing, t));
        more = more || t < 1.0;
    }
    return more;
}

bool Storyboard::AnimationsEnabled() {
    return Animations().Enabled;
}

void Storyboard::SetAnimationsEnabled(bool enabled) {
    Animations().Enabled = enabled;
}

void Storyboard::FinishAll() {
    // Iterates over a copy, because Finish removes the storyboard from the list.
    for (const auto& running : std::vector(Animations().Running))
        if (const auto storyboard = running.lock()) storyboard->Finish();
}

BeginStoryboard::BeginStoryboard(std::shared_ptr<forms::Storyboard> storyboard) : storyboard_(std::move(storyboard)) {
    // Tests the member, since the parameter has been moved from.
    if (!storyboard_) throw core::ArgumentNullException("storyboard");
}

void BeginStoryboard::Invoke(VisualElement&) {
    storyboard_->Begin();
}

} // namespace platform::forms
