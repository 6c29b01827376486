#include "platform/core/RangeObservableCollection.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <numeric>
#include <random>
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

// Applies the reported changes to a copy of the former items, as a bound
// list does; fails on a change that does not fit the copy.
std::vector<int> Replayed(std::vector<int> items, const std::vector<NotifyCollectionChangedEventArgs<int>>& changes) {
    for (const auto& change : changes) {
        switch (change.Action) {
        case Action::Add:
            EXPECT_LE(static_cast<std::size_t>(change.NewStartingIndex), items.size());
            items.insert(items.begin() + change.NewStartingIndex, change.NewItems.begin(), change.NewItems.end());
            break;
        case Action::Remove: {
            const auto first = items.begin() + change.OldStartingIndex;
            EXPECT_TRUE(std::equal(change.OldItems.begin(), change.OldItems.end(), first));
            items.erase(first, first + static_cast<std::ptrdiff_t>(change.OldItems.size()));
            break;
        }
        case Action::Move: {
            EXPECT_EQ(items.at(static_cast<std::size_t>(change.OldStartingIndex)), change.OldItems.at(0));
            const int item = items[static_cast<std::size_t>(change.OldStartingIndex)];
            items.erase(items.begin() + change.OldStartingIndex);
            items.insert(items.begin() + change.NewStartingIndex, item);
            break;
        }
        default:
            ADD_FAILURE() << "a reconcile reports no Replace or Reset";
        }
    }
    return items;
}

TEST(RangeObservableCollectionTest, ReconcileReachesTheItemsWithChangesThatReplayedGiveThem) {
    struct Case {
        std::vector<int> before, after;
        std::size_t changes; // how many it reports
        std::size_t moves;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, 0, 0},
        {{}, {1, 2, 3}, 1, 0},
        {{1, 2, 3}, {}, 1, 0},
        {{1, 2, 3, 4, 5}, {1, 3, 5}, 2, 0},          // two runs removed
        {{1, 2, 3, 4, 5}, {1, 5}, 1, 0},             // one run removed
        {{2, 4}, {1, 2, 3, 4, 5}, 3, 0},             // added at the front, middle and end
        {{1, 4}, {1, 2, 3, 4}, 1, 0},                // one run added
        {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 1}, 1, 1},    // the first goes last: one move, not four
        {{1, 2, 3, 4, 5}, {5, 1, 2, 3, 4}, 1, 1},
        {{1, 2, 3, 4}, {4, 3, 2, 1}, 3, 3},
        {{1, 2, 3, 4, 5, 6}, {7, 6, 2, 8, 4, 1}, 6, 2}, // removed, added and moved at once
    };
    for (const auto& c : cases) {
        RangeObservableCollection<int> collection(c.before);
        Recorder<int> r(collection);
        collection.Reconcile(c.after);
        EXPECT_EQ(Items(collection), c.after);
        EXPECT_EQ(Replayed(c.before, r.changes), c.after);
        EXPECT_EQ(r.changes.size(), c.changes);
        EXPECT_EQ(std::ranges::count(r.changes, Action::Move, &NotifyCollectionChangedEventArgs<int>::Action), c.moves);
    }

    // Shuffled, thinned and topped up at random: the replay still fits.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<int> before(random() % 12), after;
        std::iota(before.begin(), before.end(), 0);
        for (const int item : before)
            if (random() % 4 != 0) after.push_back(item);
        const int added = static_cast<int>(random() % 4);
        for (int item = 100; item < 100 + added; ++item) after.push_back(item);
        std::shuffle(after.begin(), after.end(), random);
        RangeObservableCollection<int> collection(before);
        Recorder<int> r(collection);
        collection.Reconcile(after);
        ASSERT_EQ(Items(collection), after);
        ASSERT_EQ(Replayed(before, r.changes), after);
    }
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
