#include "platform/web/server/HttpServer.h"

#include "platform/web/server/ByteRange.h"
#include "platform/web/server/CapabilityRegistry.h"
#include "platform/web/server/Connections.h"
#include "platform/web/server/EventBatch.h"
#include "platform/web/server/EventStreamFrame.h"
#include "platform/web/server/KeyProof.h"
#include "platform/web/server/OwnerPassphrase.h"
#include "platform/web/server/Secrets.h"
#include "platform/web/server/Sessions.h"
#include "platform/web/server/StaticAssets.h"
#include "platform/web/server/TlsIdentity.h"
#include "platform/web/server/UploadName.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace platform::web {

namespace {

constexpr std::string_view kCookieName = "kelo_session";
// Which run of the program last cleared what the browser keeps of this origin.
constexpr std::string_view kRunCookieName = "kelo_run";
constexpr std::string_view kSessionHeader = "X-Kelo-Session";
constexpr std::size_t kMaxLoginBytes = 1024;
constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kStoredNameBytes = 16;
constexpr std::size_t kFileChunk = 64 * 1024;
constexpr auto kFirstLoginDelay = std::chrono::milliseconds(250);
constexpr auto kMaxLoginDelay = std::chrono::seconds(30);
constexpr std::size_t kMaxThrottledClients = 4096;
// How long a browser has to sign the challenge it was given.
constexpr auto kChallengeLifetime = std::chrono::seconds(60);
// How long a tab without a stream keeps what it sent last: a batch sent
// again after a short loss of the connection is still known.
constexpr auto kTabStateGrace = std::chrono::minutes(2);
// How often an idle stream looks whether its tab is still there.
constexpr auto kClosedStreamCheck = std::chrono::milliseconds(500);
// Set by the server itself on every request, after any copy the client sent
// was taken away: "https" when the request came over TLS.
constexpr const char* kSchemeHeader = "KELO_SCHEME";

constexpr const char* kContentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' blob: data:; "
    "media-src 'self' blob:; frame-src 'self'; frame-ancestors 'none'; base-uri 'none'; form-action 'self'";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void Refuse(httplib::Response& res, int status, std::string_view why) {
    res.status = status;
    res.set_content(std::string(why), "text/plain; charset=utf-8");
}

std::optional<std::string> CookieValue(const httplib::Request& req, std::string_view name) {
    const auto count = req.get_header_value_count("Cookie");
    for (std::size_t h = 0; h < count; ++h) {
        const auto header = req.get_header_value("Cookie", h);
        std::string_view rest = header;
        while (!rest.empty()) {
            const auto end = rest.find(';');
            auto pair = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
            const auto eq = pair.find('=');
            if (eq != std::string_view::npos && pair.substr(0, eq) == name) return std::string(pair.substr(eq + 1));
        }
    }
    return std::nullopt;
}

// attachment; filename="plain"; filename*=UTF-8''percent-encoded
std::string ContentDisposition(bool attachment, std::string_view name) {
    std::string fallback;
    std::string encoded;
    constexpr char hex[] = "0123456789ABCDEF";
    for (const unsigned char c : name) {
        const bool plain = c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '%';
        fallback += plain ? static_cast<char>(c) : '_';
        if (std::isalnum(c) || std::string_view("!#$&+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0xF];
        }
    }
    std::string value = attachment ? "attachment" : "inline";
    if (!name.empty()) value += "; filename=\"" + fallback + "\"; filename*=UTF-8''" + encoded;
    return value;
}

// A file's entity tag from its size and modification time, with what else
// the response depends on.
std::string FileTag(const struct stat& info, std::string_view suffix) {
    char tag[64];
    std::snprintf(tag, sizeof tag, "%llx-%llx", static_cast<unsigned long long>(info.st_size),
                  static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ULL
                      + static_cast<unsigned long long>(info.st_mtim.tv_nsec));
    return "\"" + std::string(tag).append(suffix) + "\"";
}

// A thumbnail's side from the query: digits only, 1 to MaxThumbnailSide.
std::optional<int> ThumbnailSide(const httplib::Request& req, const char* name) {
    if (req.get_param_value_count(name) != 1) return std::nullopt;
    const auto text = req.get_param_value(name);
    int value = 0;
    const auto end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 1 || value > HttpServer::MaxThumbnailSide) return std::nullopt;
    return value;
}

struct Outbox {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::string> frames;
    std::uint64_t generation = 0;  // a newer stream of the same tab ends the older one
    // Broadcasts reach a stream only once the main thread has handled its
    // connection: one made before builds on a screen the tab has not got yet.
    bool live = false;
    std::string session;  // whose stream it is: it ends with its session
    bool ended = false;
};

// Wrong sign-in tokens from one client address.
struct LoginThrottle {
    int failures = 0;
    std::chrono::steady_clock::time_point next{};
};

struct TabState {
    std::mutex inFlight;           // one batch at a time per tab
    std::uint64_t lastSeq = 0;     // guarded by inFlight
    std::chrono::system_clock::time_point lastUsed;  // guarded by the server's tabMutex
};

struct Pick {
    UploadLimits limits;
    HttpServer::UploadHandler handler;
    bool receiving = false;
};

// One file of a multipart upload on its way to disk.
struct IncomingFile {
    std::filesystem::path temporary;
    std::ofstream out;
    std::string displayName;
    std::string head;
    FileKind kind = FileKind::Unknown;
    bool sniffed = false;
    std::uint64_t size = 0;
};

} // namespace

struct HttpServer::Impl {
    Impl(HttpServerOptions opts, async::Dispatcher& dispatcher)
        : options(std::move(opts)), mainThread(dispatcher),
          sessions(options.dataFolder, options.sessionIdleLimit, [this] { return Now(); }),
          files(options.fileRoots),
          loginToken(options.loginToken.empty() ? RandomHex(kTokenBytes) : options.loginToken) {}

