#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/RangeObservableCollection.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::forms {
template <class T>
class MemberTable;
}

namespace kelo {

// One expense kind as the kind choice offers it: its localised name and the
// code an Expense stores. Fixed once made.
class ExpenseKindItem {
public:
    ExpenseKindItem(std::string name, int kind) : name_(std::move(name)), kind_(kind) {}

    const std::string& Name() const noexcept { return name_; }
    int Kind() const noexcept { return kind_; }

    static const platform::forms::MemberTable<ExpenseKindItem>& BindableMembers();

private:
    std::string name_;
    int kind_;
};

using ExpenseKindCollection = platform::core::RangeObservableCollection<std::shared_ptr<ExpenseKindItem>>;

// The texts of the expense lists and editors, in one place so that every list,
// editor and search shows the same.
class ExpenseTexts {
public:
    // The nine kinds in the order the kind choice offers them.
    static constexpr int KindCodes[] = {0, 9, 2, 3, 11, 8, 7, 1, 12};
    // The kind that the short editor writes, and the one of maintenance entries.
    static constexpr int ShortEditorKind = 7;
    static constexpr int MaintenanceKind = 8;
    // The image of an expense that another entry wrote.
    static constexpr std::string_view LinkedExpenseImage = "linked_expense.png";
    // The year options' format.
    static constexpr std::string_view YearFormat = "yyyy";
    // The option texts' tag.
    static constexpr std::string_view YearOptionTag = "year";

    // The localised name of a kind; empty for a code that is no kind.
    static std::string KindName(int kind);
    // The amount in the current culture's currency format.
    static std::string AmountText(const platform::core::Decimal& amount);
    // The date as the expense rows show it.
    static std::string DateText(platform::core::DateTime date);
    // The year of the date, in the current culture.
    static std::string YearText(platform::core::DateTime date);
    // The total caption as the lists show it (upper case).
    static std::optional<std::string> TotalCaption();
};

// Fills kinds with the nine kinds, unless it already holds nine.
void FillExpenseKinds(ExpenseKindCollection& kinds);

// A choice of a list's option picker: its text, its value and a tag.
struct OptionItem {
    std::string Text;
    int Value = 0;
    std::string Tag;

    static const platform::forms::MemberTable<OptionItem>& BindableMembers();
};

using OptionCollection = platform::core::RangeObservableCollection<std::shared_ptr<OptionItem>>;

} // namespace kelo
