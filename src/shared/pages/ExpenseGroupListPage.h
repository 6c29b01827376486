#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/Page.h"

#include <memory>

namespace kelo {

class ExpensesListView;
class ExpenseListHeader;
class ExpenseListViewModel;

// The expenses of the chosen vehicle, of every kind, under the summary
// header (vehicle, year, total). The toolbar's add opens the expense form; a
// tapped row is the list's ItemActivated, which the head turns into opening
// its expense; a row's delete action asks first. Each appearance reloads, so the list follows the form
// and the vehicle chooser. The search of the navigation bar is the head's.
class ExpenseGroupListPage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(ExpenseGroupListPage, platform::forms::ContentPage)

    ExpenseGroupListPage();
    ~ExpenseGroupListPage() override;

    const std::shared_ptr<ExpenseListViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<ExpensesListView>& ExpensesList() const noexcept { return expensesList_; }

protected:
    void OnAppearing() override;

private:
    platform::async::Task<> AddAsync();
    platform::async::Task<> LoadAsync();

    std::shared_ptr<ExpenseListViewModel> viewModel_;
    std::unique_ptr<ExpenseListHeader> header_;
    std::shared_ptr<ExpensesListView> expensesList_;
    std::shared_ptr<platform::forms::StackLayout> busyPanel_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
    std::shared_ptr<platform::forms::Label> busyLabel_;
    std::shared_ptr<platform::forms::Label> messageLabel_;
};

} // namespace kelo
