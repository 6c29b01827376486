/*
 * Registers the program's services in the dependency locator in two stages.
 * RegisterProgramServices needs only the culture and the TabEffects, so it can run before there is
 * a screen. RegisterScreenServices takes its parts from a WebHead, and UnregisterScreenServices
 * removes exactly that second group again. Objects that several services depend on, such as the
 * link opener and the media picker, are made once and passed to each of them.
 */
#include "head/app/ShareService.h"
#include "head/app/ProgramServices.h"

#include "head/app/DocumentPickerService.h"
#include "head/app/CalendarService.h"
#include "platform/core/PlatformFolders.h"
#include "shared/data/facades/ScheduledServiceFacade.h"

#include "head/app/EmailComposerService.h"
#include "head/app/FeedbackService.h"
#include "head/app/LinkOpener.h"
#include "head/app/LocalizeService.h"
#include "head/app/FileViewer.h"
#include "head/app/MediaPickerService.h"
#include "head/app/PdfPreviewService.h"
#include "head/app/PhotoPickerService.h"
#include "head/app/PlatformServices.h"
#include "head/app/SystemSoundService.h"
#include "head/app/TabEffects.h"
#include "head/app/WebHead.h"
#include "head/native/ContextMenuPreviewHelper.h"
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
    // The registry is filled before it is registered, so nobody can look up one without its pages.
    RegisterAppPages(*pages);
    DependencyService::Register<PageRegistry>(pages);
    // A culture from the command line becomes the only entry in the list of languages; the
    // environment is not consulted then.
    DependencyService::Register<ILocalizeService>(std::make_shared<LocalizeService>(
        culture ? std::vector<std::string>{*culture} : LocalizeService::PreferredLanguagesFromEnvironment()));

    // Maps, the app action and mail all get this same opener, so their links take the same way to
    // the tab as those of ILinkOpener.
    const auto links = std::make_shared<LinkOpener>(effects);
    DependencyService::Register<ILinkOpener>(links);
    DependencyService::Register<IMapLauncher>(std::make_shared<MapLauncher>(links));
    DependencyService::Register<IAppActionService>(std::make_shared<ContextMenuPreviewHelper>(links));
    DependencyService::Register<IEmailComposerService>(std::make_shared<EmailComposerService>(effects, links));
    DependencyService::Register<ISystemSoundService>(std::make_shared<SystemSoundService>(effects));
    DependencyService::Register<IFeedbackService>(std::make_shared<FeedbackService>(effects));
    DependencyService::Register<IShareService>(std::make_shared<ShareService>(effects));
    const auto calendar =
        std::make_shared<CalendarService>(platform::core::PlatformFolders::Personal() / CalendarService::FolderName,
                                          effects, std::make_shared<ScheduledServiceFacade>());
    // One object under two keys: code that asks for the reminder interface and code that asks for
    // the concrete calendar reach the same CalendarService. Making a second one here would
    // separate the two.
    DependencyService::Register<CalendarService>(calendar);
    DependencyService::Register<IReminderService>(calendar);
}

void RegisterScreenServices(const WebHead& head) {
    DependencyService::Register<platform::forms::IAlertPresenter>(head.Dialogs());
    DependencyService::Register<UserNotificationCenter>(head.Notifications());
    DependencyService::Register<IMediaPicker>(std::make_shared<PhotoPickerService>(head.Picker()));
    DependencyService::Register<IMediaPlugin>(std::make_shared<CameraService>(head.Picker()));
    // Kept in a variable because the document picker below needs the same object that is
    // registered as IPhotoPickerService.
    const auto media = std::make_shared<MediaPickerService>(head.Picker());
    DependencyService::Register<IPhotoPickerService>(media);
    // The callback holds its own copy of what head.Viewer() returned, not the head reference,
    // which is valid only for this call.
    const auto pdf = std::make_shared<PdfPreviewService>(
        [viewer = head.Viewer()](const std::filesystem::path& file, const std::string& name) {
            viewer->Show(file, name);
        });
    DependencyService::Register<PdfPreviewService>(pdf);
    DependencyService::Register<IDocumentService>(std::make_shared<DocumentPickerService>(media, head.Viewer(), pdf));
}

// Mirrors RegisterScreenServices in reverse order, so a service goes before the ones it was built
// from. Whatever is added there needs its line here, or the locator keeps an object of a screen
// that has gone.
void UnregisterScreenServices() {
    DependencyService::Unregister<IDocumentService>();
    DependencyService::Unregister<PdfPreviewService>();
    DependencyService::Unregister<IPhotoPickerService>();
    DependencyService::Unregister<IMediaPlugin>();
    DependencyService::Unregister<IMediaPicker>();
    DependencyService::Unregister<UserNotificationCenter>();
    DependencyService::Unregister<platform::forms::IAlertPresenter>();
}

} // namespace kelo::head
