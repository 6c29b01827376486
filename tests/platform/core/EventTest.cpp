#include "platform/core/Event.h"
#include "platform/core/PropertyChanged.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::core::Event;
using platform::core::INotifyPropertyChanged;
using platform::core::PropertyChangedEventArgs;

TEST(EventTest, InvokesHandlersInOrderUntilRemoved) {
    Event<int> event;
    std::vector<int> calls;
    auto first = event.Add([&](int v) { calls.push_back(10 + v); });
    event.Add([&](int v) { calls.push_back(20 + v); });
    event.Invoke(1);
    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{11, 21, 22}));
}

TEST(EventTest, RemovingInAnyOrderLeavesTheOthersInOrder) {
    Event<> event;
    std::vector<int> calls;
    std::vector<Event<>::Token> tokens;
    for (int i = 1; i <= 5; ++i) tokens.push_back(event.Add([&calls, i] { calls.push_back(i); }));
    EXPECT_TRUE(event.Remove(tokens[2]));
    EXPECT_TRUE(event.Remove(tokens[4]));
    EXPECT_TRUE(event.Remove(tokens[0]));
    EXPECT_FALSE(event.Remove(tokens[2]));
    EXPECT_FALSE(event.Remove(tokens[4] + 1)) << "a token never given out";
    EXPECT_FALSE(event.Remove(0));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{2, 4}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, HandlersMayChangeTheListWhileItRuns) {
    Event<> event;
    std::vector<std::string> calls;
    Event<>::Token second = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(second); // removed before its turn: not called
        event.Add([&] { calls.push_back("added"); }); // only from the next invocation on
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, HandlerMayRemoveItselfDuringInvocation) {
    Event<> event;
    int calls = 0;
    Event<>::Token self = 0;
    self = event.Add([&] {
        ++calls;
        event.Remove(self); // destroys the stored handler while it runs
    });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

namespace {
class NotifyingSample : public INotifyPropertyChanged {
public:
    void Change(std::string name) { PropertyChanged.Invoke(*this, PropertyChangedEventArgs{std::move(name)}); }
};
} // namespace

TEST(PropertyChangedTest, CarriesSenderAndNameAndEmptyMeansAll) {
    NotifyingSample sample;
    std::vector<std::string> seen;
    sample.PropertyChanged.Add([&](INotifyPropertyChanged& sender, const PropertyChangedEventArgs& args) {
        EXPECT_EQ(&sender, &sample);
        if (args.Affects("Amount")) seen.push_back(args.PropertyName.empty() ? "<all>" : args.PropertyName);
    });
    sample.Change("Amount");
    sample.Change("Description");
    sample.Change("");
    EXPECT_EQ(seen, (std::vector<std::string>{"Amount", "<all>"}));
}

TEST(PropertyChangedTest, CopiesDoNotTakeTheSubscribers) {
    NotifyingSample original;
    int calls = 0;
    original.PropertyChanged.Add([&](INotifyPropertyChanged&, const PropertyChangedEventArgs&) { ++calls; });
    NotifyingSample copy = original;
    copy.Change("Amount");
    EXPECT_EQ(calls, 0);
    original.Change("Amount");
    EXPECT_EQ(calls, 1);
}
