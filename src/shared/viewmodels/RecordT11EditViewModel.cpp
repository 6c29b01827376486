/*
 * Edits one log entry: it loads the vehicle choices, takes two amounts as typed text and writes
 * the entry with their product. A typed amount lives in two places, the text in an AmountField and
 * the last valid value in the model, and CopyChoicesIntoModel brings the two together for
 * validation. Both write overrides run through WriteAsync, which builds the record with ToRecord
 * and reports a failure in ErrorText before passing it on. LoadVehiclesAsync may run repeatedly
 * and keeps the owner's choice.
 */
#include "shared/viewmodels/RecordT11EditViewModel.h"

#include "platform/core/Errors.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IRecordT11Facade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/viewmodels/TrimmedText.h"

#include <exception>
#include <optional>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::Decimal;

RecordT11EditViewModel::RecordT11EditViewModel(platform::forms::INavigation& navigation,
                                               std::shared_ptr<IVehicleFacade> vehicleFacade,
                                               std::shared_ptr<IRecordT11Facade> facade, std::uint8_t editorMode,
                                               std::shared_ptr<RecordT11Model> model)
    : WithVehiclePicker(navigation, editorMode, std::move(model), EditorPresentation::Sheet,
                        AppResources::RecordT11AddTitleText(), AppResources::RecordT11EditTitleText()),
      vehicleFacade_(std::move(vehicleFacade)), facade_(std::move(facade)) {
    // The members are tested because the parameters were moved from in the initializer list.
    if (!vehicleFacade_) throw platform::core::ArgumentNullException("vehicleFacade");
    if (!facade_) throw platform::core::ArgumentNullException("facade");
}

Decimal RecordT11EditViewModel::Product(const Decimal& first, const Decimal& second) { return first * second; }

void RecordT11EditViewModel::SetFirstValueText(std::string text) {
    // The field keeps the text whether or not it is an amount. The model changes only for a valid
    // one, so after bad text it still holds the former amount; CopyChoicesIntoModel has to report
    // the problem, or a save would write that former amount unnoticed.
    AmountInput input = first_.Set(std::move(text));
    if (input.Amount) Model()->SetAmount1(*input.Amount);
    OnPropertyChanged(Names::FirstValueText);
}

// Works as the first value does, with its own field, so a problem in one text leaves the other
// alone.
void RecordT11EditViewModel::SetSecondValueText(std::string text) {
    AmountInput input = second_.Set(std::move(text));
    if (input.Amount) Model()->SetAmount2(*input.Amount);
    OnPropertyChanged(Names::SecondValueText);
}

Task<> RecordT11EditViewModel::LoadVehiclesAsync() {
    // Runs each time the sheet shows again (after its info sheet, say): a
    // vehicle the owner chose stays chosen; at first the entry's own, or the
    // first one for a new entry. The reload makes new choices: taken by key.
    std::optional<platform::core::Guid> chosen;
    // The key is copied out before the reload. For a new entry the first showing finds nothing
    // here and ends on the first vehicle; the next showing finds that vehicle's key and selects it
    // again.
    if (SelectedVehicle()) chosen = SelectedVehicle()->Id();
    else if (EditorMode() != 0) chosen = Model()->VehicleId();
    auto loading = LoadVehiclesFromAsync(*vehicleFacade_, VehicleOrder::DefaultFirst);
    co_await loading;
    if (chosen) SelectVehicleById(*chosen);
    // Only a new entry falls back to the first vehicle. An edited entry is not moved to another
    // vehicle without the owner's doing.
    if (!SelectedVehicle() && EditorMode() == 0) SelectFirstVehicle();
    // Set last, so a load that throws does not announce the vehicles as ready.
    VehiclesReady_ = true;
    OnPropertyChanged(Names::VehiclesReady);
}

