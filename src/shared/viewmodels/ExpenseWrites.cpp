/*
 * Runs the facade's add, update and delete of one expense and turns a failed call into a logged
 * false, so that callers branch on a bool instead of catching. Only the delete goes on to tell the
 * owner itself, after its failure has been logged.
 */
#include "shared/viewmodels/ExpenseWrites.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "shared/viewmodels/ExpenseListParts.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <exception>
#include <string>
#include <utility>

namespace kelo::expensewrites {

using platform::async::Task;

Task<bool> StoreAsync(IExpenseFacade& facade, std::function<std::shared_ptr<Expense>()> record, bool update) {
    try {
        if (!update) {
            auto adding = facade.AddAsync(record());
            (void)co_await adding;
        } else {
            auto updating = facade.UpdateAndSaveAsync(record());
            // Zero reached rows raise no exception of their own, so one is thrown here to share
            // the handler below: logged, then false.
            if (co_await updating == 0) throw platform::core::InvalidOperationException("The expense is no longer stored");
        }
        co_return true;
    } catch (...) {
        platform::core::Log::Error(std::string(update ? "An expense could not be changed: " : "An expense could not be added: ") +
                                   ViewModelBase::DescribeFailure(std::current_exception()));
    }
    co_return false;
}

Task<bool> DeleteAsync(IExpenseFacade& facade, platform::core::Guid id) {
    bool deleted = false;
    try {
        auto deleting = facade.DeleteByIdAsync(id);
        (void)co_await deleting;
        deleted = true;
    } catch (...) {
        platform::core::Log::Warning("An expense could not be deleted: " +
                                     ViewModelBase::DescribeFailure(std::current_exception()));
    }
    // Shown out here because a catch handler cannot contain co_await; the flag carries the outcome
    // past it.
    if (!deleted) {
        auto showing = expenselist::ShowDeleteFailedAsync();
        co_await showing;
    }
    co_return deleted;
}

} // namespace kelo::expensewrites
