/*
 * Shows a list of expenses under a header and opens the editor from it. The constructor wires
 * list, view model and handlers together, but fetches nothing; loading starts in OnAppearing and
 * runs through the view model. The list fills through its binding to the view model's Expenses,
 * while toolbar, taps and header callbacks start coroutines through StartWork, each with a phrase
 * for what was under way.
 */
#include "shared/pages/ExpenseListPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/ExpenseEditPage.h"
#include "shared/pages/ExpensePages.h"
#include "shared/pages/ListPageScaffold.h"
#include "shared/ui/rows/ItemView01.h"
#include "shared/viewmodels/ExpenseListViewModelB.h"
#include "shared/viewmodels/StartWork.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// One expense's card, with the delete action on the list's view model.
std::shared_ptr<DataTemplate> RowTemplate(const std::shared_ptr<ExpenseListViewModelB>& viewModel) {
    // The lambda holds its own shared pointer, so the view model lives as long as the template
    // does. The command comes from the view model, but its parameter is bound to the row's own
    // item, so one command serves every row.
    return Template([viewModel] {
        return Make<ViewCell>({}, Id("RowCell"),
                              Make<MenuItem>({{"Text", AppResources::DeleteText()},
                                              {"IsDestructive", true},
                                              {"Command", viewModel->DeleteCommand()},
                                              {"CommandParameter", Bind(".")}}),
                              std::make_shared<ItemView02>());
    });
}

} // namespace

ExpenseListPage::ExpenseListPage() {
    // Building the list here also fills list_ through Ref, so this must stay ahead of the tap
    // handler and the item template below, which dereference it.
    scaffold_ = std::make_unique<ListPageScaffold>(
        *this,
        Make<ListView>({{"ItemsSource", Bind("Expenses")},
                        {"RowHeight", 90},
                        {"SelectionMode", ListViewSelectionMode::Single}},
                       Id("ExpenseItemsList"), Ref(list_)),
        ListPageMessage{.Path = "EmptyText"});
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    SetFlowDirection(Device::FlowDirection());
    SetTitle(AppResources::ExpenseKindText07());
    // Made before the header and the row template, since both take objects from it.
    viewModel_ = std::make_shared<ExpenseListViewModelB>(std::make_shared<VehicleFacade>(),
                                                         std::make_shared<ExpenseFacade>(), Navigation(),
                                                         ExpensePageMakersForPages());
    SetBindingContext(viewModel_);
    // The page counts as busy from the start, before OnAppearing has begun the first load.
    viewModel_->SetIsBusy(true);
    ToolbarItems().Add(std::make_shared<ToolbarItem>(std::string(AppConstants::AddToolbarText), "", [this] {
        StartWork(AddAsync(), "opening the expense editor");
    }));
    viewModel_->SetIsEmpty(true);
    list_->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs& args) {
        StartWork(EditAsync(args.Item), "opening an expense");
    });
    // The two callbacks differ in reach: the vehicle one opens a choice, while the year one only
    // reloads the expenses, without running InitializeAsync again.
    scaffold_->AddYearHeader(
        viewModel_->YearOptions(),
        [this] { StartWork(viewModel_->ChooseVehicleAsync(), "opening the vehicle choice"); },
        [this] { StartWork(viewModel_->LoadExpensesAsync(), "loading the expenses of a year"); },
        ExpenseListHeader::Paths{});
    list_->SetItemTemplate(RowTemplate(viewModel_));
}

// Defined here because the unique_ptr needs the complete ListPageScaffold to delete it, and the
// header only declares that class.
ExpenseListPage::~ExpenseListPage() = default;

void ExpenseListPage::OnAppearing() { StartWork(LoadAsync(), "loading the expenses"); }

// The vehicle row is built only after initialization has finished, so it draws on loaded data.
platform::async::Task<> ExpenseListPage::LoadAsync() {
    auto loading = viewModel_->InitializeAsync();
    co_await loading;
    viewModel_->BuildVehicleRow();
}

platform::async::Task<> ExpenseListPage::AddAsync() {
    auto pushing = Navigation().PushAsync(std::make_shared<ExpenseEditPage>(0, nullptr));
    co_await pushing;
}

// The item is taken by value, so the coroutine frame keeps its own copy after the tap event's
// arguments are gone. Editing passes 1 and the tapped expense, where AddAsync passes 0 and no
// expense.
platform::async::Task<> ExpenseListPage::EditAsync(Value item) {
    auto pushing = Navigation().PushAsync(std::make_shared<ExpenseEditPage>(1, item.As<std::shared_ptr<ExpenseModel>>()));
    co_await pushing;
}

} // namespace kelo
