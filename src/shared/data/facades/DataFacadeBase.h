#pragma once

#include "platform/async/Task.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/UnitOfWork.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace kelo {

// What every data facade shares: the frame of one data call. A call opens a
// context of its own on the database file (bringing its schema up to date),
// wraps it in a unit of work, builds one store on it, awaits one store
// operation and disposes the unit of work, and with it the context, however
// the operation ended. Nothing outlives the call, so calls may overlap: each
// works on a connection of its own and only the database file is shared. A
// failure reaches the caller unchanged through the returned task. (The
// connection under a context is one that an earlier call gave back when one
// is idle: a call so need not read the file's schema anew.)
//
// A facade object holds nothing; it only has to exist while a call is being
// started (the frame opens its context before its first suspension).
class DataFacadeBase {
public:
    DataFacadeBase() = default;
    virtual ~DataFacadeBase() = default;
    DataFacadeBase(const DataFacadeBase&) = delete;
    DataFacadeBase& operator=(const DataFacadeBase&) = delete;

protected:
    // A new context on the file service's database file, its schema brought
    // up to date. Errors of opening or migrating the file pass through.
    std::unique_ptr<AppDbContext> CreateContext() const { return std::make_unique<AppDbContext>(); }

    // The unit of work of one call, owning the call's context. Virtual so
    // that a test can watch when units of work are opened and disposed.
    virtual std::unique_ptr<UnitOfWork> OpenUnitOfWork() const {
        return std::make_unique<UnitOfWork>(CreateContext());
    }

    // One data call: a new unit of work and a new Store on it, then the task
    // that body(store) returns is awaited and its result (or failure) handed
    // on after the unit of work has been disposed. The body runs while the
    // unit of work is open, so a conversion of the store's result belongs in it.
    // A body that finished when it returned (every read of the file does) is
    // handed on as it is, without a frame of its own.
    template <class Store, class Body>
    auto Run(Body body) const -> std::invoke_result_t<Body&, Store&> {
        using Result = std::invoke_result_t<Body&, Store&>;
        try {
            UnitOfWorkScope scope(OpenUnitOfWork());
            auto store = std::make_unique<Store>(scope.Work());
            Result operation = body(*store);
            if (operation.IsCompleted()) return operation;
            return Finish(std::move(scope), std::move(store), std::move(operation));
        } catch (...) {
            return Result::FromException(std::current_exception());
        }
    }

    // The task of convert applied    // The task of convert applied to what operation yields. As the body of a
    // call, it converts the store's result while the unit of work is open.
    template <class T, class Convert>
    static auto Converted(platform::async::Task<T> operation, Convert convert)
        -> platform::async::Task<std::invoke_result_t<Convert&, const T&>> {
        const T value = co_await std::move(operation);
        co_return convert(value);
    }

private:
    // Disposes the unit of work when the call leaves the frame, on every path.
    class UnitOfWorkScope {
    public:
        explicit UnitOfWorkScope(std::unique_ptr<UnitOfWork> work) : work_(std::move(work)) {}
        ~UnitOfWorkScope() {
            if (work_) work_->Dispose();
        }
        UnitOfWorkScope(UnitOfWorkScope&&) noexcept = default;
        UnitOfWorkScope& operator=(UnitOfWorkScope&&) = delete;

        UnitOfWork& Work() const { return *work_; }

    private:
        std::unique_ptr<UnitOfWork> work_;
    };

    // The rest of a call whose body has yet to finish: the frame keeps the
    // unit of work and the store, which go (the store first) when it has.
    template <class Store, class Result>
    static Result Finish([[maybe_unused]] UnitOfWorkScope scope, [[maybe_unused]] std::unique_ptr<Store> store,
                         Result operation) {
        if constexpr (std::is_same_v<Result, platform::async::Task<>>) {
            co_await std::move(operation);
        } else {
            co_return co_await std::move(operation);
        }
    }
};

} // namespace kelo
