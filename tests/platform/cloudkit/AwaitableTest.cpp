/*
 * Checks when and where a coroutine continues after awaiting a database call. Each call is wrapped
 * in AwaitAndNote, which records its outcome and thread in a Resumption. The tests look at that
 * note before and after running the main dispatcher, since nothing may continue until it runs.
 */
#include "CloudTestSupport.h"

#include <functional>
#include <thread>

namespace cloudtest {
namespace {

class Awaitables : public CloudTest {};

// Awaits the task in a coroutine and notes where it continued.
struct Resumption {
    bool resumed = false;
    std::thread::id thread;
    // Stays -1 until the awaited task ends, then holds 0 for success or the cloud error's code.
    int code = -1;
};

// The note is held by reference and must outlive the coroutine. Other exception types are not
// caught here and would leave resumed false.
template <class T>
Task<> AwaitAndNote(Task<T> task, Resumption& note) {
    try {
        (void)co_await std::move(task);
        note.code = 0;
    } catch (const CloudErrorException& error) {
        note.code = error.Error().Code();
    }
    note.resumed = true;
    note.thread = std::this_thread::get_id();
}

CLOUD_STORES(Awaitables);

TEST_P(Awaitables, ResumeOnlyWhenTheMainDispatcherRuns) {
    auto photo = NewRecord("Photo", "p1");
    struct Case {
        const char* name;
        std::function<Task<>(Resumption&)> start;
        int code;
    };
    // The order matters, because the cases share one database: "p1" is saved before it is fetched
    // and deleted, and the zone "Other" is deleted before the case that expects it missing.
    const Case cases[] = {
        {"save record", [&](Resumption& note) { return AwaitAndNote(Db().SaveRecordAsync(photo), note); }, 0},
        {"fetch record", [&](Resumption& note) { return AwaitAndNote(Db().FetchRecordAsync(Id("p1")), note); }, 0},
        {"fetch missing record",
         [&](Resumption& note) { return AwaitAndNote(Db().FetchRecordAsync(Id("none")), note); },
         ErrorCode::UnknownItem},
        {"delete record", [&](Resumption& note) { return AwaitAndNote(Db().DeleteRecordAsync(Id("p1")), note); }, 0},
        {"save zone",
         [&](Resumption& note) { return AwaitAndNote(Db().SaveRecordZoneAsync(RecordZone("Other")), note); }, 0},
        {"fetch zone", [&](Resumption& note) { return AwaitAndNote(Db().FetchRecordZoneAsync(Zone()), note); }, 0},
        {"fetch all zones", [&](Resumption& note) { return AwaitAndNote(Db().FetchAllRecordZonesAsync(), note); }, 0},
        {"delete zone",
         [&](Resumption& note) { return AwaitAndNote(Db().DeleteRecordZoneAsync(RecordZoneID{"Other"}), note); }, 0},
        {"fetch missing zone",
         [&](Resumption& note) { return AwaitAndNote(Db().FetchRecordZoneAsync(RecordZoneID{"Other"}), note); },
         ErrorCode::ZoneNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Resumption note;
        // The call starts here, not when the table is built, so each case sees the state left by
        // the one before.
        Task<> awaiting = c.start(note);
        EXPECT_FALSE(note.resumed) << "nothing continues before the dispatcher runs";
        EXPECT_FALSE(awaiting.IsCompleted());

        Dispatcher::Main().RunUntilIdle();
        EXPECT_TRUE(note.resumed);
        EXPECT_EQ(note.thread, std::this_thread::get_id());
        EXPECT_EQ(note.code, c.code);
    }
}

TEST_P(Awaitables, CallFromAWorkerThreadCompletesOnTheMainThread) {
    ASSERT_EQ(Save(Db(), NewRecord("Photo", "p1")).Code(), 0);
    Task<RecordPtr> fetch;
    // The worker just starts the fetch. After the join that thread is gone, so the completion has
    // to come from the dispatcher run below.
    std::thread worker([&] { fetch = Db().FetchRecordAsync(Id("p1")); });
    worker.join();
    EXPECT_FALSE(fetch.IsCompleted());

    Resumption note;
    // Passes a copy of the task, so that fetch can still be asked for its result at the end.
    Task<> awaiting = AwaitAndNote(fetch, note);
    Dispatcher::Main().RunUntilIdle();
    EXPECT_TRUE(note.resumed);
    EXPECT_EQ(note.thread, std::this_thread::get_id());
    EXPECT_EQ(fetch.Result()->Id(), Id("p1"));
}

} // namespace
} // namespace cloudtest
