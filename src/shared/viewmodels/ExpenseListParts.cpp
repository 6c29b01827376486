/*
 * Builds the pieces that the expense lists share: year options, the vehicle header row, the total
 * of the amounts, and the vehicle chooser and delete dialogs. The functions keep no state; the
 * view models pass in what they hold and show what comes back. A year option carries its year in
 * Value, and IndexOfYear finds a choice again by that value, not by its text.
 */
#include "shared/viewmodels/ExpenseListParts.h"

#include "platform/core/Clock.h"
#include "platform/core/TextCase.h"
#include "platform/forms/INavigation.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemePalettes.h"
#include "shared/app/ThemeStyleMap.h"
#include "shared/data/models/ExpenseModel.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/NavigationPages.h"
#include "shared/ui/SymbolIcons.h"
#include "shared/viewmodels/ExpensePageMakers.h"
#include "shared/viewmodels/SelectionHosts.h"

namespace kelo::expenselist {

using platform::core::TextCase;

namespace {

// The all-years option gets the same tag as the single years, so it is its Value of -1 that marks
// it.
std::shared_ptr<OptionItem> Option(std::string text, int value) {
    auto option = std::make_shared<OptionItem>();
    option->Text = std::move(text);
    option->Value = value;
    option->Tag = std::string(ExpenseTexts::YearOptionTag);
    return option;
}

// The vehicle icon drawn for the dark theme (the second), and for the others.
std::shared_ptr<platform::forms::Image> VehicleIcon() {
    // Lowered without the user's culture, so that the comparison gives the same result under every
    // language setting.
    const auto theme = TextCase::ToLowerInvariant(ThemeStyleMap::CurrentThemeName());
    if (theme == ThemePalettes::IdentifierOf(ThemePalettes::DisplayName(2)))
        return std::make_shared<DarkPrimaryVehicleImage>();
    return std::make_shared<PrimaryVehicleImage>();
}

} // namespace

// Neither sorts nor drops duplicates, so callers pass one date per year in the order to show.
// Dates in 2024 and 2022 give the values 2024, 2022, -1; no dates during 2025 give 2025, -1. The
// result thus has at least two options, and index 0 is a single year.
std::vector<std::shared_ptr<OptionItem>> YearOptions(const std::vector<platform::core::DateTime>& dates) {
    std::vector<std::shared_ptr<OptionItem>> options;
    for (const auto& date : dates) options.push_back(Option(ExpenseTexts::YearText(date), date.Year()));
    if (options.empty()) {
        const auto now = platform::core::Clock::Now();
        options.push_back(Option(ExpenseTexts::YearText(now), now.Year()));
    }
    options.push_back(Option(AppResources::AllYearsText(), -1));
    return options;
}

// With the values 2024, 2022, -1, the year 2022 gives 1 and the all-years value -1 gives 2. A
// returned -1 means not found and is not the all-years value.
int IndexOfYear(const OptionCollection& options, int year) {
    for (std::size_t i = 0; i < options.Count(); ++i)
        if (options[i]->Value == year) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<ListRowItem> VehicleRow(const VehicleModel* vehicle) {
    auto row = std::make_shared<ListRowItem>();
    row->SetNumber1(18);
    if (vehicle) {
        row->SetName(vehicle->Name());
        row->SetValueText(ToLowerDisplayText(AppResources::VehicleRowHintText()));
    } else {
        // Marks the row as the no-vehicle row; ChooseVehicleAsync looks at Number2 and then opens
        // no chooser.
        row->SetNumber2(-1);
        row->SetName(AppResources::NoVehicleText());
        row->SetValueText(ToLowerDisplayText(AppResources::NoVehicleRowHintText()));
    }
    row->SetValueObject(platform::forms::Value(VehicleIcon()));
    return row;
}

// Adds in Decimal, so that cents stay exact. An empty list gives the default Decimal, and the rows
// must not be null.
platform::core::Decimal Total(const std::vector<std::shared_ptr<ExpenseModel>>& rows) {
    platform::core::Decimal sum;
    for (const auto& row : rows) sum = sum + row->Amount();
    return sum;
}

platform::async::Task<> OpenVehicleChooserAsync(platform::forms::INavigation& navigation,
                                                const ExpensePageMakers& pages,
                                                std::shared_ptr<IVehicleSelectionHost> host) {
    // Without a page maker for the chooser there is nothing to open, and the call ends quietly.
    if (!pages.VehicleChooser) co_return;
    auto sheet = std::make_shared<SheetContainerPage>(pages.VehicleChooser(std::move(host)), 4, 3);
    auto presenting = navigation.PushModalAsync(std::move(sheet));
    co_await presenting;
}

platform::async::Task<bool> ConfirmDeleteAsync() {
    return DialogHelper::ConfirmDestructiveAsync(AppResources::ExpenseDeleteQuestion());
}

platform::async::Task<> ShowDeleteFailedAsync() {
    return DialogHelper::ShowErrorAsync(AppResources::OperationFailedText());
}

} // namespace kelo::expenselist
