// The frame every facade call runs in, shown on the RecordT01 facade: one
// unit of work per call, disposed once after the store is done, on success
// and failure alike; failures reach the caller as they were raised; calls
// that overlap work on contexts of their own over the same file.
#include "shared/data/facades/FacadeTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/RecordT01Facade.h"

#include <typeinfo>

namespace facadetest {
namespace {

using storetest::FakeRecordT01Cloud;

std::shared_ptr<RecordT01> NewRecord(std::string text, bool flag = false) {
    auto record = std::make_shared<RecordT01>();
    record->Id = Guid::NewGuid();
    record->Detail5 = std::move(text);
    record->RecordFlag = flag;
    return record;
}

// A RecordT01 synchroniser whose uploads stay unfinished until the test
// releases them, each holding the call that made it in the middle of its work.
class HoldingRecordT01Cloud final : public FakeRecordT01Cloud {
public:
    using FakeRecordT01Cloud::FakeRecordT01Cloud;

    Task<> UploadAsync(std::shared_ptr<RecordT01Model> model) override {
        (void)FakeRecordT01Cloud::UploadAsync(std::move(model));
        held_.emplace_back();
        return held_.back().Task();
    }
    std::size_t Held() const { return held_.size(); }
    // Completes the n-th upload still held, counted from the oldest.
    void Release(std::size_t n) {
        auto held = held_.at(n);
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(n));
        held.SetResult();
    }

private:
    std::vector<TaskCompletionSource<>> held_;
};

class FacadeFrameTest : public FacadeTest {
protected:
    std::shared_ptr<HoldingRecordT01Cloud> HoldUploads() {
        auto holding = std::make_shared<HoldingRecordT01Cloud>("RecordT01", cloud.journal);
        platform::core::DependencyService::Register<IRecordT01CloudService>(holding);
        CloudOn();
        return holding;
    }
};

TEST_F(FacadeFrameTest, TheUnitOfWorkIsDisposedAfterTheStoreCompletesAndBeforeTheCallDoes) {
    auto cloudHold = HoldUploads();
    auto facade = Watch<RecordT01Facade>();

    auto adding = facade.AddAsync(NewRecord("held"));
    auto observed = NoteCompletion(adding, journal);
    ASSERT_EQ(cloudHold->Held(), 1u);
    EXPECT_FALSE(adding.IsCompleted());
    EXPECT_EQ(Events(), (std::vector<std::string>{"open 1"}));
    EXPECT_EQ(CountRows<RecordT01>(), 1) << "the row is saved before the upload is awaited";

    cloudHold->Release(0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"open 1", "dispose 1", "completed"}));
    EXPECT_EQ(Await(adding), 1);
    EXPECT_TRUE(observed.IsCompleted());
}

TEST_F(FacadeFrameTest, AFailingStoreOperationDisposesOnceAndFaultsWithTheStoresOwnError) {
    auto facade = Watch<RecordT01Facade>();
    auto adding = facade.AddAsync(nullptr);

    EXPECT_EQ(Events(), (std::vector<std::string>{"open 1", "dispose 1"}));
    try {
        std::rethrow_exception(FailureOf(adding));
    } catch (const platform::core::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "record");
    }
}

TEST_F(FacadeFrameTest, ADatabaseErrorReachesTheCallerAsTheStoreRaisesIt) {
    // An expense of a vehicle that is not stored breaks a foreign key at the save.
    auto orphan = std::make_shared<Expense>();
    orphan->VehicleId = Guid::NewGuid();
    std::exception_ptr direct;
    try {
        Run<ExpenseStore>([&](auto& store) { return store.AddAsync(orphan); });
    } catch (...) {
        direct = std::current_exception();
    }
    ASSERT_TRUE(direct);

    auto facade = Watch<ExpenseFacade>();
    auto orphanAgain = std::make_shared<Expense>();
    orphanAgain->VehicleId = orphan->VehicleId;
    const auto failure = FailureOf(facade.AddAsync(orphanAgain));
    ASSERT_TRUE(failure);
    EXPECT_EQ(Events(), (std::vector<std::string>{"open 1", "dispose 1"}));

    auto describe = [](const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return std::string(typeid(e).name()) + ": " + e.what();
        }
    };
    EXPECT_EQ(describe(failure), describe(direct));
    EXPECT_EQ(CountRows<Expense>(), 0);
}

