/*
 * Checks commands on their own, with and without a parameter, synchronous or as coroutines, and
 * then behind a tap. Parameters travel as Value and are converted to the command's type before its
 * handler sees them. Refused parameters and failures in async handlers end up in the log and not
 * with the caller, so those tests open a LogCapture before they act.
 */
#include "FormsTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/async/Task.h"
#include "platform/core/Errors.h"
#include "platform/forms/Command.h"
#include "platform/forms/VisualElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using formstest::LogCapture;
using platform::async::Dispatcher;
using platform::async::Task;
using platform::core::LogLevel;

TEST(CommandTest, CanExecuteIsAskedAgainWhenTheCommandSaysSo) {
    bool allowed = false;
    int runs = 0;
    auto command = std::make_shared<Command<>>([&] { ++runs; }, [&] { return allowed; });
    int changes = 0;
    command->CanExecuteChanged.Add([&](ICommand&) { ++changes; });
    EXPECT_FALSE(command->CanExecute(Value()));
    allowed = true;
    // Changing the flag tells nobody; this call raises the event that makes listeners ask again.
    command->ChangeCanExecute();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(command->CanExecute(Value()));
    command->Execute(Value("ignored"));
    EXPECT_EQ(runs, 1);
}

TEST(CommandTest, ATypedCommandConvertsItsParameterOrRefusesIt) {
    LogCapture log;
    std::vector<int> received;
    auto command = std::make_shared<Command<int>>([&](int value) { received.push_back(value); },
                                                  [](int value) { return value > 0; });
    command->Execute(Value(3));
    command->Execute(Value("4")); // a text parameter, as markup gives it
    // This text gives no int, so the handler is skipped and a warning is logged.
    command->Execute(Value("four"));
    EXPECT_EQ(received, (std::vector<int>{3, 4}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing executed"));
    EXPECT_TRUE(command->CanExecute(Value(1)));
    // Here the predicate refuses a converted -1, while "four" on the next line is refused because
    // it does not convert.
    EXPECT_FALSE(command->CanExecute(Value(-1)));
    EXPECT_FALSE(command->CanExecute(Value("four")));

    // Starts as a real person, so that the null seen later proves the handler ran.
    std::shared_ptr<formstest::Person> seen = std::make_shared<formstest::Person>();
    Command<std::shared_ptr<formstest::Person>> byItem([&](std::shared_ptr<formstest::Person> item) { seen = item; });
    byItem.Execute(Value()); // null is a valid item pointer
    EXPECT_EQ(seen, nullptr);
}

TEST(CommandTest, AnAsyncCommandRunsOnAndAFailureIsLoggedNotThrown) {
    LogCapture log;
    Dispatcher dispatcher;
    std::vector<std::string> steps;
    // The name is taken by value because the coroutine goes on after Execute has returned. The
    // captured locals and the command must also outlive it, which holds since the dispatcher is
    // run within this test.
    auto command = std::make_shared<Command<std::string>>([&](std::string name) -> Task<> {
        steps.push_back("started " + name);
        co_await dispatcher.Yield();
        steps.push_back("resumed");
        throw platform::core::InvalidOperationException("save failed");
    });
    EXPECT_NO_THROW(command->Execute(Value("a")));
    EXPECT_EQ(steps, std::vector<std::string>{"started a"}); // the synchronous part already ran
    EXPECT_NO_THROW(dispatcher.RunUntilIdle());
    EXPECT_EQ(steps, (std::vector<std::string>{"started a", "resumed"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "save failed"));
}

TEST(CommandTest, AsyncEventHandlersLogTheirFailures) {
    LogCapture log;
    platform::core::Event<int> event;
    // The co_return makes this lambda a coroutine, so its throw belongs to the task and
    // AsyncHandler can log it under the given name.
    event.Add(AsyncHandler([](int value) -> Task<> {
        if (value < 0) throw platform::core::ArgumentException("negative");
        co_return;
    }, "value handler"));
    EXPECT_NO_THROW(event.Invoke(-1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "value handler"));
}

class Tappable : public View {};

TEST(CommandTest, ATapRaisesTappedAndExecutesTheCommandWhenItCan) {
    bool allowed = false;
    std::vector<Value> executed;
    auto command = std::make_shared<Command<std::string>>([&](std::string value) { executed.emplace_back(value); },
                                                          [&](const std::string&) { return allowed; });
    auto view = std::make_shared<Tappable>();
    auto tap = std::make_shared<TapGestureRecognizer>();
    view->GestureRecognizers().Add(tap);
    tap->SetCommand(command);
    tap->SetCommandParameter(Value("row 3"));
    std::vector<Value> tapped;
    tap->Tapped.Add([&](View& sender, const TappedEventArgs& args) {
        EXPECT_EQ(&sender, view.get());
        tapped.push_back(args.Parameter);
    });

    // The command refuses this first tap, yet Tapped is raised. That gives two taps but one
    // execution.
    tap->SendTapped(*view);
    allowed = true;
    tap->SendTapped(*view);
    EXPECT_EQ(tapped.size(), 2u);
    EXPECT_EQ(executed, std::vector<Value>{Value("row 3")});
    EXPECT_EQ(tap->Parent(), view.get());
    EXPECT_EQ(tap->NumberOfTapsRequired(), 1);
}

} // namespace
