/*
 * Edits one contract period, which ties a vehicle to a provider between two dates. InitializeAsync
 * loads both lists of choices and then, for an existing period, finds the stored pair among them.
 * On a save the choices travel twice: CopyChoicesIntoModel puts their names into the model for the
 * rules to check, and ToRecord takes their keys for the store. ToRecord therefore relies on
 * validation having passed.
 */
#include "shared/viewmodels/RecordT13EditViewModel.h"

#include "platform/core/Errors.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IRecordT04Facade.h"
#include "shared/data/facades/IRecordT13Facade.h"
#include "shared/data/facades/IVehicleFacade.h"

#include <utility>

namespace kelo {

using platform::async::Task;

RecordT13EditViewModel::RecordT13EditViewModel(platform::forms::INavigation& navigation,
                                               std::shared_ptr<IRecordT13Facade> facade,
                                               std::shared_ptr<IVehicleFacade> vehicleFacade,
                                               std::shared_ptr<IRecordT04Facade> recordT04Facade,
                                               std::uint8_t editorMode, std::shared_ptr<RecordT13Model> model)
    : WithVehiclePicker(navigation, editorMode, std::move(model), EditorPresentation::Sheet,
                        AppResources::RecordT13AddTitleText(), AppResources::RecordT13EditTitleText()),
      facade_(std::move(facade)), vehicleFacade_(std::move(vehicleFacade)),
      recordT04Facade_(std::move(recordT04Facade)) {
    // All three checks look at the members, since the parameters have been moved from by now.
    if (!facade_) throw platform::core::ArgumentNullException("facade");
    if (!vehicleFacade_) throw platform::core::ArgumentNullException("vehicleFacade");
    if (!recordT04Facade_) throw platform::core::ArgumentNullException("recordT04Facade");
}

std::string RecordT13EditViewModel::VehicleMessage() const { return FieldMessage("VehicleText"); }
// The provider's error is kept under ExtraText3 because CopyChoicesIntoModel puts the chosen
// provider's name there. The two must change together.
std::string RecordT13EditViewModel::RecordT04Message() const { return FieldMessage("ExtraText3"); }
std::string RecordT13EditViewModel::DateMessage() const { return FieldMessage("DateRange"); }

KELO_DEFINE_VIEW_MODEL_MEMBERS(RecordT13EditViewModel, WithVehiclePicker, KELO_RECORD_T13_EDIT_MEMBERS)

Task<> RecordT13EditViewModel::InitializeAsync() {
    // Covers both loads and the selection, and ends on an exception too.
    BusyScope busy(*this);
    auto loadingVehicles = LoadVehiclesAsync();
    co_await loadingVehicles;
    // Started only after the vehicles have arrived, so the two reads do not overlap.
    auto loadingRecordT04s = LoadRecordT04sAsync();
    co_await loadingRecordT04s;
    // Must follow both loads, as the stored keys are looked up among the loaded choices. A new
    // period, with mode 0, gets no choice here.
    if (EditorMode() != 0) {
        SelectVehicleById(Model()->VehicleId());
        // Stays null when no loaded provider has the stored key; the selection is then set to none
        // and not to some other provider.
        RecordT04ModelPtr chosen;
        for (const auto& candidate : RecordT04s_)
            if (candidate->Id() == Model()->RecordT04Id()) {
                chosen = candidate;
                break;
            }
        SetSelectedRecordT04(std::move(chosen));
    }
    // Reached only when both loads succeeded; an exception before this point leaves IsLoaded
    // unchanged.
    SetIsLoaded(true);
}

void RecordT13EditViewModel::Initialize() {
    // For callers that cannot wait: the task goes to StartWork, and this method does not await the
    // outcome.
    StartWork(InitializeAsync(), "loading the choices of a contract period");
}

Task<> RecordT13EditViewModel::LoadVehiclesAsync() {
    auto loading = LoadVehiclesFromAsync(*vehicleFacade_, VehicleOrder::AsStored);
    co_await loading;
}

Task<> RecordT13EditViewModel::LoadRecordT04sAsync() {
    auto reading = recordT04Facade_->GetAllAsync(false);
    const auto records = co_await reading;
    // Nothing is replaced when the store has no providers, so RecordT04s_ stays as it was.
    if (records.empty()) co_return;
    std::vector<RecordT04ModelPtr> choices;
    choices.reserve(records.size());
    for (const auto& record : records) {
        auto choice = std::make_shared<RecordT04Model>();
        choice->SetId(record->Id);
        choice->SetName(record->Name);
        choice->SetDetail8(record->Detail8);
        choice->SetDetail1(record->Detail1);
        choice->SetDetail4(record->Detail4);
        choice->SetDetail3(record->Detail3);
        choice->SetRecordFlag(record->RecordFlag);
        choices.push_back(std::move(choice));
    }
    // The choices are complete before the collection is touched, so it changes in one step and an
    // exception while copying leaves it alone.
    RecordT04s_.ReplaceRange(std::move(choices));
}

void RecordT13EditViewModel::CopyChoicesIntoModel() {
    // A name stands for a choice and no value for a missing one. This has to run before the rules
    // are checked, or they would judge the names of an earlier attempt.
    Model()->SetVehicleText(SelectedVehicle() ? SelectedVehicle()->Name() : std::nullopt);
    Model()->SetExtraText3(SelectedRecordT04_ ? SelectedRecordT04_->Name() : std::nullopt);
}

std::shared_ptr<RecordT13> RecordT13EditViewModel::ToRecord(bool update) const {
    const auto& model = *Model();
    auto record = std::make_shared<RecordT13>();
    if (update) {
        // Only an update carries the key and flag over; a new period leaves both at their
        // defaults.
        record->Id = model.Id();
        record->RecordFlag = model.RecordFlag();
    }
    record->Date1 = model.Date1();
    record->Date2 = model.Date2();
    // Both are chosen: the save writes only after the rules requiring them passed.
    record->RecordT04Id = SelectedRecordT04_->Id();
    record->VehicleId = SelectedVehicle()->Id();
    return record;
}

Task<> RecordT13EditViewModel::WriteNewRecordAsync() {
    auto adding = facade_->AddAsync(ToRecord(false));
    // A count of 0 means nothing was added, and the exception below carries that to the caller.
    const int saved = co_await adding;
    // The store keeps one period per vehicle and provider and stores nothing
    // for a second one: the owner must hear that, not see the form close.
    if (saved == 0) throw platform::core::InvalidOperationException(AppResources::RecordT13DuplicateText());
}

Task<> RecordT13EditViewModel::WriteChangedRecordAsync() {
    // The record holds the model's key together with both dates and both choices, so the facade
    // receives the whole period and not only what changed.
    auto updating = facade_->UpdateAndSaveAsync(ToRecord(true));
    (void)co_await updating;
}

void RecordT13EditViewModel::ClearModel() { Model()->ResetOne(); }

} // namespace kelo
