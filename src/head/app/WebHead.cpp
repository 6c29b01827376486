#include "head/app/WebHead.h"

#include "head/app/AppDelegate.h"
#include "head/app/AppIcon.h"
#include "head/app/ImageCache.h"
#include "head/app/LayoutFactories.h"
#include "head/app/SlideMenuHandler.h"
#include "head/app/ThemeStyles.h"
#include "head/app/VehicleViews.h"
#include "head/renderers/BundleImages.h"
#include "head/renderers/HeadRenderers.h"

#include "platform/core/PlatformFolders.h"
#include "platform/core/TimeSpan.h"
#include "platform/forms/Application.h"
#include "platform/forms/Device.h"
#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"
#include "platform/web/client/ClientAssets.h"
#include "platform/web/render/Html.h"
#include "platform/web/render/HtmlTemplate.h"
#include "platform/web/render/WebAlertPresenter.h"
#include "platform/web/server/CapabilityRegistry.h"
#include "platform/web/server/StaticAssets.h"
#include "shared/ui/ProgressTrackers.h"
#include "shared/app/AppResources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <unordered_set>
#include <utility>

namespace kelo::head {

namespace {

namespace attr = platform::web::wire::attr;
using platform::web::EventType;
using platform::web::Region;

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) { stopRequested = 1; }

// How long the last tab may stay hidden before the application sleeps: a
// reload or a quick switch of windows is not a sleep.
const platform::core::TimeSpan kSleepGrace = platform::core::TimeSpan::FromSeconds(10);

// The most patches kept for the copy of the screen: each is looked for
// through the whole copy.
constexpr std::size_t kShownPatchesKept = 64;

// The whole screen, for a tab that has nothing yet (or lost its place).
std::string RenderMessage(std::uint64_t rev, const std::vector<Region>& regions) {
    nlohmann::json message{{"rev", rev}, {"regions", nlohmann::json::object()}};
    for (const Region& region : regions) message["regions"][region.Id] = region.Html;
    return message.dump();
}

// A push: what changed since revision rev - 1, which the tab must have.
std::string PushMessage(std::uint64_t rev, const platform::web::ScreenChanges& changed) {
    nlohmann::json message{{"rev", rev}, {"base", rev - 1}, {"regions", nlohmann::json::object()}};
    for (const Region& region : changed.Regions) message["regions"][region.Id] = region.Html;
    if (!changed.Patches.empty()) {
        auto& patches = message["patches"] = nlohmann::json::array();
        for (const auto& patch : changed.Patches) patches.push_back({patch.Id, patch.Html});
    }
    return message.dump();
}

// A message as one tab gets it: with the last of its events applied before
// the drawing ("ack"), which tells the tab which of its texts the drawing
// has seen. The message is a JSON object, so the field goes before its end.
std::string WithAck(std::string_view message, std::uint64_t ack) {
    std::string withAck(message.substr(0, message.size() - 1));
    withAck += ",\"ack\":";
    withAck += std::to_string(ack);
    withAck += '}';
    return withAck;
}

// The value of the attribute in the start tag of the markup, as written
// (escaped), or nothing. The writer quotes every value and escapes the quote.
std::string_view StartTagAttribute(std::string_view html, std::string_view name) {
    const std::string_view tag = html.substr(0, html.find('>'));
    const std::string needle = " " + std::string(name) + "=\"";
    const auto at = tag.find(needle);
    if (at == std::string_view::npos) return {};
    const auto from = at + needle.size();
    const auto to = tag.find('"', from);
    return to == std::string_view::npos ? std::string_view() : tag.substr(from, to - from);
}

// The capability ids of the user files the markup shows (/f/{id}, /t/{id}).
void AddFileIds(std::string_view html, std::unordered_set<std::string>& ids) {
    constexpr std::size_t idLength = 32;
    for (const std::string_view route : {"/f/", "/t/"}) {
        for (auto at = html.find(route); at != std::string_view::npos; at = html.find(route, at + route.size())) {
            const auto id = html.substr(at + route.size(), idLength);
            if (id.size() == idLength && std::ranges::all_of(id, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
                ids.emplace(id);
        }
    }
}

std::string ConnectionTexts() {
    return nlohmann::json{{"unreachable", AppResources::ConnectionUnreachableText()},
                          {"unreachableHeld", AppResources::ConnectionHeldText()},
                          {"reconnected", AppResources::ConnectionBackText()},
                          {"notSent", AppResources::ConnectionNotSentText()},
                          {"tooManyTabs", AppResources::ConnectionTooManyTabsText()},
                          {"signOut", AppResources::SignOutText()}}
        .dump();
}

// What the sign-in page says, in the language of the texts (login.js).
std::string LoginTexts() {
    return nlohmann::json{{"signingIn", AppResources::LoginSigningInText()},
                          {"passphrase", AppResources::LoginPassphraseText()},
                          {"signIn", AppResources::LoginButtonText()},
                          {"openAddress", AppResources::LoginOpenAddressText()},
                          {"enterPassphrase", AppResources::LoginEnterPassphraseText()},
                          {"tooMany", AppResources::LoginTooManyText()},
                          {"wrongPassphrase", AppResources::LoginWrongPassphraseText()},
                          {"expired", AppResources::LoginExpiredText()},
                          {"unreachable", AppResources::LoginUnreachableText()}}
        .dump();
}

// The holes every page template may have: the page's language, what its
// sign-in says, what the program is (its description) and the addresses of the assets it loads ("asset:kelo.css").
std::optional<std::string> PageHole(std::string_view hole, const platform::web::StaticAssets& assets) {
    if (hole == "lang") return AppResources::LanguageTag();
    if (hole == "login-texts") return LoginTexts();
    if (hole == "description") return AppResources::PageDescriptionText();
    constexpr std::string_view assetHole = "asset:";
    if (hole.starts_with(assetHole))
        if (auto address = assets.AddressOf(hole.substr(assetHole.size())); !address.empty()) return address;
    return std::nullopt;
}

// What lets a browser install the program, with our own icon and the quick
// actions as its shortcuts; each opens /launch, which hands the shortcut to
// the program. The icons are added to the assets here.
std::string WebAppManifest(platform::web::StaticAssets& assets) {
    nlohmann::json icons = nlohmann::json::array();
    icons.push_back({{"src", assets.Add("icon.svg", AppIconSvg(), "image/svg+xml")}, {"sizes", "any"}, {"type", "image/svg+xml"}});
    for (const int side : {192, 512}) {
        const auto size = std::to_string(side);
        // Drawn when a browser asks: encoding them took a quarter of the start.
        const std::string address = assets.AddMadeOnRequest("icon-" + size + ".png", AppIconSvg() + size, "image/png",
                                                             [side] { return AppIconPng(side); });
        icons.push_back({{"src", address},
                         {"sizes", size + "x" + size},
                         {"type", "image/png"}});
    }
    nlohmann::json shortcuts = nlohmann::json::array();
    for (const auto& action : AppDelegate::QuickActions())
        shortcuts.push_back({{"name", action.Title}, {"url", "/launch?shortcut=" + std::string(action.Type)}});
    return nlohmann::json{{"name", "Kelo"},
                          {"short_name", "Kelo"},
                          {"start_url", "/"},
                          {"scope", "/"},
                          {"display", "standalone"},
                          {"theme_color", "#2072ED"},
                          {"background_color", "#FFFFFF"},
                          {"icons", icons},
                          {"shortcuts", shortcuts}}
        .dump();
}

} // namespace

WebHead::WebHead(platform::web::HttpServerOptions options, platform::forms::Application& app,
                 platform::async::Dispatcher& mainThread, std::shared_ptr<TabEffects> effects)
    : app_(app),
      mainThread_(mainThread),
      dialogs_(std::make_shared<platform::web::WebAlertPresenter>()),
      screen_(app, *this),
      pump_(screen_, *this, mainThread),
      notifications_(std::make_shared<UserNotificationCenter>(banners_, [this] { pump_.Request(); })),
      // Record pictures are named from the personal folder; the server's
      // roots decide which of them may be shown.
      recordsRoot_(platform::core::PlatformFolders::Personal()),
      thumbnails_(ImageCache::Instance()),
      server_(std::move(options), mainThread),
      images_(server_.Assets(), server_.Files(), recordsRoot_),
      effects_(std::move(effects)),
      picker_(std::make_shared<FilePicker>(server_, pickerSheet_, *effects_, [this] { pump_.Request(); })),
      viewer_(std::make_shared<FileViewer>(server_, viewerSheet_, [this] { pump_.Request(); })) {
    effects_->Attach(&server_);
    screen_.AttachPicker(&pickerSheet_);
    screen_.AttachViewer(&viewerSheet_);
    screen_.AttachDialogs(dialogs_.get());
    screen_.AttachBanners(&banners_);
    RegisterHeadRenderers(screen_.Renderers());
    // The rows' "⋯" buttons are named in the language of the texts.
    screen_.SetRowMenuName([] { return AppResources::SymbolMoreText(); });
    screen_.SetChromeStyles([this](platform::web::Node& chrome) {
        AddThemeStyles(chrome, ThemeColorHelper::CurrentThemeName());
        // The tabs put the number on the program's icon.
        chrome.Attr(attr::Badge, std::to_string(notifications_->BadgeNumber()));
        // What a tab says of its connection, in the current language, for
        // when it can no longer ask (connection.js).
        chrome.Attr(attr::ConnectionTexts, ConnectionTexts());
        // The page's language follows the texts' (main.js puts it on the document).
        chrome.Attr(attr::Lang, AppResources::LanguageTag());
    });
    platform::web::AddClientAssets(server_.Assets());
    AddBundleImages(server_.Assets());
    server_.Assets().Add("manifest.webmanifest", WebAppManifest(server_.Assets()), "application/manifest+json");
    server_.SetLoginPage([this] {
        return platform::web::FillTemplate(platform::web::ClientPage("login.html"),
                                           [this](std::string_view hole) { return PageHole(hole, server_.Assets()); });
    });
    server_.SetThumbnails([this](int descriptor, const std::filesystem::path& file, int width, int height) {
        using Reply = platform::web::ThumbnailReply;
        const auto made = thumbnails_.Get(descriptor, file, {width, height});
        switch (made.What) {
        case ThumbnailService::Outcome::Made: return Reply{Reply::Kind::Image, made.Image->ContentType, made.Image->Bytes};
        case ThumbnailService::Outcome::Missing: break;
        case ThumbnailService::Outcome::NotAPicture: return Reply{Reply::Kind::NotAPicture, {}, {}};
        case ThumbnailService::Outcome::Busy: return Reply{Reply::Kind::Busy, {}, {}};
        }
        return Reply{};
    });
    server_.SetShellPage([this] { return ShellPage(); });
    server_.SetTodayPage([this] { return TodaysExtensionPage(server_.Assets().AddressOf("nav.css")); });
    server_.OnEvents([this](const std::vector<platform::web::WebEvent>& events) { OnEvents(events); });
    server_.OnTabConnected([this](const std::string& tab) {
        server_.Send(tab, "render", WithAck(RenderMessage(pump_.Revision(), pump_.Full()), AppliedOf(tab)));
    });
    server_.OnTabDisconnected([this](const std::string& tab) {
        SetVisible(tab, false);
        applied_.erase(tab);
    });
    server_.OnLaunch([this](const std::string& shortcut) { AppDelegate::HandleShortcutItem(app_, shortcut); });
}

WebHead::~WebHead() {
    sleepTimer_.Cancel();
    server_.Stop();
    effects_->Attach(nullptr);
}

void WebHead::Start() {
    Pump();
    server_.Start();
}

void WebHead::Stop() { server_.Stop(); }

int WebHead::Port() const { return server_.Port(); }

std::string WebHead::LoginUrl() const { return server_.LoginUrl(); }

std::string WebHead::NewLoginUrl() {
    server_.IssueLoginToken();
    return server_.LoginUrl();
}

void WebHead::SetCalendarFeed(platform::web::HttpServer::CalendarFeedHandler handler) {
    server_.SetCalendarFeed(std::move(handler));
}

void WebHead::EndAllSessions() { server_.EndAllSessions(); }

void WebHead::Pump() { pump_.Pump(); }

void WebHead::RunUntilSignalled() {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    while (!stopRequested) {
        mainThread_.WaitForWork(std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
        if (mainThread_.RunUntilIdle() > 0) Pump();
        else CatchUpShown();
    }
}

void WebHead::Push(std::uint64_t rev, const platform::web::ScreenChanges& changed) {
    std::unordered_set<std::string> fileIds;
    const bool filesShown = server_.Files().HasShown();
    bool shownKnown = false;
    {
        std::lock_guard lock(shownMutex_);
        // A region drawn whole replaces what the patches before it changed.
        if (!changed.Regions.empty()) ApplyShownPatches();
        for (const Region& region : changed.Regions) {
            if (region.Html.empty()) shown_.erase(region.Id);
            else shown_[region.Id] = region.Html;
        }
        // Kept for the shell and for the files on screen; a long run of them
        // is left to a whole drawing once nothing else waits.
        if (shownPatches_.size() + changed.Patches.size() > kShownPatchesKept) {
            shownPatches_.clear();
            shownBehind_ = true;
        } else if (!shownBehind_) {
            shownPatches_.insert(shownPatches_.end(), changed.Patches.begin(), changed.Patches.end());
        }
        if (filesShown && !shownBehind_) {
            ApplyShownPatches();
            for (const auto& [id, html] : shown_) AddFileIds(html, fileIds);
            shownKnown = true;
        }
    }
    const std::string message = PushMessage(rev, changed);
    server_.Broadcast("render", [&](const std::string& tab) { return WithAck(message, AppliedOf(tab)); });
    // A file that left the screen is no longer served: its address is not
    // good for whatever takes its place later. Behind, the copy cannot tell
    // what is on screen, so that waits for the catch-up.
    if (shownKnown) server_.Files().RetainShown(fileIds);
}

void WebHead::ApplyShownPatches() {
    for (const auto& patch : shownPatches_)
        for (auto& [id, html] : shown_)
            if (platform::web::ReplaceElement(html, patch.Id, patch.Html)) break;
    shownPatches_.clear();
}

void WebHead::CatchUpShown() {
    {
        std::lock_guard lock(shownMutex_);
        if (!shownBehind_) return;
    }
    auto regions = pump_.Full();
    std::unordered_set<std::string> fileIds;
    const bool filesShown = server_.Files().HasShown();
    {
        std::lock_guard lock(shownMutex_);
        shownBehind_ = false;
        shownPatches_.clear();
        shown_.clear();
        for (auto& region : regions) {
            if (filesShown) AddFileIds(region.Html, fileIds);
            shown_[region.Id] = std::move(region.Html);
        }
    }
    if (filesShown) server_.Files().RetainShown(fileIds);
}

std::string WebHead::UrlOf(const platform::forms::ImageSource& source) { return images_.UrlOf(source); }

std::string WebHead::ThumbnailUrlOf(const platform::forms::ImageSource& source, int pixelWidth, int pixelHeight) {
    return images_.ThumbnailUrlOf(source, pixelWidth, pixelHeight);
}

bool WebHead::MayComeLater(const platform::forms::ImageSource& source) { return ImageAddresses::MayComeLater(source); }

std::optional<platform::web::PixelSize> WebHead::PixelSizeOf(const platform::forms::ImageSource& source) {
    return images_.PixelSizeOf(source);
}

// The shell holds nothing of the owner's (a session cookie reaches other
// servers on this host, so it alone must not get the screen): the stream
// brings the screen. It only wears the theme from its first paint.
std::string WebHead::ShellPage() {
    std::string chrome;
    {
        std::lock_guard lock(shownMutex_);
        ApplyShownPatches();
        if (const auto found = shown_.find(std::string(platform::web::wire::region::Chrome)); found != shown_.end()) chrome = found->second;
    }
    // The screen wears the theme from its first paint: the script that copies
    // the chrome region's colours onto the screen runs only after the page
    // has been drawn once.
    const std::string style = platform::web::Unescaped(StartTagAttribute(chrome, "style"));
    const std::string scheme = platform::web::Unescaped(StartTagAttribute(chrome, attr::Scheme.View()));
    return platform::web::FillTemplate(platform::web::ClientPage("shell.html"),
                                       [&](std::string_view hole) -> std::optional<std::string> {
                                           if (hole == "screen-style") return style;
                                           if (hole == "screen-scheme") return scheme;
                                           return PageHole(hole, server_.Assets());
                                       });
}

std::uint64_t WebHead::AppliedOf(const std::string& tab) const {
    const auto found = applied_.find(tab);
    return found == applied_.end() ? 0 : found->second;
}

void WebHead::OnEvents(const std::vector<platform::web::WebEvent>& events) {
    for (const auto& event : events) {
        applied_[event.tab] = event.seq;
        // What an event causes happens in its tab; a tab that merely reports
        // its size, or that it went to the background, is not the owner's.
        const bool report = event.type == EventType::Viewport || (event.type == EventType::Visibility && !event.flag.value_or(false));
        if (!report) effects_->SetActiveTab(event.tab);
        if (event.type == EventType::Visibility) {
            SetVisible(event.tab, event.flag.value_or(false));
        } else if (event.type == EventType::Viewport) {
            // The layouts' column counts follow the most recently reported tab.
            if (!event.numbers.empty()) platform::forms::Device::SetIdiom(IdiomForViewportWidth(event.numbers[0]));
            if (event.numbers.size() >= 2) SlideMenuHandler::ReportViewport(event.numbers[0], event.numbers[1]);
            // The sliding panels' trackers measure against the display.
            if (event.numbers.size() >= 2 && event.numbers[0] > 0 && event.numbers[1] > 0) {
                ProgressTrackerBase::DisplayWidth = event.numbers[0];
                ProgressTrackerBase::DisplayHeight = event.numbers[1];
            }
            // Thumbnails are sized to the screen's pixels.
            if (event.numbers.size() >= 3 && std::isfinite(event.numbers[2]) && event.numbers[2] > 0)
                platform::forms::Device::SetScreenScale(std::min(event.numbers[2], 8.0));
            pump_.Request();
        } else {
            pump_.Apply(event);
        }
    }
}

void WebHead::SetVisible(const std::string& tab, bool visible) {
    if (visible) {
        // Coming to the front clears the icon badge, as every entry into the foreground does.
        notifications_->SetBadgeNumber(0);
        visibleTabs_.insert(tab);
        sleepTimer_.Cancel();
        if (asleep_) {
            asleep_ = false;
            app_.SendResume();
        }
        return;
    }
    if (visibleTabs_.erase(tab) == 0 || !visibleTabs_.empty() || asleep_) return;
    sleepTimer_ = mainThread_.PostAfter(kSleepGrace, [this] {
        if (!visibleTabs_.empty() || asleep_) return;
        asleep_ = true;
        app_.SendSleep();
    });
}

} // namespace kelo::head
