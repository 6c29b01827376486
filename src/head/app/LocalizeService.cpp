/*
 * Turns the POSIX locale variables, or a list supplied by the caller, into a culture the culture
 * database accepts. The environment is read once, in the default constructor, and
 * GetCurrentCulture works from the first entry of the stored list. It tries that entry's mapped
 * code, then a related or bare language, then English. Looking up and applying are separate steps:
 * GetCurrentCulture sets nothing, and ApplyCulture makes a culture the current one.
 */
#include "head/app/LocalizeService.h"

#include "platform/core/Errors.h"
#include "shared/ui/AlertService.h"

#include <cstdlib>
#include <utility>

namespace kelo::head {

using platform::core::CultureInfo;

namespace {

constexpr std::string_view Separator = "_";
constexpr std::string_view Hyphen = "-";
constexpr std::string_view DefaultLanguageCode = "en";
// One text with what a cancelled prompt reports.
constexpr std::string_view DefaultRegionCode = AlertService::DefaultText;

std::string Normalised(std::string_view text) {
    // Built piece by piece: an in-place replace makes g++ 12 warn wrongly (-Wstringop-overflow).
    std::string result;
    result.reserve(text.size());
    // Each pass moves the text before the next "_" into the result and drops both from the view.
    // "ca_ES_valencia" gives "ca-", then "ES-", and leaves "valencia" for the append after the
    // loop.
    for (auto at = text.find(Separator); at != std::string_view::npos; at = text.find(Separator)) {
        result.append(text.substr(0, at)).append(Hyphen);
        text.remove_prefix(at + Separator.size());
    }
    result.append(text);
    return result;
}

// "de_DE.UTF-8@euro" -> "de_DE"; the locales without a language give "".
std::string LanguageOfLocale(std::string_view locale) {
    // Without an encoding or modifier the search gives npos and the whole text stays. The cut
    // comes before the comparison so that "C.UTF-8" also counts as "C".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") {
        return {};
    }
    return std::string(locale);
}

} // namespace

PlatformCulture::PlatformCulture(std::string_view platformCultureString) {
    if (platformCultureString.empty()) {
        throw platform::core::ArgumentException("Expected a culture text such as \"en-US\"",
                                                "platformCultureString");
    }
    cultureText_ = Normalised(platformCultureString);
    const auto hyphen = cultureText_.find(Hyphen);
    // A hyphen in first place leaves no language before it, so such a text is kept whole as the
    // language code. Otherwise the region ends at the next hyphen: "ca-ES-valencia" gives "ca" and
    // "ES".
    if (hyphen != std::string::npos && hyphen > 0) {
        languageCode_ = cultureText_.substr(0, hyphen);
        const auto rest = cultureText_.substr(hyphen + 1);
        regionCode_ = rest.substr(0, rest.find('-'));
    } else {
        languageCode_ = cultureText_;
        regionCode_ = DefaultRegionCode;
    }
}

LocalizeService::LocalizeService() : LocalizeService(PreferredLanguagesFromEnvironment()) {}

LocalizeService::LocalizeService(std::vector<std::string> preferredLanguages)
    : preferredLanguages_(std::move(preferredLanguages)) {}

std::vector<std::string> LocalizeService::PreferredLanguagesFromEnvironment() {
    std::vector<std::string> languages;
    const auto add = [&](std::string_view locale) {
        if (auto language = LanguageOfLocale(locale); !language.empty()) {
            languages.push_back(std::move(language));
        }
    };
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest(list);
        // The last entry has no colon, which empties the rest and ends the loop. Empty entries are
        // dropped by add, so "de_CH::en" gives "de_CH" and "en".
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            add(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset and the search goes on. The first non-empty one ends
        // it even if it names no language: LC_ALL=C hides LANG=de_DE.
        if (const char* value = std::getenv(name); value && *value) {
            add(value);
            break;
        }
    }
    return languages;
}

std::string LocalizeService::MapPlatformLanguageCode(std::string_view platformLanguageCode) {
    auto result = Normalised(platformLanguageCode);
    // Codes the culture database knows under another name.
    if (platformLanguageCode == "iw" || platformLanguageCode == "iw_IL") {
        result = "he";
    } else if (platformLanguageCode == "no") {
        result = "nb";
    }
    return result;
}

std::string LocalizeService::MapFallbackLanguageCode(const PlatformCulture& platformCulture) {
    const auto& result = platformCulture.LanguageCode();
    if (result == "gsw") {
        return "de";
    }
    if (result == "nn") {
        return "nb";
    }
    return result;
}

CultureInfo LocalizeService::GetCurrentCulture() {
    std::string code(DefaultLanguageCode);
    if (!preferredLanguages_.empty()) {
        code = MapPlatformLanguageCode(preferredLanguages_.front());
    }
    try {
        return CultureInfo::GetCultureInfo(code);
    } catch (const platform::core::Exception&) {
    }
    try {
        // The region is dropped here: if "gsw-CH" is unknown, its language "gsw" leads to "de",
        // while "fr-XX" would be retried as "fr".
        return CultureInfo::GetCultureInfo(MapFallbackLanguageCode(PlatformCulture(code)));
    } catch (const platform::core::Exception&) {
    }
    // Outside the try blocks, so a failure to find even English reaches the caller.
    return CultureInfo::GetCultureInfo(DefaultLanguageCode);
}

void LocalizeService::ApplyCulture(const CultureInfo& culture) {
    CultureInfo::SetCurrentCulture(culture);
    CultureInfo::SetCurrentUICulture(culture);
}

} // namespace kelo::head
