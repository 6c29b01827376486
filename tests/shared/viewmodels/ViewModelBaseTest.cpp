// The base of the view models: the busy flag and the validation messages as
// bindings see them, the commands, and what the owner sees of an operation
// that a command or event handler started and that failed.

#include "platform/async/Dispatcher.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/viewmodels/StartWork.h"
#include "shared/viewmodels/ViewModelBase.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::async::Task;
using platform::async::TaskCompletionSource;

class SampleViewModel : public ViewModelBase {
public:
    const CommandPtr& RunCommand() {
        return LazyCommand(runCommand_, [this] { return RunAsync(); });
    }
    const CommandPtr& NameCommand() {
        return LazyCommand<std::string>(nameCommand_, [this](std::string name) { return NameAsync(std::move(name)); });
    }

    template <class F>
    auto Handler(F operation) {
        return ReportingHandler(std::move(operation));
    }

    // Blocks the page until `gate` completes; fails with its failure.
    Task<> RunAsync() {
        BusyScope busy(*this);
        auto waiting = gate.Task();
        co_await waiting;
        ++runs;
    }
    Task<> NameAsync(std::string name) {
        names.push_back(std::move(name));
        co_return;
    }

    TaskCompletionSource<> gate;
    int runs = 0;
    std::vector<std::string> names;

private:
    CommandPtr runCommand_;
    CommandPtr nameCommand_;
};

class ViewModelBaseTest : public testsupport::ViewModelTest {
protected:
    ViewModelBaseTest() {
        model->PropertyChanged.Add([this](platform::core::INotifyPropertyChanged&,
                                          const platform::core::PropertyChangedEventArgs& e) {
            raised.push_back(e.PropertyName);
        });
    }

    std::shared_ptr<SampleViewModel> model = std::make_shared<SampleViewModel>();
    std::vector<std::string> raised;
};

TEST_F(ViewModelBaseTest, BindingsSeeTheBusyFlagAndTheValidationState) {
    auto busy = std::make_shared<platform::forms::ActivityIndicator>();
    auto text = std::make_shared<platform::forms::Label>();
    auto valid = std::make_shared<platform::forms::Switch>();
    busy->SetBinding(platform::forms::ActivityIndicator::IsRunningProperty, "IsBusy");
    text->SetBinding(platform::forms::Label::TextProperty, "ValidationText");
    valid->SetBinding(platform::forms::Switch::IsToggledProperty, "IsValid");
    for (auto* view : std::initializer_list<platform::forms::View*>{busy.get(), text.get(), valid.get()})
        view->SetBindingContext(platform::forms::Value(std::static_pointer_cast<ViewModelBase>(model)));
    EXPECT_TRUE(valid->IsToggled());

    model->SetIsBusy(true);
    model->SetIsBusy(true);
    EXPECT_TRUE(busy->IsRunning());
    model->CheckRule([] { return true; }, "Name is required.");
    EXPECT_EQ(text->Text(), "") << "CheckRule raises nothing by itself";
    model->RaiseValidationChanged();
    EXPECT_EQ(text->Text(), "Name is required.");
    EXPECT_FALSE(valid->IsToggled());
    EXPECT_EQ(raised, (std::vector<std::string>{"IsBusy", "IsValid", "ValidationText"}));
}

TEST_F(ViewModelBaseTest, RulesKeepEachFailingMessageOnceInTheOrderTheyFailed) {
    struct Step {
        bool first;
        bool second;
        std::vector<std::string> messages;
        std::string text;
    };
    const std::vector<Step> steps = {
        {false, false, {}, ""},
        {true, false, {"First."}, "First."},
        {true, true, {"First.", "  Second.  "}, "First.\n  Second."},
        {true, true, {"First.", "  Second.  "}, "First.\n  Second."},
        {false, true, {"  Second.  "}, "Second."},
        {true, false, {"First."}, "First."},
        {false, false, {}, ""},
    };
    int validationChanges = 0;
    model->ValidationChanged.Add([&](ViewModelBase& sender) {
        EXPECT_EQ(&sender, model.get());
        ++validationChanges;
    });
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        model->CheckRule([&] { return steps[i].first; }, "First.");
        model->CheckRule([&] { return steps[i].second; }, "  Second.  ");
        EXPECT_EQ(model->ValidationMessages(), steps[i].messages);
        EXPECT_EQ(model->ValidationText(), steps[i].text);
        EXPECT_EQ(model->IsValid(), steps[i].messages.empty());
    }
    EXPECT_EQ(validationChanges, 0);
    model->RaiseValidationChanged();
    EXPECT_EQ(validationChanges, 1);
}

