#include "shared/ui/AmountInput.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/StringFormat.h"
#include "shared/app/AppResources.h"
#include "shared/ui/CurrencyAmountParser.h"

namespace kelo {

using platform::core::CultureInfo;
using platform::core::Decimal;

namespace {

// Every decimal the amount has, grouped, as the owner would type it.
constexpr std::string_view AmountEditFormat = "#,##0.############################";

} // namespace

AmountInput AmountInput::Read(std::string_view text) {
    if (text.find_first_not_of(" \t\u00A0") == std::string_view::npos) return {Decimal::Zero(), {}};
    const AmountReading reading = CurrencyAmountParser::ReadAmount(text);
    const auto culture = CultureInfo::CurrentCulture();
    switch (reading.Problem) {
    case AmountProblem::None:
        return {reading.Value, {}};
    case AmountProblem::NotAnAmount:
        return {std::nullopt, AppResources::AmountInvalidText()};
    case AmountProblem::NotInForm:
        return {std::nullopt, platform::core::StringFormat::Format(culture, AppResources::AmountFormText(),
                                                                   CurrencyAmountParser::ExampleAmount())};
    case AmountProblem::TooManyDecimals:
        return {std::nullopt,
                platform::core::StringFormat::Format(culture, AppResources::AmountDecimalsText(),
                                                     platform::core::NumberFormat::CurrencyDecimals(culture))};
    case AmountProblem::TooLarge:
        break;
    }
    return {std::nullopt, AppResources::AmountTooLargeText()};
}

std::string AmountField::Text(const Decimal& amount) const {
    if (text_) return *text_;
    if (amount == Decimal::Zero()) return std::string();
    return platform::core::NumberFormat::Format(amount, AmountEditFormat, CultureInfo::CurrentCulture());
}

AmountInput AmountField::Set(std::string text) {
    AmountInput input = AmountInput::Read(text);
    text_ = std::move(text);
    problem_ = input.Message;
    return input;
}

void AmountField::Reset() {
    text_.reset();
    problem_.clear();
}

} // namespace kelo