    HttpServerOptions options;
    async::Dispatcher& mainThread;
    Sessions sessions;
    CapabilityRegistry files;
    StaticAssets assets;
    std::unique_ptr<httplib::Server> server;
    std::unique_ptr<Connections> connections;
    std::thread thread;
    int port = -1;
    std::set<std::string> allowedHosts;
    std::atomic<bool> stopping{false};
    const std::string run = RandomHex(8);

    LoginPage loginPage;
    ShellPage shellPage;
    LoginPage todayPage;
    EventsHandler onEvents;
    TabHandler onTabConnected;
    TabHandler onTabDisconnected;
    LaunchHandler onLaunch;
    ThumbnailHandler thumbnails;
    CalendarFeedHandler calendarFeed;

    std::mutex loginMutex;
    std::string loginToken;
    std::map<std::string, LoginThrottle> loginThrottles;
    // By session id: the challenge its browser was given last, and until when.
    std::map<std::string, std::pair<std::string, std::chrono::steady_clock::time_point>> challenges;

    std::mutex outboxMutex;
    std::map<std::string, std::shared_ptr<Outbox>> outboxes;
    std::atomic<std::size_t> streams{0};

    std::mutex tabMutex;
    std::map<std::string, std::shared_ptr<TabState>> tabs;

    std::mutex pickMutex;
    std::map<std::string, std::shared_ptr<Pick>> picks;

    std::filesystem::path Incoming() const { return options.dataFolder / "incoming"; }

    std::function<int(const std::string& host, int port)> bind;

    template <class Base, class... Args>
    void Build(Args&&... args);
    void Routes();
    bool HostAllowed(const httplib::Request& req) const;
    bool OriginAllowed(const httplib::Request& req) const;
    std::optional<std::string> Session(const httplib::Request& req);
    std::optional<std::string> CookieSession(const httplib::Request& req);
    std::chrono::system_clock::time_point Now() const {
        return options.clock ? options.clock() : std::chrono::system_clock::now();
    }
    void ForgetGoneTabs();
    void EndStreams(const std::function<bool(const Outbox&)>& which);
    void Login(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader);
    void Prove(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader);
    std::string SessionCookie(const httplib::Request& req, const std::string& value) const;
    void OpenStream(const httplib::Request& req, httplib::Response& res);
    void TakeEvents(httplib::Response& res, const httplib::ContentReader& reader);
    void TakeUpload(const std::string& pickId, const httplib::Request& req, httplib::Response& res,
                    const httplib::ContentReader& reader);
    void ServeFile(const std::string& id, const httplib::Request& req, httplib::Response& res);
    void ServeThumbnail(const std::string& id, const httplib::Request& req, httplib::Response& res);
    void Queue(const std::shared_ptr<Outbox>& outbox, std::string frame, bool onlyLive = false);

    template <class Handler, class... Args>
    void PostToMain(const Handler& handler, Args... args) {
        if (handler) mainThread.Post([handler, args...] { handler(args...); });
    }
};

bool HttpServer::Impl::HostAllowed(const httplib::Request& req) const {
    return allowedHosts.count(Lower(req.get_header_value("Host"))) > 0;
}

// Only after HostAllowed: our own origin is the address the browser used.
bool HttpServer::Impl::OriginAllowed(const httplib::Request& req) const {
    return req.get_header_value("Origin") == req.get_header_value(kSchemeHeader) + "://" + Lower(req.get_header_value("Host"));
}

// The server of the given kind, whose connections are ours: the accepted
// sockets go to Connections, which hands each whole request back to the
// library's parser on one of its threads.
template <class Base, class... Args>
void HttpServer::Impl::Build(Args&&... args) {
    auto built = std::make_unique<ConnectionServer<Base>>(std::forward<Args>(args)...);
    if (!built->is_valid()) throw core::InvalidOperationException("The server's TLS certificate or key is not usable");
    auto* raw = built.get();
    SSL_CTX* context = nullptr;
    if constexpr (std::is_same_v<Base, httplib::SSLServer>) context = raw->ssl_context();
    // Room for every open stream, and for tabs that reconnect while their
    // old stream has not noticed yet.
    auto limits = options.connections;
    limits.streamThreads = std::max(limits.streamThreads, options.maxStreams + 4);
    connections = std::make_unique<Connections>(
        limits, context,
        [raw](httplib::Stream& stream, bool closeConnection, bool& closed) {
            const bool overTls = Connections::OverTls(stream);
            return raw->ProcessRequest(stream, closeConnection, closed, [overTls](httplib::Request& req) {
                // Ranges are answered by the file server alone, one at most.
                req.ranges.clear();
                req.headers.erase(kSchemeHeader);
                req.set_header(kSchemeHeader, overTls ? "https" : "http");
            });
        },
        [](std::string_view line) { return line.starts_with("GET /events?") || line.starts_with("GET /events "); });
    raw->HandOverTo(connections.get());
    bind = [raw](const std::string& host, int port) { return raw->Bind(host, port); };
    server = std::move(built);
}

// The session of a request from our own page: its cookie and the secret
// that only our origin's scripts hold.
std::optional<std::string> HttpServer::Impl::Session(const httplib::Request& req) {
    const auto cookie = CookieValue(req, kCookieName);
    if (!cookie || !req.has_header(std::string(kSessionHeader))) return std::nullopt;
    return sessions.Check(*cookie, req.get_header_value(std::string(kSessionHeader)));
}

// Only where the address itself is a secret the page was given, or where
// nothing of the owner's is answered.
std::optional<std::string> HttpServer::Impl::CookieSession(const httplib::Request& req) {
    const auto cookie = CookieValue(req, kCookieName);
    return cookie ? sessions.CheckCookie(*cookie) : std::nullopt;
}

