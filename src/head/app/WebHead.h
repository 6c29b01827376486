#pragma once

#include "head/app/FilePicker.h"
#include "head/app/FileViewer.h"
#include "head/app/ImageAddresses.h"
#include "head/app/UserNotificationCenter.h"
#include "head/app/TabEffects.h"
#include "head/app/ThumbnailService.h"
#include "platform/async/Dispatcher.h"
#include "platform/web/render/BannerLayer.h"
#include "platform/web/render/ElementRenderer.h"
#include "platform/web/render/PickerSheet.h"
#include "platform/web/render/ViewerSheet.h"
#include "platform/web/render/RenderPump.h"
#include "platform/web/render/Screen.h"
#include "platform/web/server/HttpServer.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform::forms {
class Application;
}
namespace platform::web {
class WebAlertPresenter;
}

namespace kelo::head {

// The program's one screen in the browser: the HTTP server, the screen's
// renderers and the render pump wired together. Every open tab shows the
// same screen; a tab's events are applied on the main thread, and what
// changed goes to every tab as one "render" event:
//   {"rev":N,"base":N-1,"regions":{"page":"<div data-region=\"page\">...</div>",...},
//    "patches":[["e12","<li id=\"e12\" ...>...</li>"],...]}
// (empty HTML: the region is gone; a patch replaces the element of its id),
// and for each tab "ack": the last of its events applied before the drawing.
// A tab that connects gets {"rev":N,"regions":{...},"ack":S} with every region. One-shot effects go to one tab only,
// through Effects() (TabEffects.h). The application is told it sleeps once
// no tab has been visible for a while, and resumes when one is again; a tab
// that comes to the front clears the icon badge.
// Main thread only, apart from what the server itself runs.
class WebHead final : private platform::web::IRegionSink, private platform::web::IImageUrls {
public:
    // The effects may be made (and handed to services) before the head.
    WebHead(platform::web::HttpServerOptions options, platform::forms::Application& app,
            platform::async::Dispatcher& mainThread,
            std::shared_ptr<TabEffects> effects = std::make_shared<TabEffects>());
    ~WebHead() override;
    WebHead(const WebHead&) = delete;
    WebHead& operator=(const WebHead&) = delete;

    // Binds and serves; core::InvalidOperationException when the port is taken.
    void Start();
    void Stop();

    int Port() const;
    // The address that signs a browser in (with the one-time token).
    std::string LoginUrl() const;
    // The same with a new token, for another browser. Thread-safe.
    std::string NewLoginUrl();
    // Signs every browser out. Thread-safe.
    void EndAllSessions();
    // Serves the calendar feed (HttpServer::SetCalendarFeed); before Start.
    void SetCalendarFeed(platform::web::HttpServer::CalendarFeedHandler handler);

    // Renders the screen and sends the regions that changed; for the run
    // loop, after each batch of work.
    void Pump();

    // The main thread's loop until SIGINT or SIGTERM: waits for work (waking
    // now and then to see a stop request), runs it all, then sends what it
    // changed on screen.
    void RunUntilSignalled();

    // The presenter the application's alerts go to.
    const std::shared_ptr<platform::web::WebAlertPresenter>& Dialogs() const noexcept { return dialogs_; }
    // Where the program's notifications are shown while it is in front.
    const std::shared_ptr<UserNotificationCenter>& Notifications() const noexcept { return notifications_; }
    // Commands to the tab whose event is being applied, or the last one used.
    const std::shared_ptr<TabEffects>& Effects() const noexcept { return effects_; }
    // Files the owner hands over through the picker sheet.
    const std::shared_ptr<FilePicker>& Picker() const noexcept { return picker_; }
    // Shows one of the owner's files over the screen.
    const std::shared_ptr<FileViewer>& Viewer() const noexcept { return viewer_; }

private:
    void Push(std::uint64_t rev, const platform::web::ScreenChanges& changed) override;
    // Draws the screen whole for the first paint of GET / when shown_ fell
    // too far behind the patches.
    void CatchUpShown();
    // Puts the patches kept for shown_ in place; with shownMutex_ held.
    void ApplyShownPatches();
    std::string UrlOf(const platform::forms::ImageSource& source) override;
    std::string ThumbnailUrlOf(const platform::forms::ImageSource& source, int pixelWidth, int pixelHeight) override;
    bool MayComeLater(const platform::forms::ImageSource& source) override;
    std::optional<platform::web::PixelSize> PixelSizeOf(const platform::forms::ImageSource& source) override;

    std::string ShellPage();
    void OnEvents(const std::vector<platform::web::WebEvent>& events);
    std::uint64_t AppliedOf(const std::string& tab) const;
    void SetVisible(const std::string& tab, bool visible);

    platform::forms::Application& app_;
    platform::async::Dispatcher& mainThread_;
    std::shared_ptr<platform::web::WebAlertPresenter> dialogs_;
    platform::web::BannerLayer banners_;
    platform::web::PickerSheet pickerSheet_;
    platform::web::ViewerSheet viewerSheet_;
    platform::web::Screen screen_;
    platform::web::RenderPump pump_;
    std::shared_ptr<UserNotificationCenter> notifications_;
    // The folder of the owner's records, whose files pictures may show.
    std::filesystem::path recordsRoot_;
    // Before the server, which asks it for thumbnails until it is stopped.
    ThumbnailService thumbnails_;
    platform::web::HttpServer server_;
    ImageAddresses images_;
    std::shared_ptr<TabEffects> effects_;
    std::shared_ptr<FilePicker> picker_;
    std::shared_ptr<FileViewer> viewer_;
    // The screen as last sent: the shell page wears its theme (asked for on
    // the HTTP threads, hence the lock).
    mutable std::mutex shownMutex_;
    std::map<std::string, std::string> shown_;
    // The patches pushed since, not yet put in place; and whether shown_
    // missed some, so that only a whole drawing brings it up to date.
    std::vector<platform::web::ElementPatch> shownPatches_;
    bool shownBehind_ = false;
    std::set<std::string> visibleTabs_;
    // Per tab, the number of its last event applied on the main thread.
    std::map<std::string, std::uint64_t> applied_;
    bool asleep_ = false;
    platform::async::TimerToken sleepTimer_;
};

} // namespace kelo::head