void RecordT11EditViewModel::CopyChoicesIntoModel() {
    auto& model = *Model();
    // The vehicle's name stands in the model for the choice, and VehicleMessage reads its errors
    // under this same field.
    model.SetVehicleText(SelectedVehicle() ? SelectedVehicle()->Name() : std::nullopt);
    // Text that is no amount is refused with the model's own rules.
    for (const auto& [field, name] : {std::pair{&first_, "Amount1"}, std::pair{&second_, "Amount2"}}) {
        // Earlier errors go first, so a repeated save does not pile them up and corrected text
        // adds none.
        model.ClearErrors(name);
        model.EnsureErrorLists({name});
        if (!field->Problem().empty()) model.AddError(std::make_shared<ValidationError>(field->Problem()), name);
    }
}

std::shared_ptr<RecordT11> RecordT11EditViewModel::ToRecord(bool update) const {
    const auto& model = *Model();
    // Guards the use of the vehicle's key below. WriteAsync calls this method inside its try
    // block, so this exception also ends up in ErrorText.
    if (!SelectedVehicle()) throw platform::core::InvalidOperationException("No vehicle is chosen");
    auto record = std::make_shared<RecordT11>();
    if (update) {
        record->Id = model.Id();
        record->RecordFlag = model.RecordFlag();
    }
    record->Amount1 = model.Amount1();
    record->Description = TrimmedText(model.Description());
    record->Date = model.Date();
    record->Amount2 = model.Amount2();
    // Taken from the two amounts and not from the model's own Amount3, which may be out of date: 3
    // and 2.50 give 7.50.
    record->Amount3 = Product(model.Amount1(), model.Amount2());
    record->Flag1 = model.Flag1();
    record->VehicleId = SelectedVehicle()->Id();
    return record;
}

Task<> RecordT11EditViewModel::WriteAsync(bool update) {
    // Removes the message of an earlier attempt, which would otherwise still show after a
    // successful one.
    SetErrorText(std::nullopt);
    std::exception_ptr failure;
    try {
        if (update) {
            auto updating = facade_->UpdateAndSaveAsync(ToRecord(true));
            const int saved = co_await updating;
            // Thrown inside the try block on purpose of the flow: the handler below catches it, so
            // an update that saved nothing is reported like any other failure.
            if (saved == 0) throw platform::core::InvalidOperationException("The entry is no longer stored");
        } else {
            auto adding = facade_->AddAsync(ToRecord(false));
            (void)co_await adding;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        SetErrorText(AppResources::SaveFailedText());
        // The caller must see the failure too, with its real cause; ErrorText holds just the
        // general message. Nothing after this line runs, so the text is set before it.
        std::rethrow_exception(failure);
    }
}

Task<> RecordT11EditViewModel::WriteNewRecordAsync() { return WriteAsync(false); }

Task<> RecordT11EditViewModel::WriteChangedRecordAsync() { return WriteAsync(true); }

void RecordT11EditViewModel::ClearModel() {
    Model()->Reset();
    // The getters combine the field with the model's amount, so the model and both fields are
    // reset before either change is announced.
    first_.Reset();
    second_.Reset();
    OnPropertyChanged(Names::FirstValueText);
    OnPropertyChanged(Names::SecondValueText);
}

std::string RecordT11EditViewModel::FirstValueText() const { return first_.Text(Model()->Amount1()); }
std::string RecordT11EditViewModel::SecondValueText() const { return second_.Text(Model()->Amount2()); }
std::string RecordT11EditViewModel::VehicleMessage() const { return FieldMessage("VehicleText"); }
std::string RecordT11EditViewModel::FirstValueMessage() const { return FieldMessage("Amount1"); }
std::string RecordT11EditViewModel::SecondValueMessage() const { return FieldMessage("Amount2"); }
std::string RecordT11EditViewModel::DateMessage() const { return FieldMessage("Date"); }

KELO_DEFINE_VIEW_MODEL_MEMBERS(RecordT11EditViewModel, WithVehiclePicker<EditorViewModel<RecordT11Model>>, KELO_RECORD_T11_EDIT_MEMBERS)

} // namespace kelo
