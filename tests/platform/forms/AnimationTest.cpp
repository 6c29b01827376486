/*
 * Tests a storyboard that an event trigger starts when a page appears. The fixture replaces the
 * clock with a fixed one, so time passes only through Advance, and the main dispatcher then runs
 * whatever has become due. The tests read the label's translation and the storyboard's running
 * state to see where the animation stands.
 */
#include "FormsTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Errors.h"
#include "platform/core/TimeSpan.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Page.h"
#include "platform/forms/Triggers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace platform::forms;
using platform::async::Dispatcher;
using platform::core::TimeSpan;

// A page whose list slides in from 150 below when the page appears.
class AnimationTest : public formstest::FormsTest {
protected:
    AnimationTest() {
        list->SetTranslationY(150);
        page->SetContent(list);
        page->Resources().Set("Entrance", entrance);
        page->Triggers().Add(std::make_shared<EventTrigger>(
            &Page::Appearing, std::vector<std::shared_ptr<TriggerAction>>{std::make_shared<BeginStoryboard>(entrance)}));
    }

    // The animation switch is static and would carry over into later tests. The queue is drained
    // here, while the members are still alive and the clock override is in place.
    ~AnimationTest() override {
        Storyboard::SetAnimationsEnabled(true);
        Dispatcher::Main().RunUntilIdle();
    }

    // The clock has to move first, because the dispatcher's work is judged by the new time.
    void Advance(int milliseconds) {
        clock->Advance(TimeSpan::FromMilliseconds(milliseconds));
        Dispatcher::Main().RunUntilIdle();
    }

    std::shared_ptr<platform::core::FixedClock> clock =
        std::make_shared<platform::core::FixedClock>(platform::core::DateTime(2024, 3, 1, 8, 0, 0));
    // Declared after the clock it is built from, and so destroyed before it; the same order lets
    // the storyboard below take the finished label.
    platform::core::Clock::Override clockOverride{clock};
    std::shared_ptr<ContentPage> page = std::make_shared<ContentPage>();
    std::shared_ptr<Label> list = std::make_shared<Label>();
    std::shared_ptr<Storyboard> entrance = std::make_shared<Storyboard>(
        list, std::vector{TranslateAnimation(TranslationAxis::Y, 0, Easing::CubicOut, "400")});
};

TEST_F(AnimationTest, AppearingSlidesTheTargetInOnTheDispatchersClock) {
    page->SendAppearing();
    EXPECT_TRUE(entrance->IsRunning());
    // Cubic ease-out leaves (1 - t)^3 of the way: at 200 of 400 ms that is 0.5^3 = 0.125, or 18.75
    // of 150.
    Advance(200);
    // Eased: most of the way is done at half time.
    EXPECT_DOUBLE_EQ(list->TranslationY(), 150 * 0.125);
    Advance(250);
    EXPECT_EQ(list->TranslationY(), 0);
    EXPECT_FALSE(entrance->IsRunning());

    // The offset is set once: a later appearing starts and ends in place.
    page->SendDisappearing();
    page->SendAppearing();
    Advance(400);
    EXPECT_EQ(list->TranslationY(), 0);
    EXPECT_EQ(list->TranslationX(), 0);
}

TEST_F(AnimationTest, EndsAtOnceWhenAnimationsAreOffOrFinished) {
    // With animations off, the end value is there without any Advance.
    Storyboard::SetAnimationsEnabled(false);
    page->SendAppearing();
    EXPECT_EQ(list->TranslationY(), 0);
    EXPECT_FALSE(entrance->IsRunning());

    Storyboard::SetAnimationsEnabled(true);
    list->SetTranslationY(150);
    entrance->Begin();
    Advance(100);
    ASSERT_TRUE(entrance->IsRunning());
    // 300 ms are still to go; finishing jumps to the end value instead of stopping midway.
    Storyboard::FinishAll();
    EXPECT_EQ(list->TranslationY(), 0);
    EXPECT_FALSE(entrance->IsRunning());
}

TEST_F(AnimationTest, ARemovedTriggerOrAGoneTargetAnimatesNothing) {
    auto trigger = page->Triggers()[0];
    ASSERT_TRUE(page->Triggers().Remove(*trigger));
    page->SendAppearing();
    EXPECT_FALSE(entrance->IsRunning());
    EXPECT_EQ(list->TranslationY(), 150);

    entrance->Begin();
    page->SetContent(nullptr);
    list.reset();
    Advance(400);
    EXPECT_FALSE(entrance->IsRunning());
}

TEST_F(AnimationTest, DurationIsAWholeNumberOfMilliseconds) {
    EXPECT_EQ(TranslateAnimation(TranslationAxis::X, 0, Easing::Linear, "250").Duration, TimeSpan::FromMilliseconds(250));
    for (const char* text : {"", "fast", "-5", "1.5"})
        EXPECT_THROW(TranslateAnimation(TranslationAxis::X, 0, Easing::Linear, text), platform::core::FormatException)
            << text;
    // A label has no Appearing event, so the trigger refuses it when attached.
    Label plain;
    EXPECT_THROW(std::make_shared<EventTrigger>(&Page::Appearing)->AttachTo(plain),
                 platform::core::InvalidOperationException);
}

} // namespace