// What the tabs without a stream that sent nothing for a while left here.
void HttpServer::Impl::ForgetGoneTabs() {
    std::set<std::string> streaming;
    {
        std::lock_guard lock(outboxMutex);
        for (const auto& [tab, outbox] : outboxes) streaming.insert(tab);
    }
    const auto now = Now();
    std::lock_guard lock(tabMutex);
    std::erase_if(tabs, [&](const auto& item) {
        return !streaming.contains(item.first) && now - item.second->lastUsed > kTabStateGrace;
    });
}

void HttpServer::Impl::EndStreams(const std::function<bool(const Outbox&)>& which) {
    std::lock_guard lock(outboxMutex);
    for (auto& [tab, outbox] : outboxes) {
        {
            std::lock_guard outboxLock(outbox->mutex);
            if (!which(*outbox)) continue;
            outbox->ended = true;
        }
        outbox->ready.notify_all();
    }
}

void HttpServer::Impl::Routes() {
    server->set_default_headers({
        {"Content-Security-Policy", kContentSecurityPolicy},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cross-Origin-Opener-Policy", "same-origin"},
        {"Cross-Origin-Resource-Policy", "same-origin"},
    });

    // Every request: the address must be ours (DNS rebinding). Every other
    // method than GET: our own origin, and apart from the sign-in a session
    // with its secret in a header, which no other site can send without a
    // pre-flight we never allow.
    server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!HostAllowed(req)) {
            Refuse(res, 421, "Unknown host");
            return httplib::Server::HandlerResponse::Handled;
        }
        // We register no service worker: one is what another program that
        // held this port while we were stopped left behind. The browser
        // checks its script now and then; the answer unregisters it with
        // the rest of what the origin keeps (the owner signs in again).
        if (req.has_header("Service-Worker")) {
            res.set_header("Clear-Site-Data", "\"cache\", \"storage\"");
            Refuse(res, 404, "Not found");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.method == "GET" || req.method == "HEAD") return httplib::Server::HandlerResponse::Unhandled;
        if (!OriginAllowed(req)) {
            Refuse(res, 403, "Foreign origin");
            return httplib::Server::HandlerResponse::Handled;
        }
        // Without a session yet: signing in, and a signed-in browser that
        // gets its secret back by proving its key.
        if (req.path == "/login" || req.path == "/proof") return httplib::Server::HandlerResponse::Unhandled;
        if (!Session(req)) {
            Refuse(res, 401, "Not signed in");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // A body is announced only by what needs no session check afterwards.
    server->set_expect_100_continue_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (Session(req)) return 100;
        Refuse(res, 401, "Not signed in");
        return 401;
    });

    server->set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        core::Log::Error("HTTP " + req.method + " " + req.path + " failed: " + what);
        Refuse(res, 500, "Internal error");
    });

    server->Get("/", [this](const httplib::Request& req, httplib::Response& res) {
        // Asked again at every load, but not "no-store": the shell and the
        // sign-in page hold no secret, and the browser may keep the page
        // for its back button (whose tab reconnects when shown again).
        res.set_header("Cache-Control", "no-cache");
        // The first page of each run in a browser drops what the browser
        // cached for this origin: assets another program on this port may
        // have planted under our names while we were stopped.
        if (CookieValue(req, kRunCookieName) != run) {
            res.set_header("Clear-Site-Data", "\"cache\"");
            res.set_header("Set-Cookie", std::string(kRunCookieName) + "=" + run + "; Path=/; HttpOnly; SameSite=Strict");
        }
        // The shell holds nothing of the owner's: its scripts fetch the
        // screen with the secret only they have.
        const auto session = CookieSession(req);
        if (session && shellPage) {
            res.set_content(shellPage(), "text/html; charset=utf-8");
        } else if (!session && loginPage) {
            res.set_content(loginPage(), "text/html; charset=utf-8");
        } else {
            Refuse(res, 404, "No page");
        }
    });

    server->Get("/today", [this](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        if (CookieSession(req) && todayPage) return res.set_content(todayPage(), "text/html; charset=utf-8");
        res.status = 303;
        res.set_header("Location", "/");
    });

    server->Post("/login", [this](const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& reader) { Login(req, res, reader); });
    server->Post("/proof", [this](const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& reader) { Prove(req, res, reader); });

    // Signing out ends this browser's session and its tabs' streams.
    server->Post("/logout", [this](const httplib::Request& req, httplib::Response& res) {
        if (const auto session = Session(req)) {
            sessions.End(*session);
            EndStreams([&](const Outbox& outbox) { return outbox.session == *session; });
        }
        res.status = 204;
        res.set_header("Set-Cookie", std::string(kCookieName) + "=; Path=/; Max-Age=0; HttpOnly; SameSite=Strict");
    });

    server->Get("/events", [this](const httplib::Request& req, httplib::Response& res) { OpenStream(req, res); });

    server->Post("/events", [this](const httplib::Request&, httplib::Response& res,
                                  const httplib::ContentReader& reader) { TakeEvents(res, reader); });

    server->Post(R"(/upload/([A-Za-z0-9_.:-]{1,64}))",
                [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                    TakeUpload(req.matches[1], req, res, reader);
                });

    server->Get(R"(/f/([0-9a-f]{32})(/[^/]*)?)", [this](const httplib::Request& req, httplib::Response& res) {
        if (!CookieSession(req)) return Refuse(res, 401, "Not signed in");
        ServeFile(req.matches[1], req, res);
    });

    server->Get(R"(/t/([0-9a-f]{32}))", [this](const httplib::Request& req, httplib::Response& res) {
        if (!CookieSession(req)) return Refuse(res, 401, "Not signed in");
        ServeThumbnail(req.matches[1], req, res);
    });

    server->Get(R"(/s/([0-9a-f]{16})/([A-Za-z0-9._-]+))", [this](const httplib::Request& req, httplib::Response& res) {
        const auto asset = assets.Find(req.matches[1].str(), req.matches[2].str());
        if (!asset) return Refuse(res, 404, "Not found");
        res.set_header("Cache-Control", "public, max-age=31536000, immutable");
        res.set_content(asset->content, asset->contentType.c_str());
    });

    // A shortcut is opened by the browser itself ("none") or from our own
    // pages; the session cookie is SameSite=Strict, so another site's link
    // arrives without one and only reaches the sign-in page. A request that
    // does not say where it comes from is not a browser's: a cookie replayed
    // by another program opens nothing.
    server->Get("/launch", [this](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        const auto site = req.get_header_value("Sec-Fetch-Site");
        const auto shortcut = req.get_param_value("shortcut");
        if (CookieSession(req) && (site == "none" || site == "same-origin")
            && IsProtocolId(shortcut, kMaxTabIdLength))
            PostToMain(onLaunch, shortcut);
        res.status = 303;
        res.set_header("Location", "/");
    });

    // The path holds the feed's secret: a failure here is logged without it.
    server->Get(R"(/cal/([0-9a-f]{1,128})\.ics)", [this](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        std::optional<std::string> feed;
        try {
            if (calendarFeed) feed = calendarFeed(req.matches[1].str());
        } catch (const std::exception& error) {
            core::Log::Error(std::string("The calendar feed could not be made: ") + error.what());
            return Refuse(res, 500, "Internal error");
        }
        if (!feed) return Refuse(res, 404, "Not found");
        res.set_content(*feed, "text/calendar; charset=utf-8");
    });

    server->Get("/healthz", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content("ok", "text/plain; charset=utf-8");
    });
}

