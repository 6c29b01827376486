#pragma once

#include "platform/async/Dispatcher.h"
#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"
#include "platform/forms/Triggers.h"
#include "platform/forms/VisualElement.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform::forms {

// How an animation spreads its movement over its duration. The numbers are
// the codes pages give.
enum class Easing { Linear = 0, CubicOut = 4 };

// The share of the movement done at progress t (0 to 1) under the easing.
double Ease(Easing easing, double t);

enum class TranslationAxis { X, Y };

// Moves an element's translation on one axis to a target offset, from
// wherever it is when the animation begins.
struct TranslateAnimation {
    // The duration in milliseconds as text ("400"); FormatException for a
    // text that is not a whole number of milliseconds, or a negative one.
    TranslateAnimation(TranslationAxis axis, double to, Easing easing, std::string_view durationText);

    TranslationAxis Axis;
    double To;
    forms::Easing Easing;
    core::TimeSpan Duration;
};

// Animations of one target element, run together. Time is read from the
// process clock and the steps run on the main dispatcher, so a test with a
// fixed clock moves an animation on by advancing the clock and running the
// dispatcher. When animations are off, Begin moves the target to the end at
// once.
//
// Storyboards are shared objects (std::make_shared): running ones are known
// toolkit-wide, so that FinishAll can complete them.
class Storyboard : public std::enable_shared_from_this<Storyboard> {
public:
    // The storyboard does not keep the target alive; one that is gone is
    // not animated.
    Storyboard(const std::shared_ptr<VisualElement>& target, std::vector<TranslateAnimation> animations);
    ~Storyboard();
    Storyboard(const Storyboard&) = delete;
    Storyboard& operator=(const Storyboard&) = delete;

    // Starts from the target's current translation; begins again when running.
    void Begin();
    // Moves the target to the end at once and stops.
    void Finish();
    bool IsRunning() const noexcept { return timer_.IsActive(); }

    // On until the head or a test says otherwise.
    static bool AnimationsEnabled();
    static void SetAnimationsEnabled(bool enabled);
    // Finishes every running storyboard.
    static void FinishAll();

private:
    struct Run {
        const TranslateAnimation* Animation;
        double From;
    };

    // Places the target at the time now; false once every animation ended.
    bool Step(bool toEnd);

    std::weak_ptr<VisualElement> target_;
    std::vector<TranslateAnimation> animations_;
    std::vector<Run> runs_;
    core::DateTime start_;
    async::TimerToken timer_;
};

// Begins a storyboard when its trigger fires.
class BeginStoryboard : public TriggerAction {
public:
    explicit BeginStoryboard(std::shared_ptr<forms::Storyboard> storyboard);
    const std::shared_ptr<forms::Storyboard>& Storyboard() const noexcept { return storyboard_; }
    void Invoke(VisualElement& sender) override;

private:
    std::shared_ptr<forms::Storyboard> storyboard_;
};

} // namespace platform::forms
