#pragma once

#include "platform/core/CultureInfo.h"

#include <optional>
#include <string>

namespace kelo {

// A localised text by its resource key, as page markup takes it: each use
// creates an extension, sets Text and asks for the value once.
//
// The texts come in the culture the platform's localisation service reported
// when the extension was created, so a language chosen later on the language
// page does not reach them. On a platform that reports no culture they come
// in the current UI culture.
class TranslateExtension {
public:
    // Asks the localisation service (ILocalizeService, from the dependency
    // locator) for the device culture on the primary and secondary platforms;
    // its failures pass through.
    TranslateExtension();

    // The resource key; none until set.
    const std::optional<std::string>& Text() const noexcept { return text_; }
    void SetText(std::optional<std::string> text) { text_ = std::move(text); }

    // The key's text; the empty text without a key, and the key itself when
    // no set of texts holds it.
    std::string ProvideValue() const;

private:
    std::optional<platform::core::CultureInfo> culture_;
    std::optional<std::string> text_;
};

} // namespace kelo