TEST_F(ViewModelBaseTest, ACommandIsMadeOnceAndRunsItsOperationWithTheParameter) {
    const auto* first = model->RunCommand().get();
    EXPECT_EQ(model->RunCommand().get(), first);
    EXPECT_TRUE(model->RunCommand()->CanExecute({}));

    model->NameCommand()->Execute(platform::forms::Value(std::string("Oil")));
    EXPECT_EQ(model->names, (std::vector<std::string>{"Oil"}));

    model->RunCommand()->Execute({});
    EXPECT_TRUE(model->IsBusy());
    model->gate.SetResult();
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(model->runs, 1);
    EXPECT_FALSE(model->IsBusy());
    EXPECT_FALSE(driver.Alerts().HasPending());
}

TEST_F(ViewModelBaseTest, AFailedCommandClearsTheBusyFlagIsLoggedAndShownToTheOwner) {
    std::vector<std::string> errors;
    auto previous = platform::core::Log::SetSink([&](platform::core::LogLevel level, std::string_view text) {
        if (level == platform::core::LogLevel::Error) errors.emplace_back(text);
    });
    model->RunCommand()->Execute({});
    model->gate.SetException(std::make_exception_ptr(platform::core::InvalidOperationException("disk full")));
    platform::async::Dispatcher::Main().RunUntilIdle();
    platform::core::Log::SetSink(std::move(previous));

    EXPECT_FALSE(model->IsBusy());
    EXPECT_EQ(model->runs, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("disk full"), std::string::npos);
    EXPECT_EQ(driver.Alerts().DescribePending(), "Alert \"" + AppResources::ErrorTitleText() + "\" \"" +
                                                     AppResources::OperationFailedText() + "\ndisk full\" [" +
                                                     AppResources::OkButtonText() + "] [Cancel]");
    driver.Press("Cancel");
    EXPECT_FALSE(driver.Alerts().HasPending());
}

TEST_F(ViewModelBaseTest, AFailingEventHandlerIsShownToTheOwnerToo) {
    platform::core::Event<int> changed;
    changed.Add(model->Handler([](int value) -> Task<> {
        if (value < 0) throw platform::core::ArgumentException("negative", "value");
        co_return;
    }));
    changed.Invoke(1);
    EXPECT_FALSE(driver.Alerts().HasPending());
    changed.Invoke(-1);
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_NE(driver.Alerts().DescribePending().find("negative"), std::string::npos);
    driver.Press(AppResources::OkButtonText());
}

// Work a page starts reports its failure to the owner however it fails: in
// its task, before it hands back its task, or in a task with a result.
TEST_F(ViewModelBaseTest, WorkAPageStartsShowsItsFailureHoweverItFails) {
    const auto failing = [](std::string what) -> Task<int> {
        throw platform::core::InvalidOperationException(what);
        co_return 0;
    };
    StartWork([]() -> Task<> { throw platform::core::InvalidOperationException("at once"); }, "tapping");
    StartWork(failing("later"), "tapping");
    StartWork([&]() -> Task<> { co_await failing("in its task"); }(), "tapping");
    platform::async::Dispatcher::Main().RunUntilIdle();
    for (const auto* failure : {"at once", "later", "in its task"}) {
        EXPECT_NE(driver.Alerts().DescribePending().find(failure), std::string::npos) << failure;
        driver.Press(AppResources::OkButtonText());
        platform::async::Dispatcher::Main().RunUntilIdle();
    }
    EXPECT_FALSE(driver.Alerts().HasPending());
}

} // namespace
} // namespace kelo
