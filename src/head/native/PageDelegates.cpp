/*
 * Turns search, swipe and filter gestures into calls on the interfaces behind them. The search
 * handlers start coroutines that set the view model's text and flags around its reload or search,
 * and the text comes from the shared search controller. The swipe delegate derives a page index
 * from the scroll offset and then updates the action item. The filter delegate maps a row to an
 * entry and starts its selection.
 */
#include "head/native/PageDelegates.h"

#include "platform/core/Errors.h"
#include "shared/ui/DialogHelper.h"
#include "shared/viewmodels/StartWork.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <cmath>
#include <exception>
#include <utility>

namespace kelo::head {

ExpenseSearchBarDelegate::ExpenseSearchBarDelegate(std::shared_ptr<SearchController> searchController,
                                                   std::shared_ptr<IExpenseSearchViewModel> viewModel)
    : searchController_(std::move(searchController)), viewModel_(std::move(viewModel)) {
    // A missing controller is refused here because CurrentText uses it unchecked; a missing view
    // model is allowed, and each method tests for it.
    if (!searchController_) throw platform::core::ArgumentNullException("searchController");
}

std::string ExpenseSearchBarDelegate::CurrentText() const { return searchController_->Text().value_or(std::string()); }

bool ExpenseSearchBarDelegate::SearchBarShouldBeginEditing() {
    if (!viewModel_) return true;
    // An empty field turns flag A on and B and C off. With text, A and B swap and C keeps its
    // value.
    if (CurrentText().empty()) {
        viewModel_->SetSearchFlagC(false);
        viewModel_->SetSearchFlagA(true);
        viewModel_->SetSearchFlagB(false);
    } else {
        viewModel_->SetSearchFlagA(false);
        viewModel_->SetSearchFlagB(true);
    }
    return true;
}

void ExpenseSearchBarDelegate::TextDidChange() { StartWork([this] { return TextChangedAsync(); }, "searching the expenses"); }
void ExpenseSearchBarDelegate::SearchButtonClicked() { StartWork([this] { return SearchAsync(); }, "searching the expenses"); }
void ExpenseSearchBarDelegate::CancelButtonClicked() { StartWork([this] { return CancelAsync(); }, "searching the expenses"); }

platform::async::Task<> ExpenseSearchBarDelegate::TextChangedAsync() {
    if (!viewModel_) co_return;
    // After the awaits only this local pointer is used, so the view model stays alive until the
    // step ends.
    auto viewModel = viewModel_;
    // The typed text itself is not read here: the list reloads whole.
    viewModel->SetSearchText(std::nullopt);
    auto reloading = viewModel->ReloadAsync();
    co_await std::move(reloading);
    viewModel->SetSearchFlagA(false);
    viewModel->SetSearchFlagB(!viewModel->ResultsHiddenFlag());
    // An empty list after the reload leads to a search as well; flags A and B already reflect the
    // reload and are not set again after it.
    if (viewModel->ResultCount() == 0) {
        auto searching = viewModel->SearchAsync();
        co_await std::move(searching);
    }
    // Cleared last, so flag D keeps its value if the reload or the search throws.
    viewModel->SetSearchFlagD(false);
}

platform::async::Task<> ExpenseSearchBarDelegate::SearchAsync() {
    if (!viewModel_) co_return;
    auto viewModel = viewModel_;
    viewModel->SetSearchText(CurrentText());
    auto searching = viewModel->SearchAsync();
    co_await std::move(searching);
    viewModel->SetSearchFlagA(false);
    viewModel->SetSearchFlagB(!viewModel->ResultsHiddenFlag());
}

platform::async::Task<> ExpenseSearchBarDelegate::CancelAsync() {
    if (!viewModel_) co_return;
    // Cancelling with text still in the field repeats the search for that text and leaves flags C
    // and D alone; only an empty field resets the search below.
    if (!CurrentText().empty()) {
        auto searching = SearchAsync();
        co_await std::move(searching);
        co_return;
    }
    viewModel_->SetSearchText(std::nullopt);
    viewModel_->SetSearchFlagC(false);
    viewModel_->SetSearchFlagA(true);
    viewModel_->SetSearchFlagB(false);
    viewModel_->SetSearchFlagD(false);
}

int PageIndexFor(double offsetX, double width) {
    // A strip not laid out yet has no width: it shows its first item.
    if (width <= 0) return 0;
    // With a width of 300, offset 140 gives floor(-0.03) + 1 = 0 and offset 160 gives floor(0.03)
    // + 1 = 1. A plain cast would cut -0.03 to 0 and show page 1 too early, hence the floor.
    return static_cast<int>(std::floor((offsetX - width / 2) / width)) + 1;
}

platform::async::Task<> CustomSwipeCollectionViewDelegate::ScrollViewDidEndDeceleratingAsync(double offsetX, double width) {
    std::string failure;
    try {
        page_.SetPageIndex(PageIndexFor(offsetX, width));
        page_.SetActionItemEnabled(page_.CurrentMediaKind() != kMediaKindWithoutAction);
    } catch (const std::exception& error) {
        // The message is kept for later because a coroutine may not await inside a catch block.
        failure = error.what();
    }
    if (failure.empty()) co_return;
    auto notice = DialogHelper::ShowNoticeAsync(std::move(failure));
    co_await std::move(notice);
}

ServiceFilterUICollectionViewDelegate::ServiceFilterUICollectionViewDelegate(std::shared_ptr<IServiceFilterOwner> owner)
    : owner_(std::move(owner)) {
    if (!owner_) throw platform::core::ArgumentNullException("owner");
}

bool ServiceFilterUICollectionViewDelegate::DidSelectItem(std::size_t row) {
    // Filters returns its own list, so the chosen entry can be moved out of it, and the row is
    // checked against the entries as they are now.
    auto filters = owner_->Filters();
    if (row >= filters.size()) return false;
    StartWork([owner = owner_, filter = std::move(filters[row])] { return owner->SelectFilterAsync(filter); },
              "choosing a filter");
    return true;
}

} // namespace kelo::head
