#include "platform/async/Progress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::async::Dispatcher;
using platform::async::IProgress;
using platform::async::Progress;

// Reports through the interface, as an operation that knows nothing of pages does.
void ReportSteps(IProgress<std::string>& progress, int count) {
    for (int step = 1; step <= count; ++step) progress.Report("step " + std::to_string(step));
}

TEST(Progress, ReportsReachTheHandlersOnTheDispatcherInOrder) {
    Dispatcher dispatcher;
    std::vector<std::string> shown;
    Progress<std::string>* senderSeen = nullptr;
    Progress<std::string> progress(
        [&](Progress<std::string>& sender, const std::string& text) {
            senderSeen = &sender;
            shown.push_back(text);
        },
        dispatcher);
    int extraCalls = 0;
    progress.ProgressChanged.Add([&](Progress<std::string>&, const std::string&) { ++extraCalls; });

    std::thread worker([&] { ReportSteps(progress, 2); });
    worker.join();
    ReportSteps(progress, 1);
    EXPECT_TRUE(shown.empty()) << "handlers run only when the dispatcher runs";

    dispatcher.RunUntilIdle();
    EXPECT_EQ(shown, (std::vector<std::string>{"step 1", "step 2", "step 1"}));
    EXPECT_EQ(senderSeen, &progress);
    EXPECT_EQ(extraCalls, 3);
}

TEST(Progress, ReportsQueuedWhenTheReceiverIsDestroyedAreDropped) {
    Dispatcher dispatcher;
    int calls = 0;
    {
        Progress<int> progress([&](Progress<int>&, const int&) { ++calls; }, dispatcher);
        progress.Report(1);
    }
    EXPECT_EQ(dispatcher.RunUntilIdle(), 1u);
    EXPECT_EQ(calls, 0);
}

} // namespace
