/*
 * Builds a modal list page in code and drives it through a view model made over the page's own
 * facade. The constructor creates the toolbar item and list layout first and sets the view model
 * as binding context afterwards. Each appearance starts a load, and the row operations pass their
 * item on to that same view model.
 */
#include "shared/pages/RecordT01ModalListPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Command.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/models/RecordT01Model.h"
#include "shared/pages/CodeBuiltCells.h"
#include "shared/pages/RecordT01ListLayout.h"
#include "shared/viewmodels/RecordT01ListViewModels.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo {

using namespace platform::forms;

RecordT01ModalListPage::RecordT01ModalListPage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::RecordT01Page));
    cancelToolbarItem_ = build::Make<ToolbarItem>({}, build::Id("CancelToolbarItem"));
    ToolbarItems().Add(cancelToolbarItem_);
    // The page keeps no handle to the list; after the layout is built, the rows are reached only
    // through bindings.
    std::shared_ptr<ListView> list;
    SetContent(RecordT01ListLayout(list, build::Template([] { return std::make_shared<CodeBuiltCellB>(); })));
    cancelToolbarItem_->SetText(AppResources::CloseText());
    // The command captures a bare this, so it must not run once the page is gone.
    cancelToolbarItem_->SetCommand(std::make_shared<Command<>>([this] { return CloseAsync(); }));
    viewModel_ = std::make_shared<RecordT01ListViewModel>(facade_);
    SetBindingContext(std::static_pointer_cast<RecordT01ListViewModelBase>(viewModel_));
    // Until the first load the list stays hidden.
    viewModel_->SetIsEmpty(true);
}

RecordT01ModalListPage::~RecordT01ModalListPage() = default;

void RecordT01ModalListPage::OnAppearing() {
    StartWork(viewModel_->LoadAsync(), "loading the archived messages");
}

platform::async::Task<> RecordT01ModalListPage::DeleteItemAsync(std::shared_ptr<RecordT01Model> item) {
    // Without a view model the coroutine ends at once and the item is left untouched.
    if (!viewModel_) co_return;
    auto deleting = viewModel_->DeleteAsync(std::move(item));
    co_await deleting;
}

platform::async::Task<> RecordT01ModalListPage::RestoreItemAsync(std::shared_ptr<RecordT01Model> item) {
    if (!viewModel_) co_return;
    auto restoring = viewModel_->RestoreAsync(std::move(item));
    co_await restoring;
}

platform::async::Task<> RecordT01ModalListPage::CloseAsync() { (void)co_await Navigation().PopModalAsync(); }

} // namespace kelo
