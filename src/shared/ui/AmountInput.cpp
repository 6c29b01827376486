#include "shared/ui/AmountInput.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/StringFormat.h"
#include "shared/app/AppResources.h"
#include "shared/ui/CurrencyAmountParser.h"

namespace kelo {

using platform::core::CultureInfo;
using platform::core::Decimal;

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

} // namespace kelo
