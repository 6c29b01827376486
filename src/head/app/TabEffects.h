#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform::web {
class HttpServer;
}

namespace kelo::head {

// Effects that happen once, in one browser tab: a link to open, a file to
// download, a sound. Each is a "cmd" event on that tab's stream whose data
// is one JSON object naming its kind, with the kind's own fields:
//   event: cmd
//   data: {"kind":"open-url","url":"mailto:fuel@example.org"}
// No other tab sees it (they keep mirroring the screen), and a tab whose
// stream opens again is not sent it again. The tab is the one whose event
// the head is applying, else the one the owner used last.
// Main thread only.
class TabEffects {
public:
    // The server the commands leave through; null when it is gone. Set by the head.
    void Attach(platform::web::HttpServer* server) noexcept { server_ = server; }
    // Set by the head for each event it applies (except mere reports).
    void SetActiveTab(std::string tab) { activeTab_ = std::move(tab); }
    // Empty before any tab was used. Work that outlives its event and must
    // reach the tab that started it keeps this and uses SendTo.
    const std::string& ActiveTab() const noexcept { return activeTab_; }

    // The command, to the active tab or to the given one; false when no open
    // stream of that tab took it.
    bool Send(std::string_view kind, nlohmann::json fields = nlohmann::json::object());
    bool SendTo(const std::string& tab, std::string_view kind, nlohmann::json fields = nlohmann::json::object());

    // Offers the file (inside the server's file roots) to the active tab as
    // a download under the name: {"kind":"download","url":"/f/…","name":…}.
    bool Download(const std::filesystem::path& file, const std::string& name);
    // Hands the file to the active tab's share sheet, or downloads it where
    // the browser has none: {"kind":"share","url":"/f/…","name":…,"title":…}.
    bool Share(const std::filesystem::path& file, const std::string& name, const std::string& title);

private:
    // A one-time address of the file, as a download; none outside the served folders.
    std::optional<std::string> OnceUrl(const std::filesystem::path& file, const std::string& name);

    platform::web::HttpServer* server_ = nullptr;
    std::string activeTab_;
};

} // namespace kelo::head
