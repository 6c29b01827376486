/*
 * Serves the archived and the current messages from a facade, with the flag given to the base
 * class choosing which records are fetched. Rows are models, so restore and update first turn the
 * row back into a record through ToRecord. Restore, copy and update are each split in two: a
 * public method wraps a private coroutine in ReportFailuresAsync, and the coroutine holds the busy
 * scope and waits for the store. Where the shown list changes as well, it does so only after the
 * store has answered.
 */
#include "shared/viewmodels/RecordT01ListViewModels.h"

#include "platform/core/Clock.h"
#include "platform/core/TextCase.h"
#include "shared/app/AppResources.h"
#include "shared/data/facades/IStampedFacade.h"
#include "shared/data/models/RowModels.h"
#include "shared/ui/DialogHelper.h"

#include <utility>

namespace kelo {

using platform::async::Task;

RecordT01ListViewModelBase::RecordT01ListViewModelBase(IStampedFacade<RecordT01>& facade, bool archived)
    : facade_(facade), archived_(archived) {}

std::string RecordT01ListViewModelBase::LoadErrorText() const { return AppResources::RecordListLoadFailedText(); }

Task<RecordT01ListViewModelBase::RecordList> RecordT01ListViewModelBase::FetchRecordsAsync() {
    return facade_.GetAllAsync(archived_);
}

void RecordT01ListViewModelBase::CopyToModel(const RecordT01& record, RecordT01Model& model) const {
    // The title goes in already in upper case: a shown row then sees it change only when it does.
    RecordT01 shown = record;
    // Works on the copy, so the fetched record keeps its own spelling; a missing title stays
    // missing.
    if (shown.Detail5) shown.Detail5 = platform::core::TextCase::ToUpper(*shown.Detail5);
    ToModel(shown, model);
}

std::shared_ptr<RecordT01> RecordT01ListViewModelBase::ToRecord(const RecordT01Model& row, bool archived) {
    auto record = std::make_shared<RecordT01>();
    record->Id = row.Id();
    record->Detail5 = row.Detail5();
    record->Text1 = row.Text1();
    record->Flag1 = row.Flag1();
    record->Flag2 = row.Flag2();
    record->Date1 = row.Date1();
    record->Number1 = row.Number1();
    // Comes from the caller, not from the row, which is how a restore clears the flag.
    record->RecordFlag = archived;
    return record;
}

Task<bool> RecordT01ListViewModelBase::CanDeleteAsync(const RecordT01Model&) {
    auto asking = DialogHelper::ConfirmDestructiveAsync(AppResources::RecordT01DeleteQuestion());
    co_return co_await asking;
}

Task<> RecordT01ListViewModelBase::DeleteFromStoreAsync(const RecordT01Model& row) {
    auto deleting = facade_.DeleteByIdAsync(row.Id());
    (void)co_await deleting;
}

Task<> RecordT01ListViewModelBase::DeleteAsync(ModelPtr row) {
    return ReportFailuresAsync(DeleteRecordAsync(std::move(row)), "delete");
}

const platform::forms::MemberTable<RecordT01ListViewModelBase>& RecordT01ListViewModelBase::BindableMembers() {
    // Built once, on the first call; it takes over the list's members and adds none.
    static const auto members = platform::forms::MemberTable<RecordT01ListViewModelBase>().Include(
        ListViewModel::BindableMembers());
    return members;
}

RecordT01ListViewModel::RecordT01ListViewModel(IStampedFacade<RecordT01>& facade)
    : RecordT01ListViewModelBase(facade, true) {}

std::string RecordT01ListViewModel::EmptyListText() const { return AppResources::EmptyListText(); }

Task<> RecordT01ListViewModel::RestoreAsync(ModelPtr row) {
    return ReportFailuresAsync(RestoreRecordAsync(std::move(row)), "restore");
}

Task<> RecordT01ListViewModel::RestoreRecordAsync(ModelPtr row) {
    BusyScope busy(*this);
    // False clears the archive flag, so the message counts as a current one from here on.
    auto updating = Facade().UpdateAndSaveAsync(ToRecord(*row, false));
    (void)co_await updating;
    // Waits for the store: if the update throws, the message stays on this list.
    Records().Remove(row);
    if (Records().Empty()) ShowEmpty();
}

RecordT01ListViewModelB::RecordT01ListViewModelB(IStampedFacade<RecordT01>& facade)
    : RecordT01ListViewModelBase(facade, false) {}

std::string RecordT01ListViewModelB::EmptyListText() const { return AppResources::RecordT01EmptyText(); }

Task<> RecordT01ListViewModelB::CopyAsNewAsync(ModelPtr row) {
    return ReportFailuresAsync(CopyRecordAsync(std::move(row)), "copy");
}

Task<> RecordT01ListViewModelB::CopyRecordAsync(ModelPtr row) {
    BusyScope busy(*this);
    // Id is not copied, so the new record does not carry the key of its source.
    auto copy = std::make_shared<RecordT01>();
    copy->Detail5 = row->Detail5();
    copy->Text1 = row->Text1();
    copy->Number1 = row->Number1();
    copy->Flag1 = true;
    copy->Flag2 = false;
    copy->Date1 = platform::core::Clock::Now();
    copy->RecordFlag = false;
    auto adding = Facade().AddAsync(std::move(copy));
    (void)co_await adding;
}

Task<> RecordT01ListViewModelB::UpdateAsync(ModelPtr row) {
    return ReportFailuresAsync(UpdateRecordAsync(std::move(row)), "update");
}

Task<> RecordT01ListViewModelB::UpdateRecordAsync(ModelPtr row) {
    BusyScope busy(*this);
    // The row's own flag goes back in, so an update does not move a message between the lists.
    auto updating = Facade().UpdateAndSaveAsync(ToRecord(*row, row->RecordFlag()));
    (void)co_await updating;
    // The row passed in may be a different object from the listed one, so rows are matched by Id.
    // With two listed rows of Id 7, both get its Flag2.
    for (const auto& item : Records())
        if (item->Id() == row->Id()) item->SetFlag2(row->Flag2());
}

} // namespace kelo
