/*
 * Shows a list of expenses under a summary header and wires both to one ExpenseListViewModel. The
 * list takes its rows and its header's data from the view model by binding, while an
 * ExpenseListHeader supplies the header template and calls back when the vehicle row is tapped or
 * a year is chosen. Each appearance runs LoadAsync, which initializes the view model and then
 * builds the vehicle row. Lifetimes matter here: the header refers to the view model's year
 * options, and the list's header template refers to the header.
 */
#include "shared/pages/ExpenseGroupListPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Device.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/pages/ExpenseFormPage.h"
#include "shared/pages/ExpenseListHeader.h"
#include "shared/pages/ExpensePages.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/rows/TappableCells.h"
#include "shared/viewmodels/ExpenseListViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// One expense's row, with its actions on the list's view model.
std::shared_ptr<DataTemplate> RowTemplate(const std::shared_ptr<ExpenseListViewModel>& viewModel) {
    // The template keeps its own shared reference to the view model, so the commands stay valid
    // for as long as the list can make rows. A fresh cell is made on each call.
    return Template([viewModel] {
        auto cell = std::make_shared<TappableCellA>();
        cell->SetAutomationId("RowCell");
        // A row's binding context is its expense, not the list's view model. That is why the
        // command is passed as an object, while the parameter is bound to ".", the row's whole
        // item.
        cell->ContextActions().Add(Make<MenuItem>({{"Text", AppResources::ExpenseEditActionText()},
                                                   {"Command", viewModel->EditCommand()},
                                                   {"CommandParameter", Bind(".")}}));
        // The destructive mark only affects how the action is presented; the deletion itself goes
        // through DeleteCommand.
        cell->ContextActions().Add(Make<MenuItem>({{"Text", AppResources::DeleteText()},
                                                   {"IsDestructive", true},
                                                   {"Command", viewModel->DeleteCommand()},
                                                   {"CommandParameter", Bind(".")}}));
        return cell;
    });
}

} // namespace

// Builds the content first, then the view model, then the header, and sets the templates last,
// because each step uses what the one before it created.
ExpenseGroupListPage::ExpenseGroupListPage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    // The grid has a single row, so the list, the busy panel and the empty text share one cell and
    // lie over each other. The list's Header is bound to ".", which hands the whole view model to
    // the header template, so paths such as TotalText resolve there.
    SetContent(Make<Grid>(
        {{"RowSpacing", 0.0},
         {"HorizontalOptions", LayoutOptions::FillAndExpand()},
         {"VerticalOptions", LayoutOptions::FillAndExpand()}},
        Rows("*"),
        Make<ExpensesListView>({{"Header", Bind(".")},
                                {"ItemsSource", Bind("Expenses")},
                                {"Style", ThemeResource(ThemeRoles::List)},
                                {"HasUnevenRows", true},
                                {"RowHeight", 160},
                                {"BackgroundColor", Colors::Transparent},
                                {"SelectionMode", ListViewSelectionMode::None}},
                               Id("ExpensesList"), Ref(expensesList_)),
        ListBusyPanel(busyPanel_, busyIndicator_, busyLabel_, 0),
        Make<StackLayout>({{"Padding", "16,0,16,0"}, {"VerticalOptions", LayoutOptions::CenterAndExpand()}},
                          Make<Label>({{"Text", Bind("EmptyText")},
                                       {"HorizontalTextAlignment", TextAlignment::Center},
                                       {"Style", ThemeResource(ThemeRoles::EmptyStateLabel)}},
                                      Id("MessageLabel"), Ref(messageLabel_)))));

    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    SetTitle(AppResources::ExpenseGroupsText());
    SetFlowDirection(Device::FlowDirection());
    // Has to exist before the header is made, since the header takes a reference to its
    // YearOptions.
    viewModel_ = std::make_shared<ExpenseListViewModel>(std::make_shared<ExpenseFacade>(),
                                                        std::make_shared<VehicleFacade>(), Navigation(),
                                                        ExpensePageMakersForPages());
    SetBindingContext(viewModel_);
    // The busy row shows until the first load ends.
    viewModel_->SetIsBusy(true);
    // Adding is started by the page's own AddAsync, not by a command of the view model.
    ToolbarItems().Add(std::make_shared<ToolbarItem>(std::string(AppConstants::AddToolbarText), "", [this] {
        StartWork(AddAsync(), "opening the expense form");
    }));

    // The header stores a reference to the year options and uses it again in its destructor. Since
    // viewModel_ is declared before header_, members are destroyed in the reverse order and the
    // header goes first; keep that order in the class. Choosing a year reloads only the expenses,
    // not everything that LoadAsync covers.
    header_ = std::make_unique<ExpenseListHeader>(
        viewModel_->YearOptions(),
        [this] { StartWork(viewModel_->ChooseVehicleAsync(), "opening the vehicle choice"); },
        [this] { StartWork(viewModel_->LoadExpensesAsync(), "loading the expenses of a year"); });
    // The template calls back into header_ through a plain pointer, so it must not be used once
    // the header is gone.
    expensesList_->SetHeaderTemplate(header_->MakeTemplate());
    expensesList_->SetItemTemplate(RowTemplate(viewModel_));
}

// ExpensesList() hands out shared ownership, so the list can outlive this page, and a template
// left on it would point at a destroyed header. The destructor is defined here because the
// unique_ptr needs the complete ExpenseListHeader type to delete it.
ExpenseGroupListPage::~ExpenseGroupListPage() {
    // The header's rows go before the watcher of the view model's options.
    expensesList_->SetHeaderTemplate(nullptr);
}

void ExpenseGroupListPage::OnAppearing() { StartWork(LoadAsync(), "loading the expenses"); }

// The vehicle row is built only after InitializeAsync has finished, so that it reflects the loaded
// state and not the one before it.
platform::async::Task<> ExpenseGroupListPage::LoadAsync() {
    auto loading = viewModel_->InitializeAsync();
    co_await loading;
    viewModel_->BuildVehicleRow();
}

// False and a null record ask the form for a new expense. Nothing is handed back; the list picks
// up the result when it appears again and reloads.
platform::async::Task<> ExpenseGroupListPage::AddAsync() {
    auto pushing = Navigation().PushAsync(std::make_shared<ExpenseFormPage>(false, nullptr));
    co_await pushing;
}

} // namespace kelo