namespace {

// The body of a request that needs no session yet. It is small and must
// come whole with the head (which the reception waits for), never at the
// client's pace on a request thread: a chunked, announced or large body is
// refused unread.
std::optional<std::string> SmallBody(const httplib::Request& req, httplib::Response& res,
                                     const httplib::ContentReader& reader) {
    if (req.has_header("Transfer-Encoding") || req.has_header("Expect") || !req.has_header("Content-Length")) {
        Refuse(res, 411, "Send the body with a Content-Length");
        return std::nullopt;
    }
    if (req.get_header_value<std::uint64_t>("Content-Length") > kMaxLoginBytes) {
        Refuse(res, 413, "Too large");
        return std::nullopt;
    }
    std::string body;
    const bool read = reader([&](const char* data, std::size_t size) {
        body.append(data, size);
        return body.size() <= kMaxLoginBytes;
    });
    if (!read) {
        Refuse(res, 413, "Too large");
        return std::nullopt;
    }
    return body;
}

} // namespace

// The session cookie, kept by the browser as long as the session lasts
// unused; every proof renews it.
std::string HttpServer::Impl::SessionCookie(const httplib::Request& req, const std::string& value) const {
    return std::string(kCookieName) + "=" + value + "; Path=/; Max-Age="
           + std::to_string(options.sessionIdleLimit.count()) + "; HttpOnly; SameSite=Strict"
           + (req.get_header_value(kSchemeHeader) == "https" ? "; Secure" : "");
}

void HttpServer::Impl::Login(const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& reader) {
    const auto body = SmallBody(req, res, reader);
    if (!body) return;

    std::string token;
    std::optional<std::string> passphrase;
    std::string publicKey;
    try {
        const auto json = nlohmann::json::parse(*body);
        token = json.at("token").get<std::string>();
        if (json.contains("passphrase")) passphrase = json.at("passphrase").get<std::string>();
        if (json.contains("key")) publicKey = json.at("key").get<std::string>();
    } catch (const nlohmann::json::exception&) {
        return Refuse(res, 400, "Expected {\"token\":\"...\"}");
    }
    if (!publicKey.empty() && !IsPublicKey(publicKey)) return Refuse(res, 400, "Not a P-256 public key");

    std::lock_guard lock(loginMutex);
    const auto now = options.waitClock ? options.waitClock() : std::chrono::steady_clock::now();
    // The right token is let through at once: wrong ones from another
    // client, even one behind the same address, must not lock the owner out.
    if (!SecretsEqual(token, loginToken)) {
        if (loginThrottles.size() >= kMaxThrottledClients) {
            std::erase_if(loginThrottles, [&](const auto& item) { return item.second.next + kMaxLoginDelay < now; });
            if (loginThrottles.size() >= kMaxThrottledClients) loginThrottles.erase(loginThrottles.begin());
        }
        auto& throttle = loginThrottles[req.remote_addr];
        if (now < throttle.next) {
            const auto wait = std::chrono::ceil<std::chrono::seconds>(throttle.next - now);
            res.set_header("Retry-After", std::to_string(wait.count()));
            return Refuse(res, 429, "Too many attempts");
        }
        ++throttle.failures;
        const auto delay = kFirstLoginDelay * (1LL << std::min(throttle.failures - 1, 10));
        throttle.next = now + std::min<std::chrono::steady_clock::duration>(delay, kMaxLoginDelay);
        core::Log::Warning("Refused a sign-in from " + req.remote_addr);
        return Refuse(res, 403, "Wrong token");
    }
    loginThrottles.erase(req.remote_addr);
    // The owner's passphrase is the second gate; the token stays good until
    // both are given, and the passphrase keeps its own count of wrong answers.
    if (options.passphrase && options.passphrase->IsSet()) {
        if (!passphrase) return Refuse(res, 401, "Passphrase needed");
        using Outcome = OwnerPassphrase::Outcome;
        const auto checked = options.passphrase->Verify(*passphrase);
        if (checked.outcome != Outcome::Accepted && checked.outcome != Outcome::NotSet) {
            const auto wait = static_cast<long long>(std::ceil(checked.retryAfter.TotalSeconds()));
            if (wait > 0) res.set_header("Retry-After", std::to_string(wait));
            if (checked.outcome == Outcome::TooSoon) return Refuse(res, 429, "Too many attempts");
            core::Log::Warning("Refused a passphrase from " + req.remote_addr);
            return Refuse(res, 403, "Wrong passphrase");
        }
    }
    loginToken = RandomHex(kTokenBytes);
    const auto session = sessions.Open(std::move(publicKey));
    res.set_header("Set-Cookie", SessionCookie(req, session.cookie));
    res.set_header("Cache-Control", "no-store");
    res.set_content(nlohmann::json{{"session", session.secret}}.dump(), "application/json");
}

