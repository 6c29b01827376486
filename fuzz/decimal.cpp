// Decimal text as it comes from stored amounts and cloud records.

#include "FuzzCheck.h"

#include "platform/core/Decimal.h"
#include "platform/core/Errors.h"

using platform::core::Decimal;
using kelo::fuzz::Require;

namespace {

bool SameParts(Decimal a, Decimal b) {
    return a.Lo() == b.Lo() && a.Mid() == b.Mid() && a.Hi() == b.Hi() && a.Scale() == b.Scale() &&
           a.IsNegative() == b.IsNegative();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = kelo::fuzz::AsText(data, size);
    const auto parsed = Decimal::TryParse(text);

    // Parse throws exactly where TryParse answers nothing, and agrees otherwise.
    try {
        const Decimal thrown = Decimal::Parse(text);
        Require(parsed && SameParts(thrown, *parsed), "Parse accepts what TryParse refuses", text);
    } catch (const platform::core::FormatException&) {
        Require(!parsed, "Parse refuses what TryParse accepts", text);
    } catch (const platform::core::OverflowException&) {
        Require(!parsed, "Parse overflows where TryParse accepts", text);
    }
    if (!parsed) return 0;

    // The canonical text keeps coefficient, scale and sign.
    const std::string canonical = parsed->ToString();
    const auto again = Decimal::TryParse(canonical);
    Require(again && SameParts(*again, *parsed), "canonical text does not read back", canonical);
    Require(again->ToString() == canonical, "canonical text is not stable", canonical);

    // Negation changes the sign only, and zero never prints a sign.
    const std::string negated = (-*parsed).ToString();
    const std::string expected = parsed->IsZero()        ? canonical
                                 : parsed->IsNegative() ? canonical.substr(1)
                                                        : "-" + canonical;
    Require(negated == expected, "negation changes more than the sign", canonical);
    Require(*parsed - *parsed == 0 && *parsed + 0 == *parsed, "arithmetic identity fails", canonical);
    return 0;
}
