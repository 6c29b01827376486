// The program's start-up registration provides every interface that the
// application fetches from the dependency locator. The names fetched are
// read from the application's sources, so that a new fetch without a
// registration fails here rather than in the owner's hands.
#include "head/app/ProgramServices.h"

#include "head/app/TabEffects.h"
#include "head/app/WebHead.h"

#include "support/PersonalFolderTest.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/DependencyService.h"
#include "platform/forms/Application.h"
#include "platform/forms/IAlertPresenter.h"
#include "shared/app/ILocalizeService.h"
#include "shared/app/IThemeCatalog.h"
#include "shared/app/PageRegistry.h"
#include "shared/data/IFileService.h"
#include "shared/data/IFileStorageService.h"
#include "shared/data/IPersonalFolderFileService.h"
#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/facades/IDateDisplayService.h"
#include "shared/data/facades/IEmailComposerService.h"
#include "shared/data/facades/IMapLauncher.h"
#include "shared/data/facades/IMediaPicker.h"
#include "shared/data/facades/IMediaPlugin.h"
#include "shared/data/facades/PageAlert.h"
#include "shared/services/IAlertService.h"
#include "shared/services/IAppActionService.h"
#include "shared/services/IAppSharedService.h"
#include "shared/services/IBundleInfoService.h"
#include "shared/services/ICloudActionService.h"
#include "shared/services/ICountryService.h"
#include "shared/services/ICurrentVehicleService.h"
#include "shared/services/IDocumentService.h"
#include "shared/services/IFeedbackService.h"
#include "shared/services/ILinkOpener.h"
#include "shared/services/IPhotoPickerService.h"
#include "shared/services/IShareService.h"
#include "shared/services/IStatusBarService.h"
#include "shared/services/ISystemSoundService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

using platform::core::DependencyService;

template <class I>
bool Resolves() {
    return DependencyService::TryGet<I>() != nullptr;
}

bool EveryKindResolves() {
    bool all = true;
#define KELO_CHECK_KIND(R) all = all && kelo::GetCloudService<kelo::R>() != nullptr;
    KELO_SYNCED_KINDS(KELO_CHECK_KIND)
#undef KELO_CHECK_KIND
    return all;
}

// Each interface by the name the application fetches it under.
const std::map<std::string, std::function<bool()>> Checks{
    {"CloudServiceOf<R>", EveryKindResolves},
    {"IAlertService", Resolves<kelo::IAlertService>},
    {"IAppActionService", Resolves<kelo::IAppActionService>},
    {"IAppSharedService", Resolves<kelo::IAppSharedService>},
    {"IBundleInfoService", Resolves<kelo::IBundleInfoService>},
    {"ICloudActionService", Resolves<kelo::ICloudActionService>},
    {"ICountryService", Resolves<kelo::ICountryService>},
    {"ICurrentVehicleService", Resolves<kelo::ICurrentVehicleService>},
    {"IDateDisplayService", Resolves<kelo::IDateDisplayService>},
    {"IDocumentService", Resolves<kelo::IDocumentService>},
    {"IEmailComposerService", Resolves<kelo::IEmailComposerService>},
    {"IFeedbackService", Resolves<kelo::IFeedbackService>},
    {"IFileService", Resolves<kelo::IFileService>},
    {"IFileStorageService", Resolves<kelo::IFileStorageService>},
    {"ILinkOpener", Resolves<kelo::ILinkOpener>},
    {"ILocalizeService", Resolves<kelo::ILocalizeService>},
    {"IMapLauncher", Resolves<kelo::IMapLauncher>},
    {"IMediaPicker", Resolves<kelo::IMediaPicker>},
    {"IMediaPlugin", Resolves<kelo::IMediaPlugin>},
    {"IPageAlertService", Resolves<kelo::IPageAlertService>},
    {"IPersonalFolderFileService", Resolves<kelo::IPersonalFolderFileService>},
    {"IPhotoPickerService", Resolves<kelo::IPhotoPickerService>},
    {"IShareService", Resolves<kelo::IShareService>},
    {"IStatusBarService", Resolves<kelo::IStatusBarService>},
    {"ISystemSoundService", Resolves<kelo::ISystemSoundService>},
    {"IThemeCatalog", Resolves<kelo::IThemeCatalog>},
    {"PageRegistry", Resolves<kelo::PageRegistry>},
    {"platform::forms::IAlertPresenter", Resolves<platform::forms::IAlertPresenter>},
};

// What this head does not register, and why: the one place to take a name
// out of once it is registered. Their callers look them up with TryGet and
// do without.
const std::map<std::string, std::string> NotRegistered{
    {"IAppSharedService", "no head service: the record list's shared action does nothing"},
    {"ICurrentVehicleService", "no head service: nothing outside the program shows the current vehicle"},
};

// The names inside DependencyService::Get<...> and TryGet<...> in the application's sources.
std::set<std::string> FetchedNames() {
    const std::regex fetch(R"(DependencyService::(?:Try)?Get<\s*([A-Za-z_][A-Za-z0-9_:]*(?:<[A-Za-z0-9_]+>)?))");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KELO_SHARED_SOURCES)) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::sregex_iterator it(text.begin(), text.end(), fetch), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

class ProgramServicesTest : public testsupport::PersonalFolderTest {
protected:
    void TearDown() override {
        DependencyService::Clear();
        PersonalFolderTest::TearDown();
    }
};

TEST_F(ProgramServicesTest, EveryInterfaceTheApplicationFetchesIsRegistered) {
    const auto fetched = FetchedNames();
    ASSERT_GE(fetched.size(), 15u) << "the sources were not found at " << KELO_SHARED_SOURCES;

    const auto effects = std::make_shared<kelo::head::TabEffects>();
    kelo::head::RegisterProgramServices(std::string("en"), effects);
    platform::async::Dispatcher mainThread;
    platform::forms::Application app;
    platform::web::HttpServerOptions options;
    options.dataFolder = Personal() / "data";
    std::filesystem::create_directories(options.dataFolder);
    kelo::head::WebHead head(options, app, mainThread, effects);
    kelo::head::RegisterScreenServices(head);

    for (const auto& name : fetched) {
        const auto check = Checks.find(name);
        if (check == Checks.end()) {
            ADD_FAILURE() << "the application fetches " << name << ": add its check here";
            continue;
        }
        if (const auto gap = NotRegistered.find(name); gap != NotRegistered.end())
            EXPECT_FALSE(check->second()) << name << " is registered now: take it out of NotRegistered";
        else
            EXPECT_TRUE(check->second()) << name << " is fetched but not registered";
    }
    kelo::head::UnregisterScreenServices();
    EXPECT_FALSE(Resolves<platform::forms::IAlertPresenter>());
}

} // namespace
