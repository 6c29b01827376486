#pragma once

#include "platform/core/CultureInfo.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

// Looks up localised texts. Each set of texts serves one culture name; a
// lookup searches the set of the culture itself ("pt-BR"), then those of its
// parents ("pt"), then the neutral (English) texts.
class ResourceManager {
public:
    // The source of one set: the culture it serves ("" for the neutral texts)
    // and its texts in properties form (see PropertiesFormat.h).
    struct TextSource {
        std::string_view culture;
        std::string_view text;
    };

    // The application's own texts, embedded at build time.
    ResourceManager();
    // Texts from the given sources. FormatException for a malformed source.
    explicit ResourceManager(std::span<const TextSource> sources);
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The text of the key in the culture; no value when no set holds the key.
    std::optional<std::string> GetString(std::string_view key, const platform::core::CultureInfo& culture) const;
    // The text of the key in the current UI culture.
    std::optional<std::string> GetString(std::string_view key) const;

    // The culture names that have a set of their own, sorted ("" is the neutral set).
    std::vector<std::string> CultureNames() const;
    // The name of the set a lookup in the culture reads first, as its source
    // spells it: the culture's own, a parent's, or "" for the neutral texts.
    std::string SetNameFor(const platform::core::CultureInfo& culture) const;
    // The keys of the set of exactly this culture name, sorted; empty when there is no such set.
    std::vector<std::string> Keys(std::string_view cultureName) const;

    struct Sets;

private:
    std::unique_ptr<const Sets> sets_;
};

// The application's localised texts: one accessor per key, answering in
// Culture(), or in the current UI culture while no culture is set.
class AppResources {
public:
    AppResources() = delete;

    // The lookup object, created once on first use.
    static const kelo::ResourceManager& ResourceManager();

    // The culture of the accessors; empty means the current UI culture. One
    // process-wide value: the start-up and the language page set it.
    static std::optional<platform::core::CultureInfo> Culture();
    static void SetCulture(std::optional<platform::core::CultureInfo> culture);
    // The language the texts are shown in, as a language tag for the page
    // ("de", "pt-BR"); "en" where the neutral texts stand in.
    static std::string LanguageTag();

    // One accessor per key of AppResourceKeys.def, e.g. RuleMessage06() or
    // OkButtonText(). Every key has a neutral text, so none answers empty.
#define KELO_APP_TEXT(Key) static std::string Key();
#include "shared/app/AppResourceKeys.def"
#undef KELO_APP_TEXT
};

} // namespace kelo
