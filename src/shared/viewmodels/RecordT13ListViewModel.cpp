#include "shared/viewmodels/RecordT13ListViewModel.h"

#include "platform/core/Errors.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IRecordT13Facade.h"
#include "shared/ui/DateFormatHelper.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/DisplayText.h"

#include <utility>

namespace kelo {

using platform::async::Task;

RecordT13ListViewModel::RecordT13ListViewModel(std::shared_ptr<IRecordT13Facade> facade) : facade_(std::move(facade)) {
    if (!facade_) throw platform::core::ArgumentNullException("facade");
}

const platform::forms::MemberTable<RecordT13ListViewModel>& RecordT13ListViewModel::BindableMembers() {
    static const auto members =
        platform::forms::MemberTable<RecordT13ListViewModel>().Include(ListViewModel::BindableMembers());
    return members;
}

std::string RecordT13ListViewModel::EmptyListText() const { return AppResources::EmptyListText(); }
std::string RecordT13ListViewModel::LoadErrorText() const { return AppResources::LoadFailedText(); }

Task<std::vector<RecordT13ListViewModel::ModelPtr>> RecordT13ListViewModel::FetchModelsAsync() {
    auto reading = facade_->GetAllAsync(false);
    const auto records = co_await reading;
    std::vector<ModelPtr> models;
    models.reserve(records.size());
    for (const auto& record : records) {
        auto model = std::make_shared<RecordT13Model>();
        model->SetId(record->Id);
        model->SetDate1(record->Date1);
        model->SetDate2(record->Date2);
        model->SetExtraText1(DateFormatHelper::FormatDate(record->Date1));
        model->SetExtraText2(DateFormatHelper::FormatDate(record->Date2));
        model->SetRecordT04Id(record->RecordT04Id);
        if (const auto& provider = record->RecordT04) {
            model->SetExtraText3(provider->Name);
            model->SetDetail8(provider->Detail8);
        }
        if (const auto& vehicle = record->Vehicle; vehicle && vehicle->Name)
            model->SetVehicleText(ToDisplayText(*vehicle->Name));
        model->SetVehicleId(record->VehicleId);
        model->SetChangeStamp(record->ChangeStamp);
        model->SetRecordFlag(record->RecordFlag);
        models.push_back(std::move(model));
    }
    co_return models;
}

Task<bool> RecordT13ListViewModel::CanDeleteAsync(const RecordT13Model&) {
    auto asking = DialogHelper::ConfirmDestructiveAsync(AppResources::RecordT13DeleteConfirmText());
    co_return co_await asking;
}

Task<> RecordT13ListViewModel::DeleteFromStoreAsync(const RecordT13Model& row) {
    auto deleting = facade_->DeleteByIdAsync(row.Id());
    (void)co_await deleting;
}

} // namespace kelo
