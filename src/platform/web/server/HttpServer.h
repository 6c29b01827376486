#pragma once

#include "platform/web/WebEvent.h"
#include "platform/web/server/ConnectionLimits.h"
#include "platform/web/server/ContentSniffer.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::async {
class Dispatcher;
}

namespace platform::web {

class CapabilityRegistry;
class OwnerPassphrase;
class StaticAssets;
class TlsIdentity;

struct HttpServerOptions {
    std::string bindAddress = "127.0.0.1";          // "0.0.0.0" only when the owner opts in to the LAN
    int port = 0;                                    // 0: any free port, see HttpServer::Port
    std::filesystem::path dataFolder;                // the session key and the incoming uploads live here
    std::vector<std::filesystem::path> fileRoots;    // user files are served only from below these
    std::vector<std::string> lanHosts;               // further host names or addresses, without the port
    std::string loginToken;                          // empty: a random one
    std::uint64_t maxRequestBytes = 512ull << 20;    // any one request, uploads included
    std::size_t maxStreams = 8;                      // open event streams (tabs) at once
    // A browser keeps six connections to one server: with at most four of
    // them held by its tabs' streams, its tabs' events and pictures still
    // get through.
    std::size_t maxStreamsPerBrowser = 4;
    std::chrono::milliseconds heartbeat{15000};      // a comment line on an idle stream
    // When it holds a passphrase, signing in needs it besides the token.
    std::shared_ptr<OwnerPassphrase> passphrase;
    // With it, connections that open with a TLS handshake are served over
    // TLS, and plain HTTP only from this machine.
    std::shared_ptr<const TlsIdentity> tls;
    ConnectionLimits connections;
    // A session not used for this long ends; the browser signs in again.
    std::chrono::seconds sessionIdleLimit = std::chrono::days(30);
    // The time sessions are measured by; empty: the system's.
    std::function<std::chrono::system_clock::time_point()> clock;
    // The time the waits after wrong sign-in tokens are measured by; empty: the steady clock.
    std::function<std::chrono::steady_clock::time_point()> waitClock;
};

// What a picker accepts in one upload.
struct UploadLimits {
    std::size_t maxFiles = 1;
    std::uint64_t maxFileBytes = 64ull << 20;
    std::vector<FileKind> accept;                    // by content, whatever the browser claims
};

struct UploadedFile {
    std::filesystem::path path;   // under dataFolder/incoming, with a generated name
    std::string displayName;      // the browser's file name, for showing only
    FileKind kind = FileKind::Unknown;
    std::uint64_t size = 0;
};

// What GET /t/{cap}?w=W&h=H answers: a thumbnail of the file, or why there
// is none.
struct ThumbnailReply {
    enum class Kind { Image, Missing, NotAPicture, Busy };
    Kind kind = Kind::Missing;
    std::string contentType;
    std::string bytes;
};

// The web head's HTTP server. It signs the owner in, checks every request
// (host, origin, session: see Sessions), serves pages, assets and user files,
// streams each tab's updates as Server-Sent Events and takes the tabs' event
// batches and uploads. It never touches the page tree: what the program must
// handle is posted to the main thread's dispatcher. No request takes a
// thread before its head has arrived (see Connections), and user files are
// answered with one byte range at most.
//
// Endpoints: GET / (login page or shell), POST /login (opens a session
// bound to the browser's public key), POST /proof (a challenge, and for its
// signature the session's secret, which the page's scripts send in the
// X-Kelo-Session header), POST /logout, GET /events?tab=ID (event stream), POST /events
// (event batch), POST /upload/{pickId}
// (multipart), GET /f/{cap}[/{name}] (user files), GET /t/{cap}?w=W&h=H
// (a picture file's thumbnail inside W x H pixels), GET /s/{hash}/{name}
// (assets), GET /launch?shortcut=TYPE (a home-screen shortcut; back to /),
// GET /healthz.
class HttpServer {
public:
    using LoginPage = std::function<std::string()>;
    // The shell page, for a browser with a session cookie. It is no secret:
    // its scripts fetch the screen with the session's secret.
    using ShellPage = std::function<std::string()>;
    using EventsHandler = std::function<void(const std::vector<WebEvent>&)>;
    using TabHandler = std::function<void(const std::string& tab)>;
    using UploadHandler = std::function<void(std::vector<UploadedFile>)>;
    using LaunchHandler = std::function<void(const std::string& shortcut)>;
    // The calendar feed for a token: its text, or nothing for a token that
    // is not the feed's. Runs on the HTTP threads.
    using CalendarFeedHandler = std::function<std::optional<std::string>(const std::string& token)>;
    // Runs on the HTTP threads; it must bound how long it keeps one. The
    // file comes open, as the server opened it without following a link
    // (the descriptor is good during the call); its path is for naming only.
    using ThumbnailHandler =
        std::function<ThumbnailReply(int descriptor, const std::filesystem::path& file, int width, int height)>;
    // The bounds of a thumbnail's sides in pixels; others are refused (400).
    static constexpr int MaxThumbnailSide = 4096;

    // The dispatcher runs every callback below and must outlive the server.
    HttpServer(HttpServerOptions options, async::Dispatcher& mainThread);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Set these before Start. The pages are asked for on the HTTP threads,
    // so they must not touch the page tree; the handlers run on the main thread.
    void SetLoginPage(LoginPage page);
    void SetShellPage(ShellPage page);
    // The compact page at /today, for a signed-in browser (others go to /).
    void SetTodayPage(LoginPage page);
    void OnEvents(EventsHandler handler);            // each batch's new events, in order
    void OnTabConnected(TabHandler handler);         // a tab's stream opened: send it a full render
    void OnTabDisconnected(TabHandler handler);
    // A signed-in browser opened a shortcut's address (its type is a plain id).
    void OnLaunch(LaunchHandler handler);
    // Makes the thumbnails; without one, /t/ finds nothing.
    void SetThumbnails(ThumbnailHandler handler);
    // Serves GET /cal/{token}.ics without a session, read-only: calendars
    // subscribe with the address alone. Without one, /cal/ finds nothing.
    void SetCalendarFeed(CalendarFeedHandler handler);

    // Binds and serves on a thread of its own, once; throws
    // core::InvalidOperationException when the address cannot be bound.
    void Start();
    // Ends the streams and waits for the server's threads. Also on destruction.
    void Stop();

    int Port() const;
    // http://host:port/#token=...: the address that signs a browser in.
    std::string LoginUrl() const;
    // Replaces the sign-in token (it is good for one sign-in) and returns the new one.
    std::string IssueLoginToken();
    // Ends every session with a new key, and their streams: each browser
    // signs in again. Thread-safe.
    void EndAllSessions();

    // Queues an event on one tab's stream, or on every open stream. Data may
    // span lines. A tab without an open stream gets nothing (Send: false),
    // and a stream opened again starts empty. A broadcast reaches a stream
    // only after the main thread has run OnTabConnected for it, so that what
    // that handler sends comes first. Thread-safe.
    bool Send(const std::string& tab, std::string_view event, std::string_view data);
    void Broadcast(std::string_view event, std::string_view data);
    // The same with each tab's own data.
    void Broadcast(std::string_view event, const std::function<std::string(const std::string& tab)>& dataFor);

    CapabilityRegistry& Files();
    StaticAssets& Assets();

    // Accepts one upload at /upload/{pickId}; the handler gets the stored
    // files. Until then, refused uploads leave the pick open. Thread-safe.
    void ExpectUpload(const std::string& pickId, UploadLimits limits, UploadHandler handler);
    void CancelUpload(const std::string& pickId);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::web
