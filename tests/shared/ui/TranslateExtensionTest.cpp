#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/forms/Device.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ILocalizeService.h"
#include "shared/ui/TranslateExtension.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using kelo::AppConstants;
using kelo::AppResources;
using kelo::ILocalizeService;
using kelo::TranslateExtension;
using platform::core::CultureInfo;
using platform::core::DependencyService;
using platform::forms::Device;

class FakeLocalizeService final : public ILocalizeService {
public:
    CultureInfo GetCurrentCulture() override {
        ++Calls;
        return Culture;
    }
    void ApplyCulture(const CultureInfo&) override {}

    CultureInfo Culture = CultureInfo::GetCultureInfo("de-DE");
    int Calls = 0;
};

// Registers the fake service and puts back the platform name and the
// cultures a test changes.
class TranslateExtensionTest : public ::testing::Test {
protected:
    TranslateExtensionTest()
        : platform_(Device::RuntimePlatform()), uiCulture_(CultureInfo::CurrentUICulture()),
          appCulture_(AppResources::Culture()) {
        DependencyService::Register<ILocalizeService>(service_);
        Device::SetRuntimePlatform(std::string(AppConstants::PrimaryPlatformName));
    }
    ~TranslateExtensionTest() override {
        DependencyService::Unregister<ILocalizeService>();
        Device::SetRuntimePlatform(platform_);
        CultureInfo::SetCurrentUICulture(uiCulture_);
        AppResources::SetCulture(appCulture_);
    }

    static std::string Translate(std::optional<std::string> key) {
        TranslateExtension extension;
        extension.SetText(std::move(key));
        return extension.ProvideValue();
    }

    std::shared_ptr<FakeLocalizeService> service_ = std::make_shared<FakeLocalizeService>();

private:
    std::string platform_;
    CultureInfo uiCulture_;
    std::optional<CultureInfo> appCulture_;
};

TEST_F(TranslateExtensionTest, GivesTheKeysTextInTheDeviceCulture) {
    EXPECT_EQ(Translate("CancelButtonText"), "Abbrechen");
    EXPECT_EQ(Translate(std::nullopt), "");
    EXPECT_EQ(Translate("NoSuchTextKey"), "NoSuchTextKey");
}

TEST_F(TranslateExtensionTest, KeepsTheCultureOfItsCreation) {
    TranslateExtension extension;
    extension.SetText("CancelButtonText");
    service_->Culture = CultureInfo::GetCultureInfo("fr");
    AppResources::SetCulture(CultureInfo::GetCultureInfo("fr")); // the language page's choice
    CultureInfo::SetCurrentUICulture(CultureInfo::GetCultureInfo("fr"));

    EXPECT_EQ(extension.ProvideValue(), "Abbrechen");
    EXPECT_EQ(Translate("CancelButtonText"), "Annuler"); // a new extension asks again
}

TEST_F(TranslateExtensionTest, OtherPlatformsUseTheCurrentUiCulture) {
    CultureInfo::SetCurrentUICulture(CultureInfo::GetCultureInfo("fr-FR"));

    Device::SetRuntimePlatform(std::string(AppConstants::SecondaryPlatformName));
    EXPECT_EQ(Translate("CancelButtonText"), "Abbrechen");
    EXPECT_EQ(service_->Calls, 1);

    Device::SetRuntimePlatform("Elsewhere");
    EXPECT_EQ(Translate("CancelButtonText"), "Annuler");
    EXPECT_EQ(service_->Calls, 1);
}

} // namespace
