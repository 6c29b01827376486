// The option table's cloud switch and the cloud action: what is loaded,
// what is stored, and that a failure is never taken for success.

#include "platform/async/Dispatcher.h"
#include "platform/async/Progress.h"
#include "platform/core/DependencyService.h"
#include "shared/app/AppResources.h"
#include "shared/data/cloud/CloudExceptions.h"
#include "shared/services/ICloudActionService.h"
#include "shared/ui/NotifyingItemA.h"
#include "shared/viewmodels/CloudSettingsViewModels.h"
#include "shared/viewmodels/ShellFakes.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kelo;
using namespace shelltest;
using platform::async::Dispatcher;

// Drives the main dispatcher until the task has finished and hands back its result. A failure
// inside the task comes out of this call as an exception, which the EXPECT_ANY_THROW checks below
// depend on.
template <class T>
T Await(platform::async::Task<T> task) {
    return Dispatcher::Main().RunUntilComplete(std::move(task));
}

// GoogleTest builds a new fixture for each test, so no row or option carries over between them.
// The facade must stay declared above the view model, whose initialiser takes it.
class OptionsTableViewModelTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeKindRecordFacade> facade = std::make_shared<FakeKindRecordFacade>();
    OptionsTableViewModel viewModel{facade};

    // Reads the first option without a bounds check, so a load must have succeeded before this is
    // called.
    bool OptionIsOn() const { return (*viewModel.Options())[0]->IsOn(); }
};

TEST_F(OptionsTableViewModelTest, OnlyTheValueOneLoadsAsOnAndALoadAgainKeepsOneOption) {
    // One view model goes through the three values in turn, so each load also has to replace the
    // state of the one before. The value 1 comes last: the option turns on after two loads that
    // left it off, and 2 shows that a nonzero value is not enough.
    for (const auto& [stored, on] : std::vector<std::pair<int, bool>>{{2, false}, {0, false}, {1, true}}) {
        SCOPED_TRACE(stored);
        facade->row = FakeKindRecordFacade::SwitchRow(stored);
        Await(viewModel.LoadOptionsAsync());
        // The second load meets a table that already holds the option; if it appended instead of
        // replacing, the count below would be 2.
        Await(viewModel.LoadOptionsAsync());
        ASSERT_EQ(viewModel.Options()->Count(), 1u);
        EXPECT_EQ(OptionIsOn(), on);
        EXPECT_EQ(viewModel.IsCloudSyncEnabled(), on);
        const auto& option = *(*viewModel.Options())[0];
        EXPECT_EQ(option.Caption(), AppResources::CloudSwitchText());
        EXPECT_TRUE(option.IsEnabled());
        EXPECT_EQ(option.SecondNumber(), OptionsTableViewModel::CloudSwitchOptionKind);
    }
}

// Saving writes the whole row again: its key and kind stay, the value is the
// option's, its text and flag are emptied.
TEST_F(OptionsTableViewModelTest, SavingStoresTheOptionsStateOverTheWholeRow) {
    facade->row = FakeKindRecordFacade::SwitchRow(2);
    const auto key = facade->row->Id;
    Await(viewModel.LoadOptionsAsync());
    Await(viewModel.SaveOptionsAsync());
    ASSERT_EQ(facade->updates.size(), 1u);
    // The row held 2, which loads as off, so saving it untouched writes 0. The stored value comes
    // from the switch state and not from the number that was read.
    EXPECT_EQ(facade->updates[0].Value, 0);

    (*viewModel.Options())[0]->SetIsOn(true);
    Await(viewModel.SaveOptionsAsync());
    ASSERT_EQ(facade->updates.size(), 2u);
    const auto& written = facade->updates[1];
    EXPECT_EQ(written.Id, key);
    EXPECT_EQ(written.KindCode, 0);
    EXPECT_EQ(written.Value, 1);
    EXPECT_FALSE(written.ChangeStamp.has_value());
    EXPECT_FALSE(written.RecordFlag);
    EXPECT_FALSE(viewModel.IsCloudSyncEnabled()) << "the loaded state holds until the next load";
    EXPECT_FALSE(viewModel.IsBusy());
}