// A signed-in browser's page gets the session's secret, which it holds in
// memory only, by signing a fresh challenge with its key: {} asks for one,
// {"challenge","signature"} answers it. The cookie alone gets a challenge
// and nothing more.
void HttpServer::Impl::Prove(const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& reader) {
    res.set_header("Cache-Control", "no-store");
    const auto body = SmallBody(req, res, reader);
    if (!body) return;
    const auto cookie = CookieValue(req, kCookieName);
    const auto session = cookie ? sessions.CheckCookie(*cookie) : std::nullopt;
    if (!session) return Refuse(res, 401, "Not signed in");

    std::string challenge;
    std::string signature;
    try {
        const auto json = nlohmann::json::parse(*body);
        if (json.contains("challenge")) {
            challenge = json.at("challenge").get<std::string>();
            signature = json.at("signature").get<std::string>();
        }
    } catch (const nlohmann::json::exception&) {
        return Refuse(res, 400, "Expected {} or {\"challenge\":\"...\",\"signature\":\"...\"}");
    }

    const auto now = std::chrono::steady_clock::now();
    bool given = false;
    {
        std::lock_guard lock(loginMutex);
        std::erase_if(challenges, [&](const auto& item) { return item.second.second < now; });
        if (challenge.empty()) {
            auto fresh = RandomHex(kTokenBytes);
            challenges[*session] = {fresh, now + kChallengeLifetime};
            return res.set_content(nlohmann::json{{"challenge", fresh}}.dump(), "application/json");
        }
        // Each challenge is answered once, right or wrong.
        const auto found = challenges.find(*session);
        given = found != challenges.end() && SecretsEqual(challenge, found->second.first);
        if (found != challenges.end()) challenges.erase(found);
    }
    const auto secret = given ? sessions.ProvenSecret(*cookie, challenge, signature) : std::nullopt;
    if (!secret) {
        core::Log::Warning("Refused a session proof from " + req.remote_addr);
        return Refuse(res, 403, "Not proven");
    }
    res.set_header("Set-Cookie", SessionCookie(req, *cookie));
    res.set_content(nlohmann::json{{"session", *secret}}.dump(), "application/json");
}

void HttpServer::Impl::Queue(const std::shared_ptr<Outbox>& outbox, std::string frame, bool onlyLive) {
    {
        std::lock_guard lock(outbox->mutex);
        if (onlyLive && !outbox->live) return;
        outbox->frames.push_back(std::move(frame));
    }
    outbox->ready.notify_all();
}

void HttpServer::Impl::OpenStream(const httplib::Request& req, httplib::Response& res) {
    const auto session = Session(req);
    if (!session) return Refuse(res, 401, "Not signed in");
    const auto site = req.get_header_value("Sec-Fetch-Site");
    if (!site.empty() && site != "same-origin") return Refuse(res, 403, "Cross-site stream");
    const auto tab = req.get_param_value("tab");
    if (!IsProtocolId(tab, kMaxTabIdLength)) return Refuse(res, 400, "Not a tab id");

    std::shared_ptr<Outbox> outbox;
    std::uint64_t generation = 0;
    {
        // A tab that reconnects replaces its own stream, so only new tabs
        // count against the cap.
        std::lock_guard lock(outboxMutex);
        const auto ofThisBrowser = std::count_if(outboxes.begin(), outboxes.end(), [&](const auto& item) {
            std::lock_guard outboxLock(item.second->mutex);
            return item.first != tab && item.second->session == *session;
        });
        auto& slot = outboxes[tab];
        if (!slot) {
            if (streams >= options.maxStreams
                || static_cast<std::size_t>(ofThisBrowser) >= options.maxStreamsPerBrowser) {
                outboxes.erase(tab);
                res.set_header("Retry-After", "5");
                return Refuse(res, 503, "Too many tabs");
            }
            slot = std::make_shared<Outbox>();
        }
        outbox = slot;
        ++streams;
        // Taken over while the registry is locked: the older stream's end
        // (which locks both, in this order) must see the new generation, or
        // it would take the stream's outbox out of the registry and leave
        // it open with nothing reaching it.
        std::lock_guard outboxLock(outbox->mutex);
        generation = ++outbox->generation;
        outbox->live = false;
        outbox->session = *session;
        outbox->ended = false;
        outbox->frames.clear();
        // The browser sees the stream open at once, and which run of the
        // program it reached: events held while it could not be reached are
        // sent again only to the same run.
        outbox->frames.push_back(EventStreamFrame("open", nlohmann::json{{"run", run}}.dump()));
    }
    outbox->ready.notify_all();
    // The handler sends the tab its whole screen; the broadcasts that follow
    // it build on that.
    mainThread.Post([handler = onTabConnected, tab, outbox, generation] {
        if (handler) handler(tab);
        std::lock_guard lock(outbox->mutex);
        if (outbox->generation == generation) outbox->live = true;
    });

    res.set_header("Cache-Control", "no-store");
    res.set_chunked_content_provider(
        "text/event-stream",
        [this, outbox, generation, lastWrite = std::chrono::steady_clock::now()](
            std::size_t, httplib::DataSink& sink) mutable {
            std::unique_lock lock(outbox->mutex);
            const auto heartbeatDue = lastWrite + options.heartbeat;
            const bool ready = outbox->ready.wait_until(
                lock, std::min(heartbeatDue, std::chrono::steady_clock::now() + kClosedStreamCheck), [&] {
                    return stopping || outbox->ended || outbox->generation != generation || !outbox->frames.empty();
                });
            if (stopping || outbox->ended || outbox->generation != generation) {
                lock.unlock();
                sink.done();
                return true;
            }
            std::string chunk;
            if (!ready && std::chrono::steady_clock::now() >= heartbeatDue) chunk = ": ping\n\n";
            for (; !outbox->frames.empty(); outbox->frames.pop_front()) chunk += outbox->frames.front();
            lock.unlock();
            // A tab that was closed gives up its place here, between heartbeats.
            if (!sink.is_writable()) return false;
            if (chunk.empty()) return true;
            lastWrite = std::chrono::steady_clock::now();
            return sink.write(chunk.data(), chunk.size());
        },
        [this, tab, outbox, generation](bool) {
            --streams;
            bool current = false;
            {
                std::lock_guard lock(outboxMutex);
                std::lock_guard outboxLock(outbox->mutex);
                const auto found = outboxes.find(tab);
                if (found != outboxes.end() && found->second == outbox && outbox->generation == generation) {
                    outboxes.erase(found);
                    current = true;
                }
            }
            if (current) {
                PostToMain(onTabDisconnected, tab);
                ForgetGoneTabs();
            }
        });
}

