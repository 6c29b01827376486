/*
 * Shows the messages and reacts to a tap on one. The page loads through its view model at each
 * appearance; a tap marks the message, saves it and then acts on its Number1. The event handlers
 * cannot await, so they hand their tasks to StartWork.
 */
#include "shared/pages/RecordT01ListPage.h"

#include "platform/core/DependencyService.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Device.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/models/RecordT01Model.h"
#include "shared/pages/CodeBuiltCells.h"
#include "shared/pages/CodeBuiltPages.h"
#include "shared/pages/RecordT01ListLayout.h"
#include "shared/services/IAppSharedService.h"
#include "shared/viewmodels/RecordT01ListViewModels.h"
#include "shared/viewmodels/StartWork.h"

#include <string_view>
#include <utility>

namespace kelo {

using namespace platform::forms;

namespace {

// What a tapped message of kind 2 hands to the shared platform service.
constexpr std::string_view SharedServiceText = "message";

} // namespace

RecordT01ListPage::RecordT01ListPage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::RecordT01Page));
    SetContent(RecordT01ListLayout(list_, build::Template([] { return std::make_shared<CodeBuiltCellA>(); })));
    SetFlowDirection(Device::FlowDirection());
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    viewModel_ = std::make_shared<RecordT01ListViewModelB>(facade_);
    SetBindingContext(std::static_pointer_cast<RecordT01ListViewModelBase>(viewModel_));
    // Until the first load the list stays hidden.
    viewModel_->SetIsEmpty(true);
    // Possible only after SetContent above, where RecordT01ListLayout fills list_.
    list_->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs& args) {
        StartWork(OnRecordTappedAsync(args.Item), "opening a message");
    });
}

RecordT01ListPage::~RecordT01ListPage() = default;

void RecordT01ListPage::OnAppearing() {
    StartWork(viewModel_->LoadAsync(), "loading the messages");
}

platform::async::Task<> RecordT01ListPage::DeleteRecordAsync(std::shared_ptr<RecordT01Model> item) {
    auto deleting = viewModel_->DeleteAsync(std::move(item));
    co_await deleting;
}

platform::async::Task<> RecordT01ListPage::UpdateRecordAsync(std::shared_ptr<RecordT01Model> item) {
    auto updating = viewModel_->UpdateAsync(std::move(item));
    co_await updating;
}

// The value is taken by copy, because the coroutine can outlive the event arguments it came from.
platform::async::Task<> RecordT01ListPage::OnRecordTappedAsync(Value tapped) {
    auto item = tapped.As<std::shared_ptr<RecordT01Model>>();
    if (!item) co_return;
    // The mark is set and saved before anything opens; if the update throws, the message is not
    // opened.
    item->SetFlag2(true);
    auto updating = UpdateRecordAsync(item);
    co_await updating;
    // Number1 decides what follows: 0 pushes a page for the message, 2 calls the shared service,
    // and another number, such as 1, leaves the message marked and opens nothing.
    if (item->Number1() == 0) {
        auto pushing = Navigation().PushAsync(std::make_shared<CodeBuiltPageU>(*item));
        (void)co_await pushing;
    } else if (item->Number1() == 2) {
        // Where no such service is registered, the tap ends quietly after the update.
        if (auto service = platform::core::DependencyService::TryGet<IAppSharedService>())
            service->Run(std::string(SharedServiceText));
    }
}

} // namespace kelo
