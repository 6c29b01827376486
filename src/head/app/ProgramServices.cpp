#include "head/app/ProgramServices.h"

#include "head/app/EmailComposerService.h"
#include "head/app/LinkOpener.h"
#include "head/app/LocalizeService.h"
#include "head/app/PickerServices.h"
#include "head/app/PlatformServices.h"
#include "head/app/SystemSoundService.h"
#include "head/app/TabEffects.h"
#include "head/app/WebHead.h"
#include "platform/core/DependencyService.h"
#include "platform/forms/IAlertPresenter.h"
#include "platform/web/render/WebAlertPresenter.h"
#include "shared/app/AppPages.h"
#include "shared/app/ILocalizeService.h"
#include "shared/app/IThemeCatalog.h"
#include "shared/app/PageRegistry.h"
#include "shared/app/ThemeCatalog.h"

#include <vector>

namespace kelo::head {

using platform::core::DependencyService;

void RegisterProgramServices(const std::optional<std::string>& culture, const std::shared_ptr<TabEffects>& effects) {
    RegisterPlatformServices();
    DependencyService::Register<IThemeCatalog, ThemeCatalog>();
    const auto pages = std::make_shared<PageRegistry>();
    RegisterAppPages(*pages);
    DependencyService::Register<PageRegistry>(pages);
    DependencyService::Register<ILocalizeService>(std::make_shared<LocalizeService>(
        culture ? std::vector<std::string>{*culture} : LocalizeService::PreferredLanguagesFromEnvironment()));

    const auto links = std::make_shared<LinkOpener>(effects);
    DependencyService::Register<ILinkOpener>(links);
    DependencyService::Register<IMapLauncher>(std::make_shared<MapLauncher>(links));
    DependencyService::Register<IAppActionService>(std::make_shared<AppActionService>(links));
    DependencyService::Register<IEmailComposerService>(std::make_shared<EmailComposerService>(effects, links));
    DependencyService::Register<ISystemSoundService>(std::make_shared<SystemSoundService>(effects));
}

void RegisterScreenServices(const WebHead& head) {
    DependencyService::Register<platform::forms::IAlertPresenter>(head.Dialogs());
    DependencyService::Register<UserNotificationCenter>(head.Notifications());
    RegisterPhotoPickers(head.Picker());
    RegisterMediaPicker(head.Picker());
}

void UnregisterScreenServices() {
    UnregisterMediaPicker();
    UnregisterPhotoPickers();
    DependencyService::Unregister<UserNotificationCenter>();
    DependencyService::Unregister<platform::forms::IAlertPresenter>();
}

} // namespace kelo::head
