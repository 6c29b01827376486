/*
 * Takes the region from the process's locale variables and has ICU name that country in the
 * locale's own language. An empty text means no country could be told.
 */
#include "head/app/CountryService.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdlib>

namespace kelo::head {

std::string CountryService::CountryOfLocale(std::string_view locale) {
    // Cuts off encoding and modifier: "de_CH.UTF-8" becomes "de_CH". With neither present,
    // find_first_of returns npos and substr keeps the whole text.
    const std::string name(locale.substr(0, locale.find_first_of(".@")));
    if (name.empty() || name == "C" || name == "POSIX") return {};
    const icu::Locale place(name.c_str());
    if (place.isBogus() || *place.getCountry() == '\0') return {};
    icu::UnicodeString country;
    place.getDisplayCountry(place, country);
    std::string text;
    country.toUTF8String(text);
    return text;
}

std::string CountryService::GetCurrentCountry() {
    for (const char* variable : {"LC_ALL", "LC_ADDRESS", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) return CountryOfLocale(value);
    }
    return {};
}

} // namespace kelo::head
