/*
 * Tests a behaviour that turns an element's event into a run of a command. The fixture binds a
 * picker's index and the behaviour's command to one Chooser, whose command records the index the
 * model holds at that moment, so a run that came too early would leave a stale number. The run
 * waits in the main dispatcher's queue, so the tests drain the queue before they look at the
 * model.
 */
#include "FormsTestSupport.h"
#include "KitsTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/Errors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/EventToCommandBehavior.h"
#include "platform/forms/Page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using formstest::Chooser;
using platform::async::Dispatcher;

class EventToCommandBehaviorTest : public formstest::FormsTest {
protected:
    EventToCommandBehaviorTest() {
        picker->SetValue(Picker::ItemsSourceProperty, std::vector<std::string>{"a", "b", "c"});
        // The event comes before the index binding writes back: the case the
        // behaviour must wait for.
        picker->SetBinding(Picker::SelectedIndexProperty, "Index");
        behavior->SetBinding(EventToCommandBehavior::CommandProperty, "ChangedCommand");
        picker->Behaviors().Add(behavior);
        page.SetContent(picker);
    }

    // A destructor's body runs before the members are destroyed, so work still queued here finds
    // the picker and the model alive and does not spill into the next test.
    ~EventToCommandBehaviorTest() override { Dispatcher::Main().RunUntilIdle(); }

    void Pick(int index) {
        picker->SetValueFromPlatform(Picker::SelectedIndexProperty, index);
        Dispatcher::Main().RunUntilIdle();
    }

    std::shared_ptr<Chooser> model = std::make_shared<Chooser>();
    ContentPage page;
    std::shared_ptr<Picker> picker = std::make_shared<Picker>();
    std::shared_ptr<EventToCommandBehavior> behavior =
        std::make_shared<EventToCommandBehavior>(&Picker::SelectedIndexChanged);
};

TEST_F(EventToCommandBehaviorTest, RunsTheCommandOfTheElementsContextAfterTheSourceWasWritten) {
    // The context comes after the behaviour was attached; the behaviour follows it.
    page.SetBindingContext(model);
    Pick(2);
    Pick(0);
    // The model starts at -1, so both picks are changes. A command that ran before the write-back
    // would have recorded -1 and 2 instead.
    EXPECT_EQ(model->SeenByCommand, (std::vector<int>{2, 0}));
}

TEST_F(EventToCommandBehaviorTest, DoesNothingOnceDetachedOrGone) {
    page.SetBindingContext(model);
    ASSERT_TRUE(picker->Behaviors().Remove(*behavior));
    Pick(1);
    EXPECT_TRUE(model->SeenByCommand.empty());

    // A run queued by an element that went before the queue ran.
    picker->Behaviors().Add(behavior);
    // Set directly and not through Pick, which would drain the queue and run the command while the
    // picker still lives.
    picker->SetValueFromPlatform(Picker::SelectedIndexProperty, 2);
    // The page holds the picker as its content, so it must let go as well as the fixture.
    page.SetContent(nullptr);
    picker.reset();
    behavior.reset();
    Dispatcher::Main().RunUntilIdle();
    EXPECT_TRUE(model->SeenByCommand.empty());
}

TEST_F(EventToCommandBehaviorTest, RefusesAnElementWithoutTheEvent) {
    Label label;
    EXPECT_THROW(label.Behaviors().Add(std::make_shared<EventToCommandBehavior>(&Picker::SelectedIndexChanged)),
                 platform::core::InvalidOperationException);
    EXPECT_THROW(page.Behaviors().Add(behavior), platform::core::InvalidOperationException);
}

} // namespace