void HttpServer::Impl::TakeEvents(httplib::Response& res, const httplib::ContentReader& reader) {
    std::string body;
    const bool read = reader([&](const char* data, std::size_t size) {
        body.append(data, size);
        return body.size() <= kMaxEventBatchBytes;
    });
    if (!read) return Refuse(res, 413, "Too large");

    EventBatch batch;
    try {
        batch = ParseEventBatch(body);
    } catch (const core::FormatException& error) {
        return Refuse(res, 400, error.what());
    }

    std::shared_ptr<TabState> state;
    bool newTab = false;
    {
        std::lock_guard lock(tabMutex);
        auto& slot = tabs[batch.tab];
        newTab = !slot;
        if (!slot) slot = std::make_shared<TabState>();
        slot->lastUsed = Now();
        state = slot;
    }
    if (newTab) ForgetGoneTabs();
    std::unique_lock inFlight(state->inFlight, std::try_to_lock);
    if (!inFlight) return Refuse(res, 409, "A batch of this tab is in flight");

    // A retried batch repeats events that were already applied.
    std::vector<WebEvent> fresh;
    for (auto& event : batch.events)
        if (event.seq > state->lastSeq) fresh.push_back(std::move(event));
    if (!fresh.empty()) state->lastSeq = fresh.back().seq;
    const auto acknowledged = state->lastSeq;
    inFlight.unlock();

    if (!fresh.empty()) PostToMain(onEvents, std::move(fresh));
    res.status = 202;
    res.set_content(nlohmann::json{{"seq", acknowledged}}.dump(), "application/json");
}

void HttpServer::Impl::TakeUpload(const std::string& pickId, const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& reader) {
    std::shared_ptr<Pick> pick;
    {
        std::lock_guard lock(pickMutex);
        const auto found = picks.find(pickId);
        if (found == picks.end()) return Refuse(res, 404, "No such pick");
        if (found->second->receiving) return Refuse(res, 409, "An upload for this pick is in flight");
        pick = found->second;
        pick->receiving = true;
    }
    struct Release {
        Impl& impl;
        std::shared_ptr<Pick>& pick;
        ~Release() {
            std::lock_guard lock(impl.pickMutex);
            pick->receiving = false;
        }
    } release{*this, pick};

    if (!req.is_multipart_form_data()) return Refuse(res, 400, "Expected multipart/form-data");
    if (req.has_header("Content-Length")) {
        std::error_code error;
        const auto space = std::filesystem::space(Incoming(), error);
        if (!error && space.available < req.get_header_value<std::uint64_t>("Content-Length"))
            return Refuse(res, 507, "Not enough disk space");
    }

    const auto& limits = pick->limits;
    std::vector<std::unique_ptr<IncomingFile>> received;
    int status = 0;
    const auto sniff = [&](IncomingFile& file) {
        file.sniffed = true;
        file.kind = SniffFileKind(file.head);
        if (std::find(limits.accept.begin(), limits.accept.end(), file.kind) == limits.accept.end()) status = 415;
        return status == 0;
    };

    const bool read = reader(
        [&](const httplib::MultipartFormData& part) {
            if (!received.empty() && !received.back()->sniffed && !sniff(*received.back())) return false;
            if (part.filename.empty()) {
                status = 400;
                return false;
            }
            if (received.size() >= limits.maxFiles) {
                status = 413;
                return false;
            }
            auto file = std::make_unique<IncomingFile>();
            file->temporary = Incoming() / (RandomHex(kStoredNameBytes) + ".part");
            file->displayName = UploadDisplayName(part.filename);
            file->out.open(file->temporary, std::ios::binary | std::ios::trunc);
            received.push_back(std::move(file));
            if (!received.back()->out) {
                status = 500;
                return false;
            }
            return true;
        },
        [&](const char* data, std::size_t size) {
            if (received.empty()) return false;
            auto& file = *received.back();
            file.size += size;
            if (file.size > limits.maxFileBytes) {
                status = 413;
                return false;
            }
            if (!file.sniffed) {
                file.head.append(data, std::min(size, kSniffBytes - file.head.size()));
                if (file.head.size() >= kSniffBytes && !sniff(file)) return false;
            }
            if (file.out.write(data, static_cast<std::streamsize>(size))) return true;
            status = 500;
            return false;
        });
    // The whole request was over the server's limit.
    if (!read && status == 0 && res.status == 413) status = 413;
    if (read && status == 0 && !received.empty() && !received.back()->sniffed) sniff(*received.back());

    std::vector<UploadedFile> stored;
    for (auto& file : received) {
        file->out.close();
        if (!read || status != 0 || file->out.fail()) continue;
        UploadedFile done{Incoming() / (RandomHex(kStoredNameBytes) + "." + std::string(ExtensionOf(file->kind))),
                          file->displayName, file->kind, file->size};
        std::error_code error;
        std::filesystem::rename(file->temporary, done.path, error);
        if (error) status = 500;
        else stored.push_back(std::move(done));
    }
    if (!read || status != 0 || stored.size() != received.size() || stored.empty()) {
        for (auto& file : received) std::filesystem::remove(file->temporary);
        for (auto& file : stored) std::filesystem::remove(file.path);
        if (status == 0) status = 400;
        return Refuse(res, status, status == 413 ? "Too large or too many files"
                                   : status == 415 ? "Unsupported file type"
                                                   : "Upload failed");
    }

    {
        std::lock_guard lock(pickMutex);
        picks.erase(pickId);
    }
    const auto count = stored.size();
    PostToMain(pick->handler, std::move(stored));
    res.status = 201;
    res.set_content(nlohmann::json{{"files", count}}.dump(), "application/json");
}

