/*
 * Shows the stored providers as rows, guards their deletion and opens a row's contact as a link.
 * Records come from the facade and pass through CopyToModel on their way to a row. For a delete,
 * CanDeleteAsync gives the answer and DeleteFromStoreAsync does the removal, without asking again.
 * OpenLinkAsync ends either with an opened link or with a notice to the owner.
 */
#include "shared/viewmodels/RecordT04ListViewModel.h"

#include "shared/viewmodels/ContactLink.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IRecordT04Facade.h"
#include "shared/data/models/RowModels.h"
#include "shared/services/ILinkOpener.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/DisplayText.h"
#include "shared/viewmodels/ContactLink.h"
#include "shared/viewmodels/DeleteCheck.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

// A number is often written with spaces, which this list's links leave out.
std::string Unspaced(const std::string& number) {
    std::string digits;
    // Drops just these four characters and keeps the order of the rest: "12 34-5" becomes
    // "1234-5", with its hyphen still there.
    std::copy_if(number.begin(), number.end(), std::back_inserter(digits),
                 [](char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; });
    return digits;
}

} // namespace

RecordT04ListViewModel::RecordT04ListViewModel(std::shared_ptr<IRecordT04Facade> facade) : facade_(std::move(facade)) {
    if (!facade_) throw platform::core::ArgumentNullException("facade");
}

const ViewModelBase::CommandPtr& RecordT04ListViewModel::OpenLinkCommand() {
    // The lambda holds a bare this, so the command may run only while this view model lives.
    return LazyCommand<ModelPtr>(OpenLinkCommand_, [this](ModelPtr row) { return OpenLinkAsync(std::move(row)); },
                                 "opening a provider's contact");
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(RecordT04ListViewModel, ListViewModel, KELO_RECORD_T04_LIST_MEMBERS)

std::string RecordT04ListViewModel::EmptyListText() const { return AppResources::EmptyListText(); }
std::string RecordT04ListViewModel::LoadErrorText() const { return AppResources::LoadFailedText(); }

Task<RecordT04ListViewModel::RecordList> RecordT04ListViewModel::FetchRecordsAsync() {
    return facade_->GetAllAsync(false);
}

void RecordT04ListViewModel::CopyToModel(const RecordT04& record, RecordT04Model& model) const {
    ToModel(record, model);
    // Set after ToModel, so that this text is the one that stays. A record without a name gives no
    // text at all, not an empty one.
    model.SetExtraText1(record.Name ? std::optional<std::string>(ToDisplayText(*record.Name)) : std::nullopt);
}

Task<bool> RecordT04ListViewModel::CanDeleteAsync(const RecordT04Model& row) {
    // The uses are counted afresh for each request and before any question is put to the owner.
    // The row is read only here, ahead of the first wait.
    auto counting = facade_->GetDependentCountsAsync(row.Id());
    auto uses = co_await counting;
    auto checking = ConfirmDeleteUnlessUsedAsync(std::move(uses), AppResources::RecordT04DeleteConfirmText(), false);
    co_return co_await checking;
}

Task<> RecordT04ListViewModel::DeleteFromStoreAsync(const RecordT04Model& row) {
    auto deleting = facade_->DeleteByIdAsync(row.Id());
    (void)co_await deleting;
}

Task<> RecordT04ListViewModel::OpenLinkAsync(ModelPtr row) {
    // The row is taken by value, which keeps the model behind this reference alive while the
    // coroutine waits.
    const auto& number = row->Detail1();
    // A missing number and an empty one are treated alike, and the method ends before it looks for
    // an opener.
    if (!number || number->empty()) {
        auto shown = DialogHelper::ShowNoticeAsync(AppResources::ContactMissingText());
        co_await shown;
        co_return;
    }
    const auto opener = platform::core::DependencyService::TryGet<ILinkOpener>();
    // Stays false when there is no opener as well as when the opener reports failure, so both
    // cases reach the one notice at the end. The missing opener is also logged, since the owner's
    // notice does not tell the two apart.
    bool opened = false;
    if (opener) {
        auto opening = opener->OpenAsync(ContactLink(Unspaced(*number)));
        opened = co_await opening;
    } else {
        platform::core::Log::Warning("No link opener: a provider's contact was not opened");
    }
    if (!opened) {
        auto shown = DialogHelper::ShowNoticeAsync(AppResources::ContactNotOpenedText());
        co_await shown;
    }
}

} // namespace kelo
