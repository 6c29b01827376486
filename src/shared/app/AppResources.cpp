#include "shared/app/AppResources.h"

#include "shared/app/EmbeddedTexts.h"
#include "shared/app/PropertiesFormat.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <unordered_map>

namespace kelo {

using platform::core::CultureInfo;

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A transparent hash so that lookups by string_view need no copy.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

using TextSet = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

} // namespace

struct ResourceManager::Sets {
    // Culture name in lower case -> its texts; "" holds the neutral texts.
    std::map<std::string, TextSet, std::less<>> byCulture;
    // Culture name in lower case -> the name as its source spells it.
    std::map<std::string, std::string, std::less<>> spelling;
};

ResourceManager::ResourceManager() : ResourceManager(detail::EmbeddedTextSources()) {}

ResourceManager::ResourceManager(std::span<const TextSource> sources) {
    auto sets = std::make_unique<Sets>();
    for (const TextSource& source : sources) {
        const std::string name = Lower(source.culture);
        if (sets->byCulture.contains(name))
            throw platform::core::ArgumentException("Two sets of texts for the culture '" +
                                                        std::string(source.culture) + "'",
                                                    "sources");
        TextSet& set = sets->byCulture[name];
        for (auto& [key, text] : ParseProperties(source.text)) set.emplace(std::move(key), std::move(text));
        sets->spelling[name] = std::string(source.culture);
    }
    sets_ = std::move(sets);
}

ResourceManager::~ResourceManager() = default;

std::optional<std::string> ResourceManager::GetString(std::string_view key, const CultureInfo& culture) const {
    auto lookIn = [&](std::string_view cultureName) -> const std::string* {
        const auto set = sets_->byCulture.find(cultureName);
        if (set == sets_->byCulture.end()) return nullptr;
        const auto text = set->second.find(key);
        return text == set->second.end() ? nullptr : &text->second;
    };
    // The culture's own set, then its parents' (pt-BR, pt), then the neutral texts.
    for (CultureInfo current = culture; !current.Name().empty(); current = current.Parent()) {
        if (const std::string* text = lookIn(Lower(current.Name()))) return *text;
    }
    if (const std::string* text = lookIn("")) return *text;
    return std::nullopt;
}

std::string ResourceManager::SetNameFor(const CultureInfo& culture) const {
    for (CultureInfo current = culture; !current.Name().empty(); current = current.Parent()) {
        if (const auto found = sets_->spelling.find(Lower(current.Name())); found != sets_->spelling.end() && !found->first.empty())
            return found->second;
    }
    return {};
}

std::optional<std::string> ResourceManager::GetString(std::string_view key) const {
    return GetString(key, CultureInfo::CurrentUICulture());
}

std::vector<std::string> ResourceManager::CultureNames() const {
    std::vector<std::string> names;
    for (const auto& [lower, spelled] : sets_->spelling) names.push_back(spelled);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ResourceManager::Keys(std::string_view cultureName) const {
    std::vector<std::string> keys;
    const auto set = sets_->byCulture.find(Lower(cultureName));
    if (set == sets_->byCulture.end()) return keys;
    for (const auto& [key, text] : set->second) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

namespace {

// The culture of the accessors; null while none is set. Read from any
// thread, so the pointer is swapped atomically.
std::atomic<std::shared_ptr<const CultureInfo>>& CultureSlot() {
    static std::atomic<std::shared_ptr<const CultureInfo>> slot;
    return slot;
}

std::string Text(std::string_view key) {
    const auto culture = CultureSlot().load();
    const auto& manager = AppResources::ResourceManager();
    return (culture ? manager.GetString(key, *culture) : manager.GetString(key)).value_or(std::string());
}

} // namespace

const ResourceManager& AppResources::ResourceManager() {
    static const kelo::ResourceManager manager;
    return manager;
}

std::optional<CultureInfo> AppResources::Culture() {
    const auto culture = CultureSlot().load();
    if (!culture) return std::nullopt;
    return *culture;
}

std::string AppResources::LanguageTag() {
    const auto culture = CultureSlot().load();
    std::string name = ResourceManager().SetNameFor(culture ? *culture : CultureInfo::CurrentUICulture());
    return name.empty() ? std::string("en") : name;
}

void AppResources::SetCulture(std::optional<CultureInfo> culture) {
    CultureSlot().store(culture ? std::make_shared<const CultureInfo>(std::move(*culture)) : nullptr);
}

#define KELO_APP_TEXT(Key) \
    std::string AppResources::Key() { return Text(#Key); }
#include "shared/app/AppResourceKeys.def"
#undef KELO_APP_TEXT

} // namespace kelo
