// The record list: loading into the one collection, the empty and load-error
// texts, deleting a row, and a delete that the owner is told failed.

#include "platform/async/Dispatcher.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ListView.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/RecordT04Model.h"
#include "shared/viewmodels/FailingRecordT04Facade.h"
#include "shared/viewmodels/ListViewModel.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::async::Task;

class SampleList final : public ListViewModel<RecordT04Model> {
public:
    explicit SampleList(FailingRecordT04Facade& facade) : facade_(facade) {}

    bool mayDelete = true;

protected:
    std::string EmptyListText() const override { return "No records."; }
    std::string LoadErrorText() const override { return "Could not load."; }

    Task<std::vector<ModelPtr>> FetchModelsAsync() override {
        auto reading = facade_.GetAllAsync(false);
        const auto records = co_await reading;
        std::vector<ModelPtr> models;
        for (const auto& record : records) {
            auto model = std::make_shared<RecordT04Model>();
            model->SetId(record->Id);
            model->SetName(record->Name);
            models.push_back(std::move(model));
        }
        co_return models;
    }
    Task<bool> CanDeleteAsync(const RecordT04Model&) override { co_return mayDelete; }
    Task<> DeleteFromStoreAsync(const RecordT04Model& row) override {
        auto deleting = facade_.DeleteByIdAsync(row.Id());
        (void)co_await deleting;
    }

private:
    FailingRecordT04Facade& facade_;
};

class ListViewModelTest : public testsupport::ViewModelTest {
protected:
    void Add(const std::string& name) {
        auto record = std::make_shared<RecordT04>();
        record->Name = name;
        (void)facade.AddAsync(record);
        platform::async::Dispatcher::Main().RunUntilIdle();
    }
    // As the page does: busy from creation, one load per showing.
    void Load() {
        list->SetIsBusy(true);
        (void)list->LoadRecordsAsync();
        platform::async::Dispatcher::Main().RunUntilIdle();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& row : list->Records()) names.push_back(row->Name().value_or(""));
        return names;
    }

    FailingRecordT04Facade facade;
    std::shared_ptr<SampleList> list = std::make_shared<SampleList>(facade);
};

TEST_F(ListViewModelTest, LoadsShowTheRowsOrTheEmptyTextInTheSameCollectionAndEndTheBusyState) {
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
    Load();
    EXPECT_EQ(Names().size(), 2u) << "a reload replaces the rows";
}

TEST_F(ListViewModelTest, AFailedLoadShowsTheLoadErrorTextAndKeepsTheRows) {
    Add("First");
    Load();
    facade.fail = true;
    Load();
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(list->Message(), "Could not load.");
    EXPECT_FALSE(list->IsBusy());
    EXPECT_EQ(Names(), (std::vector<std::string>{"First"}));
    EXPECT_FALSE(driver.Alerts().HasPending());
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
    Load();
    EXPECT_TRUE(list->IsEmpty()) << "the row is gone from the database too";
}

TEST_F(ListViewModelTest, AFailedDeleteKeepsTheRowAndIsShownToTheOwner) {
    Add("Only");
    Load();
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
    const platform::forms::Value context(std::static_pointer_cast<ListViewModel<RecordT04Model>>(list));
    rows->SetBindingContext(context);
    message->SetBindingContext(context);
    EXPECT_EQ(rows->Count(), 1u);
    (void)list->DeleteRecordAsync(list->Records()[0]);
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(message->Text(), "No records.");
    EXPECT_EQ(rows->Count(), 0u);
}

} // namespace
} // namespace kelo
