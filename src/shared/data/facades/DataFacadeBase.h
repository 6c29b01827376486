#pragma once

#include "platform/async/Task.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/UnitOfWork.h"

#include <memory>
#include <concepts>
#include <type_traits>
#include <utility>

namespace kelo {

// What every data facade shares: the frame of one data call.
//
// Each call has its own context: a call opens a context on the database file
// (bringing its schema up to date), wraps it in a unit of work, builds one
// store on it, awaits one store operation and disposes the unit of work, and
// with it the context, however the operation ended. Nothing outlives the
// call, so calls may overlap without sharing tracked rows or a transaction:
// each works on a connection of its own and only the database file is
// shared. (The connection under a context is one that an earlier call gave
// back when one is idle: a call so need not read the file's schema anew.)
//
// Who saves: the store, never the facade or the repositories. A store
// operation that writes ends with one save of the unit of work (or runs a
// raw command that writes at once), so a call writes in one transaction.
// Where a write needs more than one step (a merge and the save of what it
// added, a delete with the rows it owns, an entry with the documents it
// attaches) the store opens a transaction scope around the steps; the scopes
// inside it (the save's own, a repository's) nest as savepoints, so the
// whole commits or rolls back as one.
//
// Cloud failures: the synchroniser calls come after the commit. Their
// failure is logged, not raised (StoreBase::RunCloudStepAsync): the write
// stands, the next full synchronisation catches up, and a failed cloud
// delete is remembered to be retried before the next import. Everything
// else, a failure to open or migrate the file included, reaches the caller
// unchanged through the returned task.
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
        requires(!std::is_member_function_pointer_v<Body>)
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

    // One data call of a store operation that needs nothing but the call's
    // arguments: Run<Store>(&Store::X, args...). Reference parameters stay
    // references; the operation is called before the frame first suspends,
    // so the arguments need to live only until this returns.
    template <class Store, class Owner, class Result, class... Params>
        requires std::derived_from<Store, Owner>
    Result Run(Result (Owner::*operation)(Params...), std::type_identity_t<Params>... args) const {
        return Run<Store>([&](Store& store) { return (store.*operation)(std::forward<Params>(args)...); });
    }

    // The task of convert applied to what operation yields. As the body of a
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
