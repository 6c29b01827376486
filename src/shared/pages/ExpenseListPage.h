#pragma once

#include "platform/async/Task.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Page.h"
#include "platform/forms/Value.h"

#include <memory>

namespace kelo {

class ExpenseListViewModelB;
class ListPageScaffold;

// The expenses of the short editor's kind for the chosen vehicle and year,
// under the summary header. The toolbar's add and a tapped row open the
// short editor; a row's delete action asks first. Each appearance reloads,
// so the list follows the editor and the vehicle chooser; the list slides
// into place when the page first shows.
class ExpenseListPage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(ExpenseListPage, platform::forms::ContentPage)

    ExpenseListPage();
    ~ExpenseListPage() override;

    const std::shared_ptr<ExpenseListViewModelB>& ViewModel() const noexcept { return viewModel_; }

protected:
    void OnAppearing() override;

private:
    platform::async::Task<> AddAsync();
    platform::async::Task<> EditAsync(platform::forms::Value item);
    platform::async::Task<> LoadAsync();

    std::shared_ptr<ExpenseListViewModelB> viewModel_;
    std::shared_ptr<platform::forms::ListView> list_;
    std::unique_ptr<ListPageScaffold> scaffold_;
};

} // namespace kelo
