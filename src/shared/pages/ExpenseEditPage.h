#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Page.h"

#include <memory>
#include <string>

namespace kelo {

class ExpenseEditViewModelB;
class ExpenseModel;

// The short editor of one expense of its own kind: vehicle, date and amount.
// The page checks the input before it saves and closes once the expense is
// stored. The amount is typed in the owner's culture, with or without a
// currency symbol; text that is no amount is refused under the field and
// keeps the expense from being saved.
class ExpenseEditPage : public platform::forms::ContentPage {
public:
    // Mode 0 adds; any other mode edits the record.
    ExpenseEditPage(int mode, std::shared_ptr<ExpenseModel> record);
    ~ExpenseEditPage() override;

    const std::shared_ptr<ExpenseEditViewModelB>& ViewModel() const noexcept { return viewModel_; }

protected:
    void OnAppearing() override;

private:
    platform::async::Task<> SaveAsync();
    // Reads the typed amount into the expense, or says why it is none.
    void OnAmountTyped(const std::string& text);
    // The typed amount again, from the expense.
    void ShowAmount();

    std::shared_ptr<ExpenseEditViewModelB> viewModel_;
    std::shared_ptr<platform::forms::DatePicker> datePickerField_;
    std::shared_ptr<platform::forms::Picker> vehiclePickerField_;
    std::shared_ptr<platform::forms::Entry> amountEntry_;
    std::shared_ptr<platform::forms::Label> amountMessageLabel_;
    bool showingAmount_ = false;
};

} // namespace kelo
