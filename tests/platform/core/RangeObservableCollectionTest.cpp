#include "platform/core/RangeObservableCollection.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace platform::core {
namespace {

using Action = NotifyCollectionChangedAction;

// Records every notification of a collection, in order: property changes as
// their names, collection changes as "CC" entries with their arguments.
template <class T>
struct Recorder {
    explicit Recorder(ObservableCollection<T>& collection) {
        collection.PropertyChanged.Add([this](auto&, const PropertyChangedEventArgs& e) {
            events.push_back(e.PropertyName);
        });
        collection.CollectionChanged.Add([this](auto&, const NotifyCollectionChangedEventArgs<T>& e) {
            events.push_back("CC");
            changes.push_back(e);
        });
    }
    std::vector<std::string> events;
    std::vector<NotifyCollectionChangedEventArgs<T>> changes;
};

const std::vector<std::string> kCountIndexerChange = {"Count", "Item[]", "CC"};

std::vector<int> Items(const ObservableCollection<int>& c) { return c.ToVector(); }

TEST(ObservableCollectionTest, SingleChangesReportTheirItemsAndPositions) {
    ObservableCollection<int> c{1, 2, 3};
    Recorder<int> r(c);
    c.Add(4);
    c.Insert(0, 0);
    EXPECT_TRUE(c.Remove(2));
    EXPECT_FALSE(c.Remove(42));
    c.Set(0, 9);
    c.Move(0, 3);
    c.Clear();
    ASSERT_EQ(r.changes.size(), 6u);
    EXPECT_EQ(r.changes[0].Action, Action::Add);
    EXPECT_EQ(r.changes[0].NewItems, std::vector<int>{4});
    EXPECT_EQ(r.changes[0].NewStartingIndex, 3);
    EXPECT_EQ(r.changes[1].NewStartingIndex, 0);
    EXPECT_EQ(r.changes[2].Action, Action::Remove);
    EXPECT_EQ(r.changes[2].OldItems, std::vector<int>{2});
    EXPECT_EQ(r.changes[2].OldStartingIndex, 2);
    EXPECT_EQ(r.changes[3].Action, Action::Replace);
    EXPECT_EQ(r.changes[3].OldItems, std::vector<int>{0});
    EXPECT_EQ(r.changes[3].NewItems, std::vector<int>{9});
    EXPECT_EQ(r.changes[4].Action, Action::Move);
    EXPECT_EQ(r.changes[4].OldStartingIndex, 0);
    EXPECT_EQ(r.changes[4].NewStartingIndex, 3);
    EXPECT_EQ(r.changes[5].Action, Action::Reset);
    EXPECT_TRUE(c.Empty());
    // Replace and Move keep the count: only the indexer changes.
    const std::vector<std::string> expected = {"Count", "Item[]", "CC", "Count", "Item[]", "CC", "Count", "Item[]",
                                               "CC",    "Item[]", "CC", "Item[]", "CC",    "Count", "Item[]", "CC"};
    EXPECT_EQ(r.events, expected);
    EXPECT_THROW(c.RemoveAt(0), ArgumentOutOfRangeException);
    EXPECT_THROW(c.Insert(1, 5), ArgumentOutOfRangeException);
}

TEST(ObservableCollectionTest, AHandlerCannotChangeTheCollectionItIsToldAbout) {
    ObservableCollection<int> c;
    bool threw = false;
    c.CollectionChanged.Add([&](ObservableCollection<int>& sender, const auto&) {
        try {
            sender.Add(99);
        } catch (const InvalidOperationException&) {
            threw = true;
        }
    });
    c.Add(1);
    EXPECT_TRUE(threw);
    EXPECT_EQ(Items(c), std::vector<int>{1});
    c.Add(2); // the guard is lifted after the handlers ran
    EXPECT_EQ(Items(c), (std::vector<int>{1, 2}));
}

TEST(RangeObservableCollectionTest, AddRangeReportsOneAddAtTheFormerEnd) {
    RangeObservableCollection<int> c(std::vector<int>{1, 2});
    Recorder<int> r(c);
    c.AddRange(std::list<int>{3, 4, 5});
    EXPECT_EQ(Items(c), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.events, kCountIndexerChange);
    EXPECT_EQ(r.changes[0].Action, Action::Add);
    EXPECT_EQ(r.changes[0].NewItems, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(r.changes[0].NewStartingIndex, 2);

    // An empty batch still reports, with an empty list at the current count.
    c.AddRange(std::vector<int>{});
    EXPECT_EQ(r.changes[1].Action, Action::Add);
    EXPECT_TRUE(r.changes[1].NewItems.empty());
    EXPECT_EQ(r.changes[1].NewStartingIndex, 5);
}

TEST(RangeObservableCollectionTest, AddRangeInResetModeReportsAResetEvenForNothing) {
    RangeObservableCollection<int> c;
    Recorder<int> r(c);
    c.AddRange({}, Action::Reset);
    c.AddRange({7, 8}, Action::Reset);
    EXPECT_EQ(Items(c), (std::vector<int>{7, 8}));
    ASSERT_EQ(r.changes.size(), 2u);
    EXPECT_EQ(r.changes[0].Action, Action::Reset);
    EXPECT_EQ(r.changes[1].Action, Action::Reset);
    EXPECT_EQ(r.events.size(), 6u);
}

TEST(RangeObservableCollectionTest, RemoveRangeReportsExactlyTheRemovedItemsAndLeavesTheCallersListAlone) {
    RangeObservableCollection<int> c(std::vector<int>{1, 2, 2, 3});
    Recorder<int> r(c);
    const std::vector<int> request = {2, 9, 3};
    c.RemoveRange(request, Action::Remove);
    EXPECT_EQ(request, (std::vector<int>{2, 9, 3}));
    // One occurrence per listed item.
    EXPECT_EQ(Items(c), (std::vector<int>{1, 2}));
    EXPECT_EQ(r.events, kCountIndexerChange);
    EXPECT_EQ(r.changes[0].Action, Action::Remove);
    EXPECT_EQ(r.changes[0].OldItems, (std::vector<int>{2, 3}));
    EXPECT_EQ(r.changes[0].OldStartingIndex, -1);
}

TEST(RangeObservableCollectionTest, RemoveRangeInResetModeAlsoReportsTheCount) {
    RangeObservableCollection<int> c(std::vector<int>{1, 2, 3});
    Recorder<int> r(c);
    c.RemoveRange({1, 3});
    EXPECT_EQ(Items(c), std::vector<int>{2});
    EXPECT_EQ(r.events, kCountIndexerChange);
    EXPECT_EQ(r.changes[0].Action, Action::Reset);
}

TEST(RangeObservableCollectionTest, ReplaceLeavesOneItemWithOneReset) {
    RangeObservableCollection<std::string> c(std::vector<std::string>{"a", "b", "c"});
    Recorder<std::string> r(c);
    c.Replace("z");
    EXPECT_EQ(c.ToVector(), std::vector<std::string>{"z"});
    EXPECT_EQ(r.events, kCountIndexerChange);
    EXPECT_EQ(r.changes[0].Action, Action::Reset);

    c.ReplaceRange(c); // from itself
    EXPECT_EQ(c.ToVector(), std::vector<std::string>{"z"});
}

TEST(RangeObservableCollectionTest, WrongModesAndReentrancyFailBeforeAnyChange) {
    RangeObservableCollection<int> c(std::vector<int>{1});
    Recorder<int> r(c);
    for (Action mode : {Action::Remove, Action::Replace, Action::Move}) {
        EXPECT_THROW(c.AddRange({2}, mode), ArgumentException);
    }
    for (Action mode : {Action::Add, Action::Replace, Action::Move}) {
        EXPECT_THROW(c.RemoveRange({1}, mode), ArgumentException);
    }
    try {
        c.AddRange({2}, Action::Remove);
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "mode");
    }
    EXPECT_EQ(Items(c), std::vector<int>{1});
    EXPECT_TRUE(r.events.empty());

    int thrown = 0;
    c.CollectionChanged.Add([&](ObservableCollection<int>&, const auto&) {
        try {
            c.AddRange({5});
        } catch (const InvalidOperationException&) {
            ++thrown;
        }
        try {
            c.ReplaceRange(std::vector<int>{});
        } catch (const InvalidOperationException&) {
            ++thrown;
        }
    });
    c.AddRange({2});
    EXPECT_EQ(thrown, 2);
    EXPECT_EQ(Items(c), (std::vector<int>{1, 2}));
}

} // namespace
} // namespace platform::core
