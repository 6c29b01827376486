#pragma once

#include "platform/async/Task.h"
#include "platform/core/Guid.h"
#include "shared/data/facades/IExpenseFacade.h"

#include <functional>
#include <memory>

namespace kelo::expensewrites {

// The writes both expense editors and both expense lists make.

// Stores the expense that `record` makes, added or as the update of its
// stored row; true when it is stored. An update that reaches no row (deleted
// meanwhile, on another device) is no stored change. A failure, making the
// record included, is logged; the editor shows its own message.
platform::async::Task<bool> StoreAsync(IExpenseFacade& facade, std::function<std::shared_ptr<Expense>()> record,
                                       bool update);

// Deletes the stored expense; true when it is gone. A failure is logged and
// told to the owner.
platform::async::Task<bool> DeleteAsync(IExpenseFacade& facade, platform::core::Guid id);

} // namespace kelo::expensewrites
