#pragma once

#include "shared/services/ICountryService.h"

#include <string>
#include <string_view>

namespace kelo::head {

// The country of the machine's region: the region of the POSIX locale
// (LC_ALL, then LC_ADDRESS, then LANG), named in that locale's language.
class CountryService final : public ICountryService {
public:
    std::string GetCurrentCountry() override;

    // The country of a locale text such as "de_CH.UTF-8" in its own language
    // ("Schweiz"); empty when the locale names no region.
    static std::string CountryOfLocale(std::string_view locale);
};

} // namespace kelo::head
