/*
 * Supplies the steps that are specific to this list: where its rows come from, how a stored record
 * becomes a shown row, and how one is deleted. The methods override virtual steps declared by
 * ListViewModel, and both reading and deleting go through the one facade the constructor took.
 */
#include "shared/viewmodels/RecordT13ListViewModel.h"

#include "platform/core/Errors.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IRecordT13Facade.h"
#include "shared/data/models/RowModels.h"
#include "shared/ui/DateFormatHelper.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/DisplayText.h"

#include <utility>

namespace kelo {

using platform::async::Task;

RecordT13ListViewModel::RecordT13ListViewModel(std::shared_ptr<IRecordT13Facade> facade) : facade_(std::move(facade)) {
    // Checks the member, since the parameter has already been moved from. The later methods rely
    // on this check and use facade_ without testing it.
    if (!facade_) throw platform::core::ArgumentNullException("facade");
}

const platform::forms::MemberTable<RecordT13ListViewModel>& RecordT13ListViewModel::BindableMembers() {
    // Built on the first call and then shared by every instance.
    static const auto members =
        platform::forms::MemberTable<RecordT13ListViewModel>().Include(ListViewModel::BindableMembers());
    return members;
}

std::string RecordT13ListViewModel::EmptyListText() const { return AppResources::EmptyListText(); }
std::string RecordT13ListViewModel::LoadErrorText() const { return AppResources::LoadFailedText(); }

Task<RecordT13ListViewModel::RecordList> RecordT13ListViewModel::FetchRecordsAsync() {
    return facade_->GetAllAsync(false);
}

void RecordT13ListViewModel::CopyToModel(const RecordT13& record, RecordT13Model& model) const {
    // Goes first, so that nothing it writes can replace the texts set below.
    ToModel(record, model);
    model.SetExtraText1(DateFormatHelper::FormatShownDate(record.Date1));
    model.SetExtraText2(DateFormatHelper::FormatShownDate(record.Date2));
    // A shown row whose provider or vehicle went loses their texts too.
    const auto& provider = record.RecordT04;
    model.SetExtraText3(provider ? provider->Name : std::nullopt);
    model.SetDetail8(provider ? provider->Detail8 : std::nullopt);
    const auto& vehicle = record.Vehicle;
    // Needs both the vehicle and its name: a vehicle stored without a name clears the text just as
    // a missing vehicle does.
    model.SetVehicleText(vehicle && vehicle->Name ? std::optional<std::string>(ToDisplayText(*vehicle->Name))
                                                  : std::nullopt);
}

Task<bool> RecordT13ListViewModel::CanDeleteAsync(const RecordT13Model&) {
    auto asking = DialogHelper::ConfirmDestructiveAsync(AppResources::RecordT13DeleteConfirmText());
    co_return co_await asking;
}

Task<> RecordT13ListViewModel::DeleteFromStoreAsync(const RecordT13Model& row) {
    // The key is read before the first wait; row is not touched after it.
    auto deleting = facade_->DeleteByIdAsync(row.Id());
    (void)co_await deleting;
}

} // namespace kelo
