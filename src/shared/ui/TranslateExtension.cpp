#include "shared/ui/TranslateExtension.h"

#include "platform/core/DependencyService.h"
#include "platform/forms/Device.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ILocalizeService.h"

namespace kelo {

TranslateExtension::TranslateExtension() {
    const auto& platform = platform::forms::Device::RuntimePlatform();
    if (platform == AppConstants::PrimaryPlatformName || platform == AppConstants::SecondaryPlatformName)
        culture_ = platform::core::DependencyService::Get<ILocalizeService>()->GetCurrentCulture();
}

std::string TranslateExtension::ProvideValue() const {
    if (!text_) return {};
    // The application's one lookup object: it only reads, so sharing it with
    // AppResources cannot mix the two cultures.
    const auto& resources = AppResources::ResourceManager();
    auto text = culture_ ? resources.GetString(*text_, *culture_) : resources.GetString(*text_);
    return text ? std::move(*text) : *text_;
}

} // namespace kelo
