#pragma once

// The fixture of the facade tests: the store fixture (a fresh database file,
// file storage, a fixed clock, the recording fake synchronisers), facades
// whose units of work are watched, and a fake date display service.
#include "shared/data/stores/StoreTestSupport.h"

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/DependencyService.h"
#include "shared/data/UnitOfWork.h"
#include "shared/data/facades/IDateDisplayService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace facadetest {

using namespace kelo;
using platform::async::Task;
using platform::async::TaskCompletionSource;
using repotest::Await;

// What the watched facades did, in order: "open N" when the N-th unit of
// work was opened, "dispose N" each time it was disposed; tests add their
// own lines in between.
struct FrameJournal {
    std::vector<std::string> events;
    int opened = 0;
};

class WatchedUnitOfWork final : public UnitOfWork {
public:
    WatchedUnitOfWork(std::unique_ptr<AppDbContext> context, std::shared_ptr<FrameJournal> journal, int number)
        : UnitOfWork(std::move(context)), journal_(std::move(journal)), number_(number) {}

protected:
    void Dispose(bool disposing) override {
        journal_->events.push_back("dispose " + std::to_string(number_));
        UnitOfWork::Dispose(disposing);
    }

private:
    std::shared_ptr<FrameJournal> journal_;
    int number_;
};

// A facade whose every call notes its unit of work in the journal; a call
// whose context cannot be created notes nothing.
template <class Facade>
class Watched final : public Facade {
public:
    explicit Watched(std::shared_ptr<FrameJournal> journal) : journal_(std::move(journal)) {}

protected:
    std::unique_ptr<UnitOfWork> OpenUnitOfWork() const override {
        auto context = this->CreateContext();
        const int number = ++journal_->opened;
        journal_->events.push_back("open " + std::to_string(number));
        return std::make_unique<WatchedUnitOfWork>(std::move(context), journal_, number);
    }

private:
    std::shared_ptr<FrameJournal> journal_;
};

// Dates as "<yyyy-MM-dd> mode <mode>", so that a test sees which date and
// which mode a text was made of.
class FakeDateDisplay final : public IDateDisplayService {
public:
    std::string GetDateText(DateTime date, int mode) override {
        ++calls;
        return Text(date, mode);
    }
    static std::string Text(DateTime date, int mode) {
        return date.ToString("yyyy-MM-dd") + " mode " + std::to_string(mode);
    }

    int calls = 0;
};

class FacadeTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        platform::core::DependencyService::Register<IDateDisplayService>(dates);
    }
    void TearDown() override {
        platform::core::DependencyService::Unregister<IDateDisplayService>();
        StoreTest::TearDown();
    }

    template <class Facade>
    Watched<Facade> Watch() const {
        return Watched<Facade>(journal);
    }
    const std::vector<std::string>& Events() const { return journal->events; }

    std::shared_ptr<FrameJournal> journal = std::make_shared<FrameJournal>();
    std::shared_ptr<FakeDateDisplay> dates = std::make_shared<FakeDateDisplay>();
};

// The keys of the records, in order; a single record gives one key or none.
template <class R>
std::vector<Guid> Keys(const std::vector<std::shared_ptr<R>>& records) {
    std::vector<Guid> keys;
    for (const auto& record : records) keys.push_back(record->Id);
    return keys;
}

// The task's failure, or nothing when it completed well.
template <class T>
std::exception_ptr FailureOf(const Task<T>& task) {
    EXPECT_TRUE(task.IsCompleted());
    return task.Exception();
}

// A coroutine that notes in the journal when the task it awaits completes.
template <class T>
Task<> NoteCompletion(Task<T> task, std::shared_ptr<FrameJournal> journal) {
    try {
        (void)co_await std::move(task);
        journal->events.push_back("completed");
    } catch (...) {
        journal->events.push_back("failed");
    }
}

} // namespace facadetest
