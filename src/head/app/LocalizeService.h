#pragma once

#include "shared/app/ILocalizeService.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelo::head {

// A culture text split into its language and region parts, with the POSIX
// separator '_' read as '-' ("de_CH" and "de-CH" give the same parts).
class PlatformCulture {
public:
    // ArgumentException naming the parameter when the text is empty.
    explicit PlatformCulture(std::string_view platformCultureString);

    const std::string& CultureText() const noexcept { return cultureText_; }
    const std::string& LanguageCode() const noexcept { return languageCode_; }
    const std::string& RegionCode() const noexcept { return regionCode_; }
    const std::string& ToString() const noexcept { return cultureText_; }

private:
    std::string cultureText_;
    std::string languageCode_;
    std::string regionCode_;
};

// The culture of the machine the server runs on: the first of the owner's
// preferred languages from the POSIX locale variables, mapped to a culture
// the culture database knows, falling back to its language and then to
// English.
class LocalizeService final : public ILocalizeService {
public:
    // Reads the preferred languages from the environment.
    LocalizeService();
    // Preferred languages given in order, most preferred first (the program's
    // --culture option, tests).
    explicit LocalizeService(std::vector<std::string> preferredLanguages);

    platform::core::CultureInfo GetCurrentCulture() override;
    void ApplyCulture(const platform::core::CultureInfo& culture) override;

    // $LANGUAGE (a colon list) first, then the first of LC_ALL, LC_MESSAGES
    // and LANG that is set; encodings and modifiers ("de_DE.UTF-8@euro") are
    // dropped, and the "C" and "POSIX" locales name no language.
    static std::vector<std::string> PreferredLanguagesFromEnvironment();

    static std::string MapPlatformLanguageCode(std::string_view platformLanguageCode);
    static std::string MapFallbackLanguageCode(const PlatformCulture& platformCulture);

private:
    std::vector<std::string> preferredLanguages_;
};

} // namespace kelo::head
