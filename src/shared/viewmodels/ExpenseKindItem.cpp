#include "shared/viewmodels/ExpenseKindItem.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/NumberFormat.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/ui/DateFormatHelper.h"
#include "shared/ui/DisplayText.h"

#include <vector>

namespace kelo {

const platform::forms::MemberTable<ExpenseKindItem>& ExpenseKindItem::BindableMembers() {
    static const auto members = platform::forms::MemberTable<ExpenseKindItem>()
                                    .ReadOnly("Name", &ExpenseKindItem::Name)
                                    .ReadOnly("Kind", &ExpenseKindItem::Kind);
    return members;
}

std::string ExpenseTexts::KindName(int kind) {
    switch (kind) {
    case 0: return AppResources::ExpenseKindText00();
    case 1: return AppResources::ExpenseKindText01();
    case 2: return AppResources::ExpenseKindText02();
    case 3: return AppResources::ExpenseKindText03();
    case 7: return AppResources::ExpenseKindText07();
    case 8: return AppResources::ExpenseKindText08();
    case 9: return AppResources::ExpenseKindText09();
    case 11: return AppResources::ExpenseKindText11();
    case 12: return AppResources::ExpenseKindText12();
    default: return std::string();
    }
}

std::string ExpenseTexts::AmountText(const platform::core::Decimal& amount) {
    return platform::core::NumberFormat::Format(amount, "C", platform::core::CultureInfo::CurrentCulture());
}

std::string ExpenseTexts::DateText(platform::core::DateTime date) { return DateFormatHelper::FormatDate(date); }

std::string ExpenseTexts::YearText(platform::core::DateTime date) {
    return date.ToString(YearFormat, platform::core::CultureInfo::CurrentCulture());
}

std::optional<std::string> ExpenseTexts::TotalCaption() { return ToDisplayText(AppResources::TotalCaptionText()); }

void FillExpenseKinds(ExpenseKindCollection& kinds) {
    if (kinds.Count() == std::size(ExpenseTexts::KindCodes)) return;
    std::vector<std::shared_ptr<ExpenseKindItem>> items;
    for (const int kind : ExpenseTexts::KindCodes)
        items.push_back(std::make_shared<ExpenseKindItem>(ExpenseTexts::KindName(kind), kind));
    kinds.ReplaceRange(std::move(items));
}

const platform::forms::MemberTable<OptionItem>& OptionItem::BindableMembers() {
    static const auto members =
        platform::forms::MemberTable<OptionItem>()
            .ReadOnly("Text", [](OptionItem& self) -> const std::string& { return self.Text; })
            .ReadOnly("Value", [](OptionItem& self) { return self.Value; })
            .ReadOnly("Tag", [](OptionItem& self) -> const std::string& { return self.Tag; });
    return members;
}

} // namespace kelo
