/*
 * Shows records in a list and opens an editor sheet to add or change one. The scaffold sets up the
 * page around the list, the view model supplies rows, message and row commands through bindings,
 * and the page handles only the toolbar item and row taps. Both of these end in a modal push of
 * the same editor page, told apart by its mode flag and record. Each appearance starts a new load.
 */
#include "shared/pages/RecordT03ListPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Device.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/pages/ListPageScaffold.h"
#include "shared/pages/RecordT03EditPage.h"
#include "shared/ui/NavigationPages.h"
#include "shared/ui/rows/ItemView01.h"
#include "shared/viewmodels/RecordT03ListViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <string_view>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// One contact's row: its card, and the row actions on the list's view model.
std::shared_ptr<DataTemplate> RowTemplate(const std::shared_ptr<RecordT03ListViewModel>& viewModel) {
    // The lambda runs for each row that is built, so it holds a shared pointer to the view model,
    // which keeps the commands' owner alive as long as the template. Bind(".") passes the row's
    // own record as the command parameter.
    return Template([viewModel] {
        return Make<ViewCell>(
            {}, Id("RowCell"),
            Make<MenuItem>({{"Text", AppResources::RecordT03DeleteText()},
                            {"IsDestructive", true},
                            {"Command", viewModel->DeleteCommand()},
                            {"CommandParameter", Bind(".")}}),
            Make<MenuItem>({{"Text", AppResources::RecordT03OpenContactText()},
                            {"IsDestructive", false},
                            {"Command", viewModel->OpenLinkCommand()},
                            {"CommandParameter", Bind(".")}}),
            std::make_shared<ItemView01>());
    });
}

} // namespace

RecordT03ListPage::RecordT03ListPage() {
    // The view model keeps the message empty while there are contacts.
    scaffold_ = std::make_unique<ListPageScaffold>(
        *this,
        Make<ListView>({{"ItemsSource", Bind("Records")},
                        {"RowHeight", 90},
                        {"SelectionMode", ListViewSelectionMode::Single}},
                       Id("RecordT03List"), Ref(list_)),
        ListPageMessage{.Path = "Message", .HiddenWithRows = false});
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    // From here on the order matters: the view model must exist before the busy flag is set and
    // before the row template captures it. The list handle was already filled by Ref during the
    // scaffold call.
    SetFlowDirection(Device::FlowDirection());
    SetTitle(AppResources::ContactsText());
    viewModel_ = std::make_shared<RecordT03ListViewModel>(facade_);
    SetBindingContext(viewModel_);
    // The busy row shows until the first load ends.
    viewModel_->SetIsBusy(true);
    list_->SetItemTemplate(RowTemplate(viewModel_));
    ToolbarItems().Add(std::make_shared<ToolbarItem>(std::string(AppConstants::AddToolbarText), "", [this] {
        StartWork(AddAsync(), "opening the contact editor");
    }));
    // EditAsync takes the item by value, so the coroutine has its own copy and does not depend on
    // the event arguments after the handler returns.
    list_->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs& args) {
        StartWork(EditAsync(args.Item), "opening a contact");
    });
}

RecordT03ListPage::~RecordT03ListPage() = default;

const std::shared_ptr<StackLayout>& RecordT03ListPage::BusyPanel() const noexcept { return scaffold_->BusyPanel(); }

const std::shared_ptr<Label>& RecordT03ListPage::MessageLabel() const noexcept { return scaffold_->MessageLabel(); }

void RecordT03ListPage::OnAppearing() {
    StartWork(viewModel_->LoadRecordsAsync(), "loading the contacts");
}

platform::async::Task<> RecordT03ListPage::AddAsync() {
    // False with a null record puts the editor in its adding mode.
    auto editor = std::make_shared<RecordT03EditPage>(false, nullptr);
    auto pushing = Navigation().PushModalAsync(std::make_shared<SheetContainerPage>(std::move(editor), 4, 3));
    (void)co_await pushing;
}

platform::async::Task<> RecordT03ListPage::EditAsync(Value item) {
    // The tapped item has to hold a shared pointer to RecordT03Model, the type the rows are made
    // of.
    auto editor = std::make_shared<RecordT03EditPage>(true, item.As<std::shared_ptr<RecordT03Model>>());
    auto pushing = Navigation().PushModalAsync(std::make_shared<SheetContainerPage>(std::move(editor), 4, 3));
    (void)co_await pushing;
}

} // namespace kelo