void HttpServer::Impl::ServeFile(const std::string& id, const httplib::Request& req, httplib::Response& res) {
    const auto file = files.Open(id);
    if (!file) return Refuse(res, 404, "Not found");
    const auto size = static_cast<std::uint64_t>(file->info.st_size);

    const auto etag = FileTag(file->info, "");
    res.set_header("ETag", etag);
    res.set_header("Cache-Control", "private, no-cache");
    // A user's file must never run as part of our pages.
    res.headers.erase("Content-Security-Policy");
    res.set_header("Content-Security-Policy", "sandbox");
    if (req.get_header_value("If-None-Match") == etag) {
        res.status = 304;
        return;
    }

    res.set_header("Accept-Ranges", "bytes");
    ByteRange range{ByteRange::Kind::Whole, 0, size};
    if (req.has_header("Range") && (!req.has_header("If-Range") || req.get_header_value("If-Range") == etag))
        range = ParseByteRange(req.get_header_value("Range"), size);
    if (range.kind == ByteRange::Kind::Unsatisfiable) {
        res.set_header("Content-Range", "bytes */" + std::to_string(size));
        return Refuse(res, 416, "Range not satisfiable");
    }
    if (range.kind == ByteRange::Kind::Part) {
        res.status = 206;
        res.set_header("Content-Range", "bytes " + std::to_string(range.offset) + "-"
                                            + std::to_string(range.offset + range.length - 1) + "/" + std::to_string(size));
    }

    std::string head(kSniffBytes, '\0');
    const auto got = ::pread(file->descriptor, head.data(), head.size(), 0);
    head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    const auto kind = SniffFileKind(head);
    res.set_header("Content-Disposition",
                   ContentDisposition(file->entry.attachment || kind == FileKind::Unknown, file->entry.downloadName));
    res.set_content_provider(static_cast<std::size_t>(range.length), std::string(ContentTypeOf(kind, head)),
                             [file, start = range.offset](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 std::string buffer(std::min(length, kFileChunk), '\0');
                                 const auto read = ::pread(file->descriptor, buffer.data(), buffer.size(),
                                                           static_cast<off_t>(start + offset));
                                 return read > 0 && sink.write(buffer.data(), static_cast<std::size_t>(read));
                             });
}

void HttpServer::Impl::ServeThumbnail(const std::string& id, const httplib::Request& req, httplib::Response& res) {
    const auto width = ThumbnailSide(req, "w");
    const auto height = ThumbnailSide(req, "h");
    if (!width || !height) return Refuse(res, 400, "w and h must be whole numbers from 1 to 4096");
    // Opened as the file server opens it: a file reached through a link, or
    // not a regular file, is not made into a thumbnail.
    const auto file = thumbnails ? files.Open(id) : nullptr;
    if (!file) return Refuse(res, 404, "Not found");
    const auto& entry = file->entry;

    const auto etag = FileTag(file->info, "-" + std::to_string(*width) + "x" + std::to_string(*height));
    res.set_header("Cache-Control", "private, no-cache");
    if (req.get_header_value("If-None-Match") == etag) {
        res.set_header("ETag", etag);
        res.status = 304;
        return;
    }
    auto reply = thumbnails(file->descriptor, entry.path, *width, *height);
    switch (reply.kind) {
    case ThumbnailReply::Kind::Image:
        res.set_header("ETag", etag);
        res.set_content(std::move(reply.bytes), reply.contentType);
        return;
    case ThumbnailReply::Kind::Missing: return Refuse(res, 404, "Not found");
    case ThumbnailReply::Kind::NotAPicture: return Refuse(res, 415, "Not a picture");
    case ThumbnailReply::Kind::Busy:
        res.set_header("Retry-After", "1");
        return Refuse(res, 503, "Busy");
    }
}

