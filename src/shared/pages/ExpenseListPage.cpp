#include "shared/pages/ExpenseListPage.h"

#include "platform/forms/Animation.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageSettings.h"
#include "platform/forms/Triggers.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/pages/ExpenseEditPage.h"
#include "shared/pages/ExpenseListHeader.h"
#include "shared/pages/ExpensePages.h"
#include "shared/pages/ListEntrance.h"
#include "shared/ui/ThemeResource.h"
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
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    SetContent(Make<Grid>(
        {{"RowSpacing", 0.0}}, Rows("Auto,*"),
        Make<ListView>({{Grid::RowProperty, 1},
                        {"Header", Bind(".")},
                        {"ItemsSource", Bind("Expenses")},
                        {"HasUnevenRows", false},
                        {"RowHeight", 90},
                        {"BackgroundColor", Colors::Transparent},
                        {"SelectionMode", ListViewSelectionMode::Single}},
                       Id("ExpenseItemsList"), Ref(list_)),
        ListBusyPanel(busyPanel_, busyIndicator_, busyLabel_, 1),
        Make<StackLayout>({{Grid::RowProperty, 1},
                           {"IsVisible", Bind("IsEmpty")},
                           {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                           {"VerticalOptions", LayoutOptions::CenterAndExpand()},
                           {"Padding", "16,0,16,0"}},
                          Make<Label>({{"Text", Bind("EmptyText")},
                                       {"HorizontalOptions", LayoutOptions::Center()},
                                       {"HorizontalTextAlignment", TextAlignment::Center},
                                       {"VerticalOptions", LayoutOptions::Center()},
                                       {"Style", ThemeResource(ThemeRoles::EmptyStateLabel)}},
                                      Id("MessageLabel"), Ref(messageLabel_)))));

    // The list slides into place when the page first shows; later
    // appearances find it there already.
    entrance_ = ListEntrance::Attach(*this, list_);

    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    SetFlowDirection(Device::FlowDirection());
    SetTitle(AppResources::ExpenseKindText07());
    viewModel_ = std::make_shared<ExpenseListViewModelB>(std::make_shared<VehicleFacade>(),
                                                         std::make_shared<ExpenseFacade>(), Navigation(),
                                                         ExpensePageMakersForPages());
    SetBindingContext(viewModel_);
    viewModel_->SetIsBusy(true);
    ToolbarItems().Add(std::make_shared<ToolbarItem>(std::string(AppConstants::AddToolbarText), "", [this] {
        StartWork(AddAsync(), "opening the expense editor");
    }));
    viewModel_->SetIsEmpty(true);
    // A tapped row does not stay selected.
    list_->ItemSelected.Add([this](ListView&, const SelectedItemChangedEventArgs& args) {
        if (!args.SelectedItem.IsNull()) list_->SetSelectedItem(Value());
    });
    list_->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs& args) {
        StartWork(EditAsync(args.Item), "opening an expense");
    });

    header_ = std::make_unique<ExpenseListHeader>(
        viewModel_->YearOptions(),
        [this] { StartWork(viewModel_->ChooseVehicleAsync(), "opening the vehicle choice"); },
        [this] { StartWork(viewModel_->LoadExpensesAsync(), "loading the expenses of a year"); });
    list_->SetHeaderTemplate(header_->MakeTemplate());
    list_->SetItemTemplate(RowTemplate(viewModel_));
}

ExpenseListPage::~ExpenseListPage() { list_->SetHeaderTemplate(nullptr); }

void ExpenseListPage::OnAppearing() { StartWork(LoadAsync(), "loading the expenses"); }

platform::async::Task<> ExpenseListPage::LoadAsync() {
    auto loading = viewModel_->InitializeAsync();
    co_await loading;
    viewModel_->BuildVehicleRow();
}

platform::async::Task<> ExpenseListPage::AddAsync() {
    auto pushing = Navigation().PushAsync(std::make_shared<ExpenseEditPage>(0, nullptr));
    co_await pushing;
}

platform::async::Task<> ExpenseListPage::EditAsync(Value item) {
    auto pushing = Navigation().PushAsync(std::make_shared<ExpenseEditPage>(1, item.As<std::shared_ptr<ExpenseModel>>()));
    co_await pushing;
}

} // namespace kelo
