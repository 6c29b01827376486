/*
 * Decides whether a delete may go ahead: one pass over the use counts builds a notice, and only
 * when no count is above zero is the question put to the owner.
 */
#include "shared/viewmodels/DeleteCheck.h"

#include "shared/app/AppResources.h"
#include "shared/ui/DialogHelper.h"

#include <utility>

namespace kelo {

platform::async::Task<bool> ConfirmDeleteUnlessUsedAsync(std::vector<RecordCountItem> uses, std::string question,
                                                         bool showCounts) {
    // With showCounts, a use named Trips with count 3 adds the line "Trips: 3"; a use without text
    // adds an empty name.
    std::string message = AppResources::RecordInUseText() + "\n";
    bool inUse = false;
    for (const auto& use : uses)
        if (use.PairNumber > 0) {
            inUse = true;
            message += use.PairText.value_or("");
            if (showCounts) message += ": " + std::to_string(use.PairNumber);
            message += "\n";
        }
    if (inUse) {
        auto shown = DialogHelper::ShowNoticeAsync(std::move(message));
        co_await shown;
        co_return false;
    }
    auto asking = DialogHelper::ConfirmDestructiveAsync(std::move(question));
    co_return co_await asking;
}

} // namespace kelo
