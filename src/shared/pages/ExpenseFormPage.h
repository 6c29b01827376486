#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/Page.h"
#include "platform/forms/TableView.h"

#include <memory>

namespace kelo {

class ExpenseEditViewModel;
class ExpenseModel;

// The form of one expense of any kind, as a table: vehicle (chosen in the
// vehicle chooser, when adding), kind, date, amount and description (edited
// on a page of its own), then the save row. The view model checks and
// stores; every appearance reloads it, so the form follows the chooser and
// the description page.
class ExpenseFormPage : public platform::forms::ContentPage {
public:
    // isEditMode with a record edits that record; otherwise a new expense.
    ExpenseFormPage(bool isEditMode, std::shared_ptr<ExpenseModel> record);
    ~ExpenseFormPage() override;

    const std::shared_ptr<ExpenseEditViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::TableView>& FormTable() const noexcept { return formTable_; }

protected:
    void OnAppearing() override;

private:
    platform::async::Task<> OnVehicleClickedAsync();
    platform::async::Task<> OnDescriptionClickedAsync();

    std::shared_ptr<ExpenseEditViewModel> viewModel_;
    std::shared_ptr<platform::forms::TableView> formTable_;
    std::shared_ptr<platform::forms::TableSection> expenseSection_;
    std::shared_ptr<platform::forms::Button> vehicleButton_;
    std::shared_ptr<platform::forms::FontImageSource> rowIcon_;
    std::shared_ptr<platform::forms::Label> kindLabel_;
    std::shared_ptr<platform::forms::Picker> kindPicker_;
    std::shared_ptr<platform::forms::Label> expenseDateLabel_;
    std::shared_ptr<platform::forms::Label> amountLabel_;
    std::shared_ptr<platform::forms::Entry> amountEntry_;
    std::shared_ptr<platform::forms::Button> descriptionButton_;
    std::shared_ptr<platform::forms::FontImageSource> descriptionIcon_;
    std::shared_ptr<platform::forms::Button> saveButton_;
};

} // namespace kelo
