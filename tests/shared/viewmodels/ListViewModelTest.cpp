// The record list: loading into the one collection, the empty and load-error
// texts, deleting a row, and a delete that the owner is told failed.

#include "platform/async/Dispatcher.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ListView.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/RecordT04Model.h"
#include "shared/data/models/RowModels.h"
#include "shared/viewmodels/FailingRecordT04Facade.h"
#include "shared/viewmodels/ListViewModel.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::async::Task;

// Supplies the hooks that the list logic under test calls: a fetch in name order, the copy into a
// row model, the permission to delete, the delete itself and the two texts. Everything else the
// tests observe comes from the base class. Its calls are coroutines, so a test starts one, runs
// the main dispatcher until idle and only then checks the result.
class SampleList final : public ListViewModel<RecordT04Model, RecordT04> {
public:
    explicit SampleList(FailingRecordT04Facade& facade) : facade_(facade) {}

    // Read each time CanDeleteAsync runs, so a test can refuse one delete and allow the next on
    // the same list.
    bool mayDelete = true;

protected:
    std::string EmptyListText() const override { return "No records."; }
    std::string LoadErrorText() const override { return "Could not load."; }

    // In name order, so that a rename can move a row.
    Task<RecordList> FetchRecordsAsync() override {
        auto reading = facade_.GetAllAsync(false);
        auto records = co_await reading;
        // Sorts by the projected name; without the projection the record handles themselves would
        // be compared.
        std::ranges::sort(records, {}, [](const auto& record) { return record->Name; });
        co_return records;
    }
    void CopyToModel(const RecordT04& record, RecordT04Model& model) const override { ToModel(record, model); }
    Task<bool> CanDeleteAsync(const RecordT04Model&) override { co_return mayDelete; }
    Task<> DeleteFromStoreAsync(const RecordT04Model& row) override {
        // The row is used only before the await. The awaited result is dropped, so a failure gets
        // from here to the list only as an exception.
        auto deleting = facade_.DeleteByIdAsync(row.Id());
        (void)co_await deleting;
    }

private:
    // Borrowed, not owned: the facade has to outlive the list, so the tests declare it first.
    FailingRecordT04Facade& facade_;
};

class ListViewModelTest : public testsupport::ViewModelTest {
protected:
    // Returns only after the dispatcher has gone idle, so a following Load finds the record
    // stored.
    void Add(const std::string& name) {
        auto record = std::make_shared<RecordT04>();
        record->Name = name;
        (void)facade.AddAsync(record);
        platform::async::Dispatcher::Main().RunUntilIdle();
    }
    // As the page does: busy from creation, one load per showing.
    void Load() {
        // Set by the caller, so that a later check that the list is not busy proves the load
        // itself cleared the flag.
        list->SetIsBusy(true);
        (void)list->LoadRecordsAsync();
        platform::async::Dispatcher::Main().RunUntilIdle();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // A row without a name is listed as an empty string, so the count still matches the rows.
        for (const auto& row : list->Records()) names.push_back(row->Name().value_or(""));
        return names;
    }

    // Must stay above the list: the list's initializer takes a reference to it, and members are
    // destroyed in reverse order.
    FailingRecordT04Facade facade;
    std::shared_ptr<SampleList> list = std::make_shared<SampleList>(facade);
};

TEST_F(ListViewModelTest, LoadsShowTheRowsOrTheEmptyTextInTheSameCollectionAndEndTheBusyState) {
    // Taken before the first load and compared after the second, to prove that rows are put into
    // the same collection object and not into a replacement.
    auto* const records = &list->Records();
    Load();
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(list->Message(), "No records.");
    EXPECT_FALSE(list->IsBusy());

    Add("First");
    Add("Second");
    Load();
    EXPECT_FALSE(list->IsEmpty());
    EXPECT_EQ(list->Message(), std::nullopt);
    EXPECT_EQ(Names().size(), 2u);
    EXPECT_EQ(&list->Records(), records);
    // Nothing was stored in between, so a count of 4 here would mean that rows were appended and
    // not matched by key.
    Load();
    EXPECT_EQ(Names().size(), 2u) << "a reload keeps the rows";
}