HttpServer::HttpServer(HttpServerOptions options, async::Dispatcher& mainThread) {
    if (options.dataFolder.empty()) throw core::ArgumentException("The server needs a data folder", "options");
    impl_ = std::make_unique<Impl>(std::move(options), mainThread);
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::SetLoginPage(LoginPage page) { impl_->loginPage = std::move(page); }
void HttpServer::SetShellPage(ShellPage page) { impl_->shellPage = std::move(page); }
void HttpServer::SetTodayPage(LoginPage page) { impl_->todayPage = std::move(page); }
void HttpServer::OnEvents(EventsHandler handler) { impl_->onEvents = std::move(handler); }
void HttpServer::OnTabConnected(TabHandler handler) { impl_->onTabConnected = std::move(handler); }
void HttpServer::OnTabDisconnected(TabHandler handler) { impl_->onTabDisconnected = std::move(handler); }
void HttpServer::OnLaunch(LaunchHandler handler) { impl_->onLaunch = std::move(handler); }
void HttpServer::SetThumbnails(ThumbnailHandler handler) { impl_->thumbnails = std::move(handler); }

void HttpServer::SetCalendarFeed(CalendarFeedHandler handler) { impl_->calendarFeed = std::move(handler); }

void HttpServer::Start() {
    auto& impl = *impl_;
    if (impl.port > 0) throw core::InvalidOperationException("The server was already started");

    // Leftovers of uploads cut short by an earlier run.
    std::filesystem::create_directories(impl.Incoming());
    for (const auto& item : std::filesystem::directory_iterator(impl.Incoming()))
        if (item.path().extension() == ".part") std::filesystem::remove(item.path());

    if (impl.options.tls) {
        const auto tls = impl.options.tls;
        impl.Build<httplib::SSLServer>(std::function<bool(SSL_CTX&)>([tls](SSL_CTX& context) { return tls->Install(context); }));
    } else {
        impl.Build<httplib::Server>();
    }
    // Not the library's SO_REUSEPORT, with which a second server on this
    // port would start and take some of its connections.
    impl.server->set_socket_options([](socket_t sock) {
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    impl.server->set_payload_max_length(impl.options.maxRequestBytes);
    impl.Routes();

    const auto& host = impl.options.bindAddress;
    impl.port = impl.bind(host, impl.options.port);
    if (impl.port <= 0)
        throw core::InvalidOperationException("Cannot listen on " + host + ":" + std::to_string(impl.options.port));

    const auto port = ":" + std::to_string(impl.port);
    // Only the loopback names that reach this very socket: "localhost" may
    // lead a browser to [::1], where another program could listen on this
    // port while only 127.0.0.1 is ours.
    const bool ipv4 = host == "127.0.0.1" || host == "0.0.0.0" || host == "::";
    const bool ipv6 = host == "::1" || host == "::";
    impl.allowedHosts.clear();
    if (ipv4) impl.allowedHosts.insert("127.0.0.1" + port);
    if (ipv6) impl.allowedHosts.insert("[::1]" + port);
    if (ipv4 && ipv6) impl.allowedHosts.insert("localhost" + port);
    for (const auto& name : impl.options.lanHosts) impl.allowedHosts.insert(Lower(name) + port);

    impl.stopping = false;
    const auto listenEnded = std::make_shared<std::atomic<bool>>(false);
    impl.thread = std::thread([&impl, listenEnded] {
        impl.server->listen_after_bind();
        *listenEnded = true;
    });
    // The library's stop does nothing before its loop runs, so a Stop right
    // after Start would leave that loop waiting in accept for good.
    while (!impl.server->is_running() && !*listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HttpServer::Stop() {
    auto& impl = *impl_;
    if (!impl.thread.joinable()) return;
    impl.stopping = true;
    {
        std::lock_guard lock(impl.outboxMutex);
        for (auto& [tab, outbox] : impl.outboxes) {
            { std::lock_guard outboxLock(outbox->mutex); }
            outbox->ready.notify_all();
        }
    }
    impl.server->stop();
    impl.thread.join();
    impl.connections->Stop();
}

int HttpServer::Port() const { return impl_->port; }

std::string HttpServer::LoginUrl() const {
    const auto& bind = impl_->options.bindAddress;
    const auto host = bind == "0.0.0.0" || bind == "::" ? std::string("127.0.0.1") : bind;
    std::lock_guard lock(impl_->loginMutex);
    return "http://" + host + ":" + std::to_string(impl_->port) + "/#token=" + impl_->loginToken;
}

std::string HttpServer::IssueLoginToken() {
    std::lock_guard lock(impl_->loginMutex);
    impl_->loginToken = RandomHex(kTokenBytes);
    return impl_->loginToken;
}

void HttpServer::EndAllSessions() {
    impl_->sessions.EndAll();
    impl_->EndStreams([](const Outbox&) { return true; });
}

bool HttpServer::Send(const std::string& tab, std::string_view event, std::string_view data) {
    auto frame = EventStreamFrame(event, data);
    std::shared_ptr<Outbox> outbox;
    {
        std::lock_guard lock(impl_->outboxMutex);
        const auto found = impl_->outboxes.find(tab);
        if (found == impl_->outboxes.end()) return false;
        outbox = found->second;
    }
    impl_->Queue(outbox, std::move(frame));
    return true;
}

void HttpServer::Broadcast(std::string_view event, std::string_view data) {
    const auto frame = EventStreamFrame(event, data);
    std::vector<std::shared_ptr<Outbox>> all;
    {
        std::lock_guard lock(impl_->outboxMutex);
        for (auto& [tab, outbox] : impl_->outboxes) all.push_back(outbox);
    }
    for (auto& outbox : all) impl_->Queue(outbox, frame, true);
}

void HttpServer::Broadcast(std::string_view event, const std::function<std::string(const std::string& tab)>& dataFor) {
    std::vector<std::pair<std::string, std::shared_ptr<Outbox>>> all;
    {
        std::lock_guard lock(impl_->outboxMutex);
        for (auto& [tab, outbox] : impl_->outboxes) all.emplace_back(tab, outbox);
    }
    for (auto& [tab, outbox] : all) impl_->Queue(outbox, EventStreamFrame(event, dataFor(tab)), true);
}

CapabilityRegistry& HttpServer::Files() { return impl_->files; }
StaticAssets& HttpServer::Assets() { return impl_->assets; }

void HttpServer::ExpectUpload(const std::string& pickId, UploadLimits limits, UploadHandler handler) {
    if (!IsProtocolId(pickId, kMaxTabIdLength)) throw core::ArgumentException("Not a pick id", "pickId");
    std::lock_guard lock(impl_->pickMutex);
    impl_->picks[pickId] = std::make_shared<Pick>(Pick{std::move(limits), std::move(handler)});
}

void HttpServer::CancelUpload(const std::string& pickId) {
    std::lock_guard lock(impl_->pickMutex);
    impl_->picks.erase(pickId);
}

} // namespace platform::web
