#pragma once

#include "shared/data/models/ExpenseModel.h"
#include "shared/ui/AmountInput.h"
#include "shared/viewmodels/DescriptionViewModel.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/ExpensePageMakers.h"
#include "shared/viewmodels/ExpenseEditorBase.h"
#include "shared/viewmodels/SelectionHosts.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::forms {
class INavigation;
}

namespace kelo {

#define KELO_EXPENSE_EDIT_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::shared_ptr<ExpenseKindItem>, SelectedKind)                                  \
    COMPUTED(std::shared_ptr<ExpenseModel>, Model)                                             \
    COLLECTION(ExpenseKindCollection, Kinds)                                                   \
    READONLY(bool, IsLoaded)                                                                   \
    READONLY(std::string, EditorTitle)                                                         \
    COMPUTED(std::string, AmountText)                                                          \
    READONLY(std::string, AmountMessage)                                                       \
    READONLY(std::string, VehicleMessage)                                                      \
    READONLY(std::string, KindMessage)                                                         \
    READONLY(std::string, DateMessage)                                                         \
    COMMAND(SaveCommand)

class IExpenseFacade;
class IVehicleFacade;
struct Expense;

// The expense form: adds an expense (any of the nine kinds) or edits one, with
// its vehicle (chosen in the vehicle chooser, in add mode only), kind, date,
// amount and description (edited on the description page).
//
// The amount is typed as text (AmountText) in the owner's culture, with or
// without a currency symbol; text that is no amount, or an amount a decimal
// cannot hold exactly, is refused next to the field (AmountMessage) and
// nothing is saved. A save checks amount, vehicle, kind and date, shows each
// failed check next to its field and all of them in one alert, and writes
// nothing then. A write that fails keeps the form open with ErrorMessage and
// the error dialog; only a stored expense closes the form.
//
// Made with make_shared: the chooser and the description page hold it.
class ExpenseEditViewModel final : public ExpenseEditorBase,
                                   public IVehicleSelectionHost,
                                   public IDescriptionHost,
                                   public std::enable_shared_from_this<ExpenseEditViewModel> {
public:
    using ModelPtr = std::shared_ptr<ExpenseModel>;
    using KindPtr = std::shared_ptr<ExpenseKindItem>;

    // Edit flag true with a record edits that record in place; anything else adds.
    ExpenseEditViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IVehicleFacade> vehicleFacade,
                         std::shared_ptr<IExpenseFacade> expenseFacade, bool isEditMode, ModelPtr record,
                         ExpensePageMakers pages = {});

    // Model: the record being edited; setting it drops the typed amount text.
    // AmountText: the amount as the owner typed it, or the model's amount in
    // the current culture; setting it parses the text into the model's
    // Amount, or keeps the text and says in AmountMessage why it is no amount.
    // The messages next to the fields are empty while the field is fine (the
    // vehicle, kind and date ones appear after a refused save).
    KELO_VIEW_MODEL(ExpenseEditViewModel, ExpenseEditorBase, KELO_EXPENSE_EDIT_MEMBERS)

    std::optional<std::string> Description() const override { return description_; }
    void SetDescription(std::optional<std::string> value) override {
        SetProperty(description_, std::move(value), "Description");
    }
    const VehicleModelPtr& SelectedVehicle() const override { return WithVehiclePicker::SelectedVehicle(); }
    void SetSelectedVehicle(VehicleModelPtr value) override;

    // Loads the vehicles and the kinds and sets the choices (from the record
    // in edit mode). A failure is logged and leaves IsLoaded as it was.
    platform::async::Task<> LoadAsync();
    void FillKinds() { FillExpenseKinds(Kinds_); }
    // Checks, writes and closes, or shows what is missing and stays.
    platform::async::Task<> SaveAsync();
    // Opens the vehicle chooser in a sheet (add mode), or says in an alert
    // that a stored expense keeps its vehicle.
    platform::async::Task<> ChooseVehicleAsync();
    platform::async::Task<> OpenDescriptionAsync();

    // The failed checks in the order amount, vehicle, kind, date, one a line;
    // empty when the input may be saved. Sets the field messages.
    std::string CheckInput();

private:
    // The record that the model and the choices describe.
    std::shared_ptr<Expense> ToRecord(bool withKey) const override;
    void BeforeStore() override;
    void ResetAfterAdd() override;

    platform::forms::INavigation& navigation_;
    ExpensePageMakers pages_;
    std::optional<std::string> description_;
    ModelPtr model_;
    AmountField amount_;
};

} // namespace kelo
