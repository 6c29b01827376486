#include "shared/viewmodels/ExpenseKindItem.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/NumberFormat.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/ui/DateFormatHelper.h"
#include "shared/ui/DisplayText.h"

#include <unicode/numberformatter.h>

#include <optional>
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

namespace {

// The currency format of one culture, as NumberFormat's "C" writes it. Made
// once per culture and kept: making an ICU formatter costs far more than
// using one, and a list formats an amount for each of thousands of rows.
class CurrencyFormat {
public:
    std::string Format(const platform::core::Decimal& amount) {
        const auto culture = platform::core::CultureInfo::CurrentCulture();
        if (!formatter_ || locale_ != culture.IcuLocaleId()) Make(culture);
        if (!formatter_) return platform::core::NumberFormat::Format(amount, "C", culture);
        const std::string exact = amount.ToString();
        UErrorCode status = U_ZERO_ERROR;
        const auto formatted =
            formatter_->formatDecimal(icu::StringPiece(exact.data(), static_cast<int32_t>(exact.size())), status);
        std::string text;
        if (U_SUCCESS(status)) formatted.toString(status).toUTF8String(text);
        if (U_FAILURE(status)) return platform::core::NumberFormat::Format(amount, "C", culture);
        // Without a currency ICU spells out the code "XXX"; show the generic sign, as "C" does.
        if (const auto code = text.find("XXX"); code != std::string::npos) text.replace(code, 3, "¤");
        return text;
    }

private:
    // Leaves no formatter when ICU has no currency for the culture: "C" then decides.
    void Make(const platform::core::CultureInfo& culture) {
        formatter_.reset();
        locale_ = culture.IcuLocaleId();
        UErrorCode status = U_ZERO_ERROR;
        const std::string code = platform::core::NumberFormat::CurrencyCode(culture);
        const icu::CurrencyUnit unit(icu::StringPiece(code.data(), static_cast<int32_t>(code.size())), status);
        if (U_FAILURE(status)) return;
        formatter_ = icu::number::NumberFormatter::withLocale(icu::Locale(locale_.c_str()))
                         .unit(unit)
                         .roundingMode(UNUM_ROUND_HALFUP);
    }

    std::string locale_;
    std::optional<icu::number::LocalizedNumberFormatter> formatter_;
};

} // namespace

std::string ExpenseTexts::AmountText(const platform::core::Decimal& amount) {
    // The view models run on the main thread only; one formatter serves them all.
    static CurrencyFormat format;
    return format.Format(amount);
}

std::string ExpenseTexts::DateText(platform::core::DateTime date) { return DateFormatHelper::FormatShownDate(date); }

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