// A reload that finds rows on show keeps them: the model of each kept key
// stays (only a changed row's property is raised), and the list hears of
// additions, removals and moves but never of a reset.
TEST_F(ListViewModelTest, AReloadKeepsTheShownModelsOfTheKeysItFindsAgain) {
    using Rows = std::map<char, std::string>; // key -> name
    // The letter stands for a record's identity: the same letter with another name is a rename, a
    // letter on one side only is an addition or a removal.
    struct Case {
        const char* what;
        Rows before, after;
    };
    // Berta still sorts between Anna and Carl, so that row stays in place. Anna renamed to Zora
    // turns the order Anna, Bert, Carl into Bert, Carl, Zora, so that row has to move.
    const Case cases[] = {
        {"one renamed", {{'a', "Anna"}, {'b', "Bert"}, {'c', "Carl"}}, {{'a', "Anna"}, {'b', "Berta"}, {'c', "Carl"}}},
        {"added", {{'a', "Anna"}, {'c', "Carl"}}, {{'a', "Anna"}, {'b', "Bert"}, {'c', "Carl"}, {'d', "Dora"}}},
        {"removed", {{'a', "Anna"}, {'b', "Bert"}, {'c', "Carl"}}, {{'a', "Anna"}, {'c', "Carl"}}},
        {"moved by a rename", {{'a', "Anna"}, {'b', "Bert"}, {'c', "Carl"}}, {{'a', "Zora"}, {'b', "Bert"}, {'c', "Carl"}}},
        {"empty to rows", {}, {{'a', "Anna"}, {'b', "Bert"}}},
        {"rows to empty", {{'a', "Anna"}, {'b', "Bert"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FailingRecordT04Facade store;
        const auto shown = std::make_shared<SampleList>(store);
        std::map<char, std::shared_ptr<RecordT04>> records;
        for (const auto& [key, name] : c.before) {
            records[key] = std::make_shared<RecordT04>();
            records[key]->Id = Guid::NewGuid();
            records[key]->Name = name;
            (void)store.AddAsync(records[key]);
        }
        shown->SetIsBusy(true);
        (void)shown->LoadRecordsAsync();
        platform::async::Dispatcher::Main().RunUntilIdle();

        // Holding the old models keeps them alive, so a newly made model cannot reuse an old
        // address and pass for a kept one.
        std::map<Guid, std::shared_ptr<RecordT04Model>> before;
        std::vector<std::string> raised;
        for (const auto& model : shown->Records()) {
            before[model->Id()] = model;
            // Attached after the first load, so only what the reload changes is recorded.
            model->PropertyChanged.Add([&raised](auto&, const platform::core::PropertyChangedEventArgs& e) {
                raised.push_back(e.PropertyName);
            });
        }
        bool reset = false;
        shown->Records().CollectionChanged.Add([&reset](auto&, const auto& change) {
            // Stays true once set, so a later change of another kind cannot hide a reset.
            reset = reset || change.Action == platform::core::NotifyCollectionChangedAction::Reset;
        });
        std::vector<std::string> listRaised;
        shown->PropertyChanged.Add([&listRaised](auto&, const platform::core::PropertyChangedEventArgs& e) {
            listRaised.push_back(e.PropertyName);
        });

        for (const auto& [key, record] : records)
            if (!c.after.contains(key)) (void)store.DeleteByIdAsync(record->Id);
        // Brings the store to the after state: unknown keys are added, changed names saved, equal
        // ones left untouched. In the "added" case only b and d are written.
        for (const auto& [key, name] : c.after) {
            if (!records.contains(key)) {
                records[key] = std::make_shared<RecordT04>();
                records[key]->Name = name;
                (void)store.AddAsync(records[key]);
            } else if (records[key]->Name != name) {
                records[key]->Name = name;
                (void)store.UpdateAndSaveAsync(records[key]);
            }
        }
        // Lets the store changes finish before the reload starts. The busy flag is not set this
        // time, since the list's own notifications are being recorded.
        platform::async::Dispatcher::Main().RunUntilIdle();
        (void)shown->LoadRecordsAsync();
        platform::async::Dispatcher::Main().RunUntilIdle();

        std::vector<std::string> names;
        for (const auto& [key, name] : c.after) names.push_back(name);
        // The map runs in key order but the list in name order: after the move the keys give Zora,
        // Bert, Carl, which sorts to Bert, Carl, Zora.
        std::ranges::sort(names);
        std::vector<std::string> shownNames;
        for (const auto& model : shown->Records()) {
            shownNames.push_back(model->Name().value_or(""));
            // Compares pointers, not contents; rows whose key is new are skipped.
            if (const auto kept = before.find(model->Id()); kept != before.end()) {
                EXPECT_EQ(model, kept->second) << "the model of a kept key stays";
            }
        }
        EXPECT_EQ(shownNames, names);
        EXPECT_FALSE(reset);
        // True for a key on both sides with different names. No case renames more than one row, so
        // exactly one "Name" notification is expected, and none for additions, removals or moves
        // alone.
        const bool renamed = std::ranges::any_of(c.before, [&](const auto& row) {
            return c.after.contains(row.first) && c.after.at(row.first) != row.second;
        });
        EXPECT_EQ(raised, renamed ? std::vector<std::string>{"Name"} : std::vector<std::string>{});
        EXPECT_EQ(shown->IsEmpty(), c.after.empty());
        EXPECT_EQ(shown->Message(), c.after.empty() ? std::optional<std::string>("No records.") : std::nullopt);
        // Going from or to an empty list is exempt, because the empty state and the message do
        // change there.
        if (!c.before.empty() && !c.after.empty()) {
            EXPECT_TRUE(listRaised.empty()) << "rows on show are not hidden while they reload";
        }
        // Also covers keys the case already deleted. A row left behind in storage that facades
        // share would break the next case's exact list of names.
        for (const auto& [key, record] : records) (void)store.DeleteByIdAsync(record->Id);
        platform::async::Dispatcher::Main().RunUntilIdle();
    }
}

// A reload of rows on show waits until no other work is queued (the
// screen's render of the editor that closed, asked for after the reload
// began) and reads only then: what that work wrote is shown, and the text a
// cancelled editor left in a row's model goes back to the stored one.
TEST_F(ListViewModelTest, AReloadOfShownRowsWaitsForTheQueuedWorkAndReadsAfterIt) {
    Add("Anna");
    Load();
    const auto row = list->Records()[0];
    // Changes only the model; the store still holds "Anna".
    row->SetName(std::string("Typed, then cancelled"));
    std::vector<std::string> seenFirst;
    (void)list->LoadRecordsAsync();
    // Posted after the reload was started, yet it must still see the typed text, which shows that
    // the reload has not copied anything so far.
    platform::async::Dispatcher::Main().Post([&] {
        seenFirst = Names();
        auto record = std::make_shared<RecordT04>();
        record->Name = "Bert";
        (void)facade.AddAsync(record);
    });
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(seenFirst, std::vector<std::string>{"Typed, then cancelled"}) << "the queued work ran first";
    // "Anna" shows the stored name was copied over the typed one, "Bert" that the read came after
    // the posted add.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Bert"}));
    EXPECT_EQ(list->Records()[0], row);
    EXPECT_FALSE(list->IsBusy());
}

TEST_F(ListViewModelTest, AListGoneBeforeItsReloadRanIsLeftAlone) {
    Add("Anna");
    Load();
    // The task is kept so that its end can be checked: the reload has to complete even though the
    // fixture's reference to the list is dropped while it is pending.
    auto reloading = list->LoadRecordsAsync();
    list.reset();
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_TRUE(reloading.IsCompleted());
}

TEST_F(ListViewModelTest, AFailedLoadShowsTheLoadErrorTextAndKeepsTheRows) {
    Add("First");
    Load();
    facade.fail = true;
    Load();
    // The empty state is not the same as having no rows: after a failed load it is true, with the
    // error as message, while the old row stays in the collection.
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(list->Message(), "Could not load.");
    EXPECT_FALSE(list->IsBusy());
    EXPECT_EQ(Names(), (std::vector<std::string>{"First"}));
    // A failed load is told by the list's message alone, unlike a failed delete, which raises an
    // alert.
    EXPECT_FALSE(driver.Alerts().HasPending());

    const auto row = list->Records()[0];
    facade.fail = false;
    Load();
    EXPECT_FALSE(list->IsEmpty());
    EXPECT_EQ(list->Message(), std::nullopt);
    // The row kept through the failure is matched again by the next good load, so its model is
    // still the same object.
    EXPECT_EQ(list->Records()[0], row);
}

TEST_F(ListViewModelTest, DeletingTheLastRowShowsTheEmptyTextWithoutAReload) {
    Add("Only");
    Load();
    auto row = list->Records()[0];
    list->mayDelete = false;
    list->DeleteCommand()->Execute(platform::forms::Value(row));
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(list->Records().Count(), 1u) << "a refused delete keeps the row";

    list->mayDelete = true;
    list->DeleteCommand()->Execute(platform::forms::Value(row));
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(list->Records().Count(), 0u);
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(list->Message(), "No records.");
    EXPECT_FALSE(list->IsBusy());
    // Reads the store again, which tells a real delete from a row merely taken out of the
    // collection.
    Load();
    EXPECT_TRUE(list->IsEmpty()) << "the row is gone from the database too";
}

TEST_F(ListViewModelTest, AFailedDeleteKeepsTheRowAndIsShownToTheOwner) {
    Add("Only");
    Load();
    // Set only after the load, so that the delete is the one call that fails.
    facade.fail = true;
    list->DeleteCommand()->Execute(platform::forms::Value(list->Records()[0]));
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(list->Records().Count(), 1u);
    EXPECT_FALSE(list->IsBusy());
    EXPECT_NE(driver.Alerts().DescribePending().find("database is locked"), std::string::npos);
    driver.Press(AppResources::OkButtonText());
}

TEST_F(ListViewModelTest, BindingsReachTheRowsTheMessageAndTheRowCommand) {
    Add("Only");
    Load();
    auto rows = std::make_shared<platform::forms::ListView>();
    auto message = std::make_shared<platform::forms::Label>();
    rows->SetBinding(platform::forms::ListView::ItemsSourceProperty, "Records");
    message->SetBinding(platform::forms::Label::TextProperty, "Message");
    const platform::forms::Value context(std::static_pointer_cast<ListViewModel<RecordT04Model, RecordT04>>(list));
    rows->SetBindingContext(context);
    message->SetBindingContext(context);
    // The row is there as soon as the context is set, before the dispatcher runs again.
    EXPECT_EQ(rows->Count(), 1u);
    (void)list->DeleteRecordAsync(list->Records()[0]);
    platform::async::Dispatcher::Main().RunUntilIdle();
    // Both controls follow the delete through their bindings, with no reload and no new context.
    EXPECT_EQ(message->Text(), "No records.");
    EXPECT_EQ(rows->Count(), 0u);
}

} // namespace
} // namespace kelo