TEST_F(FacadeFrameTest, AContextThatCannotBeCreatedFaultsTheCallAndLeavesNothingToDispose) {
    const auto unreachable = DatabasePath().parent_path() / "no such folder" / "logbook.db3";
    platform::core::DependencyService::Register<IFileService>(
        std::make_shared<testsupport::TemporaryFileService>(unreachable));
    std::string expected;
    try {
        AppDbContext context;
    } catch (const std::exception& error) {
        expected = error.what();
    }
    ASSERT_FALSE(expected.empty());

    auto facade = Watch<RecordT01Facade>();
    auto reading = facade.GetAllAsync(false);

    ASSERT_TRUE(reading.IsFaulted()) << "the failure travels in the task, not as a throw from the call";
    try {
        std::rethrow_exception(reading.Exception());
    } catch (const std::exception& error) {
        EXPECT_EQ(error.what(), expected);
    }
    EXPECT_TRUE(Events().empty());
}

TEST_F(FacadeFrameTest, CallsInterleavedOnTheDispatcherEachWorkOnAContextOfTheirOwn) {
    auto cloudHold = HoldUploads();
    auto facade = Watch<RecordT01Facade>();
    const auto first = NewRecord("first");
    const auto second = NewRecord("second");
    Task<int> firstAdd, secondAdd;
    Task<IRecordT01Facade::RecordList> listed;

    // Both adds are started and held by their uploads, each with its context
    // open on the same file; a read runs in between; their uploads complete
    // in the other order, as the platform posts them back.
    platform::async::Dispatcher dispatcher;
    dispatcher.Post([&] { firstAdd = facade.AddAsync(first); });
    dispatcher.Post([&] { secondAdd = facade.AddAsync(second); });
    dispatcher.Post([&] {
        if (cloudHold->Held() == 2 && !firstAdd.IsCompleted() && !secondAdd.IsCompleted())
            journal->events.push_back("both in flight");
        listed = facade.GetAllAsync(false);
    });
    dispatcher.Post([&] {
        journal->events.push_back("release second");
        cloudHold->Release(1);
    });
    dispatcher.Post([&] {
        EXPECT_TRUE(secondAdd.IsCompleted());
        EXPECT_FALSE(firstAdd.IsCompleted());
        journal->events.push_back("release first");
        cloudHold->Release(0);
    });
    dispatcher.RunUntilIdle();

    EXPECT_EQ(Events(), (std::vector<std::string>{"open 1", "open 2", "both in flight", "open 3", "dispose 3",
                                                  "release second", "dispose 2", "release first", "dispose 1"}));
    EXPECT_EQ(Await(firstAdd), 1);
    EXPECT_EQ(Await(secondAdd), 1);
    EXPECT_EQ(Keys(Await(listed)).size(), 2u) << "each held call's row was saved before its upload";
    EXPECT_EQ(Read<RecordT01>(first->Id)->Detail5, "first");
    EXPECT_EQ(Read<RecordT01>(second->Id)->Detail5, "second");
    EXPECT_EQ(CloudCalls(), (storetest::Journal{Call("RecordT01", "upload", first->Id),
                                                Call("RecordT01", "upload", second->Id)}));
}

TEST_F(FacadeFrameTest, EveryCallOpensAFreshContextSoNothingTrackedCarriesOver) {
    auto facade = Watch<RecordT01Facade>();
    auto record = NewRecord("original");
    ASSERT_EQ(Await(facade.AddAsync(record)), 1);
    const auto listed = Await(facade.GetAllAsync(false));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed.front(), record) << "read back by a new context, not handed out from the adding one";

    listed.front()->Detail5 = "edited";
    EXPECT_EQ(Await(facade.UpdateAndSaveAsync(listed.front())), 1);
    EXPECT_EQ(Read<RecordT01>(record->Id)->Detail5, "edited");
    EXPECT_EQ(Events(), (std::vector<std::string>{"open 1", "dispose 1", "open 2", "dispose 2", "open 3",
                                                  "dispose 3"}));
}

} // namespace
} // namespace facadetest
