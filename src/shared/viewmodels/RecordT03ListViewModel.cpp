/*
 * Lists the contacts from the store, deletes one after a confirmation and opens a contact's number
 * as a link. The first part fills in steps for the list base class: texts, fetch, copy and delete.
 * Opening a link checks the number first, then looks for an opener, and gives up early when either
 * is missing.
 */
#include "shared/viewmodels/RecordT03ListViewModel.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "shared/app/AppResources.h"
#include "shared/data/facades/IStampedFacade.h"
#include "shared/data/models/RowModels.h"
#include "shared/services/ILinkOpener.h"
#include "shared/viewmodels/ContactLink.h"
#include "shared/ui/DialogHelper.h"

#include <optional>
#include <utility>

namespace kelo {

using platform::async::Task;

RecordT03ListViewModel::RecordT03ListViewModel(IStampedFacade<RecordT03>& facade) : facade_(facade) {}

std::string RecordT03ListViewModel::EmptyListText() const { return AppResources::EmptyListText(); }

std::string RecordT03ListViewModel::LoadErrorText() const { return AppResources::RecordListLoadFailedText(); }

Task<RecordT03ListViewModel::RecordList> RecordT03ListViewModel::FetchRecordsAsync() {
    return facade_.GetAllAsync(false);
}

void RecordT03ListViewModel::CopyToModel(const RecordT03& record, RecordT03Model& model) const {
    ToModel(record, model);
}

Task<bool> RecordT03ListViewModel::CanDeleteAsync(const RecordT03Model&) {
    // Only the answer is given back; the row itself is deleted in DeleteFromStoreAsync.
    auto asking = DialogHelper::ConfirmDestructiveAsync(AppResources::RecordT03DeleteQuestion());
    co_return co_await asking;
}

Task<> RecordT03ListViewModel::DeleteFromStoreAsync(const RecordT03Model& row) {
    auto deleting = facade_.DeleteByIdAsync(row.Id());
    (void)co_await deleting;
}

const ViewModelBase::CommandPtr& RecordT03ListViewModel::OpenLinkCommand() {
    return LazyCommand<ModelPtr>(OpenLinkCommand_, [this](ModelPtr row) { return OpenLinkAsync(std::move(row)); },
                                 "open contact");
}

Task<> RecordT03ListViewModel::OpenLinkAsync(ModelPtr row) {
    const std::optional<std::string> number = row->Detail1();
    // Detail1 may be unset or empty; both get the same notice, and no opener is looked up.
    if (!number || number->empty()) {
        auto shown = DialogHelper::ShowNoticeAsync(AppResources::RecordT03ContactMissingText());
        co_await shown;
        co_return;
    }
    // Looked up on each call rather than kept as a member, so an opener registered after the list
    // was built can be found too.
    auto opener = platform::core::DependencyService::TryGet<ILinkOpener>();
    // Here only the log is told; the owner sees no notice.
    if (!opener) {
        platform::core::Log::Warning("No link opener: a contact's number was not called");
        co_return;
    }
    auto opening = opener->OpenAsync(ContactLink(*number));
    (void)co_await opening;
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(RecordT03ListViewModel, ListViewModel, KELO_RECORD_T03_LIST_MEMBERS)

} // namespace kelo
