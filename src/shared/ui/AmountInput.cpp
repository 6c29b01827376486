/*
 * Turns typed amounts and quantities into decimals or into a message for the owner, and turns
 * decimals back into text. A result holds either a value with an empty message or no value with a
 * message. Amounts go through CurrencyAmountParser, quantities are parsed here under up to two
 * sets of separators, and both follow the current culture at the time of the call. AmountField
 * sits on top: it keeps the text as typed, even when it cannot be read, until Reset lets the
 * stored amount show again.
 */
#include "shared/ui/AmountInput.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/StringFormat.h"
#include "shared/app/AppResources.h"
#include "shared/ui/CurrencyAmountParser.h"

#include <algorithm>
#include <vector>

namespace kelo {

using platform::core::CultureInfo;
using platform::core::Decimal;

namespace {

// Every decimal the amount has, grouped, as the owner would type it.
constexpr std::string_view AmountEditFormat = "#,##0.############################";
// A quantity as typed back into its field: no group separator to misread.
constexpr std::string_view QuantityEditFormat = "0.############################";

// Empty text counts as blank too, since the search then finds nothing. The no-break space is
// included because some cultures group digits with it.
bool IsBlankText(std::string_view text) { return text.find_first_not_of(" \t\u00A0") == std::string_view::npos; }

} // namespace

AmountInput AmountInput::Read(std::string_view text) {
    if (IsBlankText(text)) return {Decimal::Zero(), {}};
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
    // Leaves the switch for the return below it, which would also answer a problem that has no
    // case here.
    case AmountProblem::TooLarge:
        break;
    }
    return {std::nullopt, AppResources::AmountTooLargeText()};
}

// Reads the text by the culture and, where its decimal separator is not a point, also with a point
// as on a keypad. With German separators "1,5" reads only as 1.5, while "1.500" reads as 1500 and
// as 1.5 and is refused rather than guessed.
AmountInput AmountInput::ReadQuantity(std::string_view text) {
    using platform::core::NumberFormat;
    using platform::core::NumberParse;
    if (IsBlankText(text)) return {Decimal::Zero(), {}};
    const auto culture = CultureInfo::CurrentCulture();
    const platform::core::NumberFormatInfo format = culture.NumberFormat();
    std::vector<platform::core::NumberFormatInfo> readings{format};
    if (format.NumberDecimalSeparator != ".") {
        auto keypad = format;
        keypad.NumberDecimalSeparator = ".";
        // Cleared because the culture may group with a point, which would then have two meanings
        // in one reading.
        keypad.NumberGroupSeparator = "";
        readings.push_back(std::move(keypad));
    }
    std::vector<Decimal> found;
    bool tooLarge = false;
    for (const auto& reading : readings) {
        Decimal value;
        const NumberParse parsed = NumberFormat::TryParseDecimal(text, platform::core::NumberStyles::Number, reading, value);
        // Text without separators reads alike both ways.
        if (parsed == NumberParse::Parsed && (found.empty() || found.front() != value)) found.push_back(value);
        tooLarge = tooLarge || parsed == NumberParse::TooLarge;
    }
    if (found.size() == 1) return {found.front(), {}};
    // The culture's reading is tried first, so found[0] is that one and found[1] the keypad's. The
    // last argument is the keypad's value without grouping, as it can be typed: for "1.500" in
    // German, "1,5".
    if (found.size() == 2)
        return {std::nullopt,
                platform::core::StringFormat::Format(culture, AppResources::QuantityTwoReadingsText(), std::string(text),
                                                     QuantityText(found[0]), QuantityText(found[1]),
                                                     NumberFormat::Format(found[1], QuantityEditFormat, culture))};
    // Reached only when no reading succeeded, so a value that one reading could parse wins over an
    // overflow in the other.
    if (tooLarge) return {std::nullopt, AppResources::AmountTooLargeText()};
    // Separates text that is no number at all, such as "abc", from a badly written one such as
    // "12x", which gets a message with an example.
    const bool hasDigit = std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!hasDigit) return {std::nullopt, AppResources::AmountInvalidText()};
    return {std::nullopt, platform::core::StringFormat::Format(culture, AppResources::AmountFormText(),
                                                               CurrencyAmountParser::ExampleAmount())};
}

// Groups the digits, so it suits messages; a field uses the ungrouped format, as a German "1.500"
// typed back would have two readings.
std::string QuantityText(const Decimal& quantity) {
    return platform::core::NumberFormat::Format(quantity, AmountEditFormat, CultureInfo::CurrentCulture());
}

// Typed text wins, so an entered "0" stays visible, while a zero amount that was not typed shows
// as an empty field. With English separators 1500.5 shows as "1,500.5" for an amount and "1500.5"
// for a quantity.
std::string AmountField::Text(const Decimal& amount) const {
    if (text_) return *text_;
    if (amount == Decimal::Zero()) return std::string();
    return platform::core::NumberFormat::Format(
        amount, kind_ == AmountKind::Quantity ? QuantityEditFormat : AmountEditFormat, CultureInfo::CurrentCulture());
}

AmountInput AmountField::Set(std::string text) {
    AmountInput input = kind_ == AmountKind::Quantity ? AmountInput::ReadQuantity(text) : AmountInput::Read(text);
    // Moved only after the reading above, which still needs the characters.
    text_ = std::move(text);
    problem_ = input.Message;
    return input;
}

void AmountField::Reset() {
    // Empties the optional itself; an empty string in it would count as typed text and keep the
    // field blank.
    text_.reset();
    problem_.clear();
}

} // namespace kelo