// A save that did not happen must not look like one that did: the failure
// reaches the page, which shows it.
TEST_F(OptionsTableViewModelTest, AFailedLoadOrSaveReachesTheCallerAndChangesNothing) {
    facade->row = FakeKindRecordFacade::SwitchRow(1);
    EXPECT_ANY_THROW(Await(viewModel.SaveOptionsAsync())) << "no option loaded yet";
    Await(viewModel.LoadOptionsAsync());
    // Reads stay broken up to the second save below. That save throws as well, so it depends on
    // reading the row and does not write from the loaded option alone.
    facade->failReads = true;
    EXPECT_ANY_THROW(Await(viewModel.LoadOptionsAsync()));
    EXPECT_EQ(viewModel.Options()->Count(), 1u);
    EXPECT_TRUE(OptionIsOn());
    EXPECT_ANY_THROW(Await(viewModel.SaveOptionsAsync()));
    EXPECT_FALSE(viewModel.IsBusy());
    facade->failReads = false;
    facade->row->KindCode = 5; // no row of kind 0 any more
    EXPECT_ANY_THROW(Await(viewModel.SaveOptionsAsync()));
    EXPECT_TRUE(facade->updates.empty());
}

// Stands in for the cloud action. The call is counted before the outcome runs, so a run that
// throws still counts, and the throw happens inside a coroutine body, where the caller meets it by
// awaiting the task.
class FakeCloudAction final : public ICloudActionService {
public:
    std::function<void()> outcome;
    int calls = 0;
    platform::async::Task<> ExecuteAsync() override {
        ++calls;
        // Calling an empty std::function would itself throw std::bad_function_call, and the plain
        // success case passes nullptr here.
        if (outcome) outcome();
        co_return;
    }
};

class CloudSyncActionsViewModelTest : public ::testing::Test {
protected:
    // Registered before the test body runs, since the view models are made there, and removed
    // afterwards so that the fake does not stay behind for other tests in the process.
    void SetUp() override { platform::core::DependencyService::Register<ICloudActionService>(action); }
    void TearDown() override { platform::core::DependencyService::Unregister<ICloudActionService>(); }

    // Collects what one run reports, in order. The dispatcher is drained once more after the task
    // ends, so that reports still queued arrive while the vector and the progress object, both
    // local, are alive.
    std::vector<SmallRecord10> Run(CloudSyncActionsViewModel& viewModel) {
        std::vector<SmallRecord10> reports;
        platform::async::Progress<SmallRecord10> progress([&](auto&, const SmallRecord10& r) { reports.push_back(r); });
        Await(viewModel.RunActionAsync(&progress));
        Dispatcher::Main().RunUntilIdle();
        return reports;
    }

    std::shared_ptr<FakeCloudAction> action = std::make_shared<FakeCloudAction>();
};

TEST_F(CloudSyncActionsViewModelTest, TheStartThenTheEndOrTheFailureIsReported) {
    struct Case {
        const char* name;
        std::function<void()> outcome;
        std::string last;
    };
    // The account failure shows a fixed text, while the other two failures append the exception's
    // own message after a space, for example the sync failure text followed by "zone busy".
    const std::vector<Case> cases{
        {"done", nullptr, AppResources::CloudActionDoneText()},
        {"account", [] { throw CloudAccountException(); }, AppResources::SyncAccountFailureText()},
        {"cloud", [] { throw CloudSyncException("zone busy"); }, AppResources::SyncFailureText() + " zone busy"},
        {"other", [] { throw std::runtime_error("disk gone"); }, AppResources::SyncUnexpectedFailureText() + " disk gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        action->outcome = c.outcome;
        CloudSyncActionsViewModel viewModel;
        const auto reports = Run(viewModel);
        // Two reports in every case: a failing run gives the start and the failure, with no done
        // text in between or after. The exception does not leave the run either, or Await would
        // throw.
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[0].Text, AppResources::CloudActionStartText());
        EXPECT_EQ(reports[1].Text, c.last);
        for (const auto& report : reports) {
            EXPECT_EQ(report.Number, CloudSyncActionsViewModel::ProgressNumber);
            EXPECT_FALSE(report.FlagA || report.FlagB);
        }
        EXPECT_FALSE(viewModel.IsBusy());
    }
    // The fake is shared by the four cases while each has its own view model, so the count adds up
    // over the loop, one call per case.
    EXPECT_EQ(action->calls, 4);
}

} // namespace
