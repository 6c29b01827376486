/*
 * Packs one-off browser commands as JSON and pushes each down a single tab's event stream.
 * Download and Share first trade the file for an address, then go through Send, which fills in the
 * active tab and ends in SendTo. A false result can therefore mean no server, no tab, a refused
 * file or an undelivered command.
 */
#include "head/app/TabEffects.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/web/server/CapabilityRegistry.h"
#include "platform/web/server/HttpServer.h"

#include <utility>

namespace kelo::head {

bool TabEffects::Send(std::string_view kind, nlohmann::json fields) { return SendTo(activeTab_, kind, std::move(fields)); }

bool TabEffects::SendTo(const std::string& tab, std::string_view kind, nlohmann::json fields) {
    if (!server_ || tab.empty()) return false;
    // Set after the caller's fields, so a "kind" among them is overwritten.
    fields["kind"] = kind;
    // The replace handler swaps invalid UTF-8, possible in file names, for U+FFFD; the default
    // handler would throw.
    return server_->Send(tab, "cmd", fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool TabEffects::Download(const std::filesystem::path& file, const std::string& name) {
    const auto url = OnceUrl(file, name);
    return url && Send("download", {{"url", *url}, {"name", name}});
}

bool TabEffects::Share(const std::filesystem::path& file, const std::string& name, const std::string& title) {
    const auto url = OnceUrl(file, name);
    return url && Send("share", {{"url", *url}, {"name", name}, {"title", title}});
}

std::optional<std::string> TabEffects::OnceUrl(const std::filesystem::path& file, const std::string& name) {
    if (!server_) return std::nullopt;
    try {
        return "/f/" + server_->Files().Register(file, name, true, platform::web::CapabilityRegistry::Use::Once);
    } catch (const platform::core::ArgumentException&) {
        platform::core::Log::Error("A download outside the served folders was refused");
        return std::nullopt;
    }
}

} // namespace kelo::head
