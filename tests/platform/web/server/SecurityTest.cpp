/*
 * Sends HTTP requests over loopback to a running server and checks whom it admits, what it refuses
 * and which headers it answers with. Tests adjust the options before StartServer, then sign in
 * through the fixture where a session is needed, which yields a cookie and a separate secret that
 * a post must both carry. Time limits are tested with a hand-moved clock, and source addresses
 * with raw connections. The login token is spent by its first use, so a second browser needs a
 * newly issued one.
 */
#include "ServerFixture.h"

#include "platform/core/Errors.h"
#include "platform/web/server/StaticAssets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <sys/stat.h>

namespace {

using testsupport::ServerFixture;

using SecurityTest = ServerFixture;

TEST_F(SecurityTest, WithoutSessionTheLoginPageIsShownAndOnlyTheTokenSignsInOnce) {
    StartServer();
    auto client = Client();

    auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, "login page");
    // The event stream answers 401 where the start page answers with the login page.
    EXPECT_EQ(client.Get("/events?tab=t1")->status, 401);

    const auto wrong = client.Post("/login", {{"Origin", Origin()}}, R"({"token":"guess"})", "application/json");
    EXPECT_EQ(wrong->status, 403);
    // Guessing again at once is throttled; the right token is not.
    const auto tooSoon = client.Post("/login", {{"Origin", Origin()}}, R"({"token":"guess again"})", "application/json");
    EXPECT_EQ(tooSoon->status, 429);
    EXPECT_TRUE(tooSoon->has_header("Retry-After"));

    const auto signIn = client.Post("/login", {{"Origin", Origin()}}, R"({"token":")" + std::string(kToken) + "\"}",
                                    "application/json");
    ASSERT_EQ(signIn->status, 200);
    EXPECT_EQ(SecretOf(signIn->body).size(), 64u) << "the page gets the session's secret";
    const auto setCookie = signIn->get_header_value("Set-Cookie");
    EXPECT_NE(setCookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(setCookie.find("SameSite=Strict"), std::string::npos);
    EXPECT_NE(setCookie.find("Path=/"), std::string::npos);

    // Keeps the name=value pair, as a browser would send it back.
    const auto cookie = setCookie.substr(0, setCookie.find(';'));
    EXPECT_EQ(client.Get("/", {{"Cookie", cookie}})->body, "shell page");
    // One added character is enough to make the cookie unknown, and the visitor is treated as
    // signed out.
    EXPECT_EQ(client.Get("/", {{"Cookie", cookie + "0"}})->body, "login page") << "a forged cookie";

    const auto again = client.Post("/login", {{"Origin", Origin()}}, R"({"token":")" + std::string(kToken) + "\"}",
                                   "application/json");
    EXPECT_EQ(again->status, 403) << "the token is good for one sign-in";
}

// Wrong tokens are throttled per client address, and the right token is
// never kept waiting: guessing cannot keep the owner from signing in.
TEST_F(SecurityTest, WrongTokensThrottleOnlyTheirAddressAndNeverTheRightToken) {
    StartServer();
    // A raw connection is used because the source address has to be chosen. "Connection: close"
    // makes the server end the connection, so Receive returns without waiting out its five
    // seconds. The first 12 characters are the version and status, such as "HTTP/1.1 403".
    const auto signIn = [&](const char* from, const std::string& token) {
        testsupport::RawConnection connection(server->Port(), from);
        const auto body = R"({"token":")" + token + "\"}";
        connection.Send("POST /login HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server->Port()) + "\r\nOrigin: "
                        + Origin() + "\r\nContent-Type: application/json\r\nContent-Length: "
                        + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        return connection.Receive().substr(0, 12);
    };
    EXPECT_EQ(signIn("127.0.0.2", "guess"), "HTTP/1.1 403");
    EXPECT_EQ(signIn("127.0.0.2", "guess"), "HTTP/1.1 429");
    EXPECT_EQ(signIn("127.0.0.1", "guess"), "HTTP/1.1 403") << "another address is not throttled";
    // This address is still being throttled from the guesses above, so the token must be checked
    // before the wait is applied.
    EXPECT_EQ(signIn("127.0.0.2", kToken), "HTTP/1.1 200") << "the right token does not wait";
}

// Each wrong token from an address doubles the wait before its next
// attempt, from 250 ms up to 30 s.
TEST_F(SecurityTest, TheWaitAfterWrongTokensDoublesUpToItsCap) {
    auto now = std::chrono::steady_clock::time_point(std::chrono::hours(1));
    auto options = Options();
    // The server reads its waiting time from this variable, so moving it forward passes the waits
    // without sleeping.
    options.waitClock = [&] { return now; };
    StartServer(options);
    const auto attempt = [&] {
        return Client().Post("/login", {{"Origin", Origin()}}, R"({"token":"guess"})", "application/json");
    };
    using std::chrono::milliseconds;
    // The wait doubles from 250 to 16000 ms; the next step would be 32000, so it is held at 30000,
    // and the repeated last value shows that it stays there.
    for (const auto wait : {milliseconds(250), milliseconds(500), milliseconds(1000), milliseconds(2000),
                            milliseconds(4000), milliseconds(8000), milliseconds(16000), milliseconds(30000),
                            milliseconds(30000)}) {
        // Each round starts just as the previous wait ends, so this guess is judged and gets 403.
        // The two attempts after it get 429, at once and 1 ms before the end, and they do not
        // lengthen the wait: the next round is judged on time.
        EXPECT_EQ(attempt()->status, 403);
        const auto early = attempt();
        EXPECT_EQ(early->status, 429);
        // Retry-After counts whole seconds, rounded up so that a client does not return early: 250
        // ms gives (250 + 999) / 1000 = 1, and 2000 ms gives 2.
        EXPECT_EQ(early->get_header_value("Retry-After"), std::to_string((wait.count() + 999) / 1000));
        now += wait - milliseconds(1);
        EXPECT_EQ(attempt()->status, 429) << "still within " << wait.count() << " ms";
        now += milliseconds(1);
    }
}

TEST_F(SecurityTest, ASessionOutlivesARestartAndItsKeyIsPrivate) {
    StartServer();
    const auto headers = SignedInHeaders();
    server.reset();

    struct stat info {};
    ASSERT_EQ(::stat((DataFolder() / "session.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);

    StartServer();
    auto again = headers;
    // The new server may listen on another port, which changes the origin. The headers are a
    // multimap, so the old value has to be erased or both would be sent.
    again.erase("Origin");
    again.emplace("Origin", Origin());
    const auto answer = Client().Post("/events", again, R"({"tab":"t1","events":[{"seq":1,"t":"back"}]})",
                                      "application/json");
    // Cookie and secret both come from before the restart; a new server object accepts them
    // because the session's key is kept in the data folder.
    EXPECT_EQ(answer->status, 202);
}

TEST_F(SecurityTest, APortAnotherServerListensOnIsRefusedAndFreedAtOnceByAStop) {
    StartServer();
    ASSERT_TRUE(Client().Get("/")); // leaves a closed connection on the port
    const int port = server->Port();
    auto options = Options();
    options.port = static_cast<std::uint16_t>(port);
    // Two servers sharing a port would each get some of the connections.
    platform::web::HttpServer second(options, mainThread);
    EXPECT_THROW(second.Start(), platform::core::InvalidOperationException);

    server.reset();
    // Asks for the same fixed port again, so Start would throw if the stopped server still held
    // it.
    StartServer(options);
    EXPECT_EQ(server->Port(), port) << "a restart takes its port back";
}

TEST_F(SecurityTest, AForeignHostIsRefused) {
    auto options = Options();
    // The capital letter is deliberate: the request below uses "logbook.local", so host names must
    // match whatever their case.
    options.lanHosts = {"Logbook.local"};
    StartServer(options);
    const auto port = std::to_string(server->Port());
    const struct {
        std::string host;
        int status;
    } cases[] = {
        {"127.0.0.1:" + port, 200},
        // Bound on 127.0.0.1 alone: [::1] (where "localhost" may lead) could
        // be another program's.
        {"localhost:" + port, 421},
        {"[::1]:" + port, 421},
        {"logbook.local:" + port, 200},
        {"evil.example:" + port, 421},
        {"localhost", 421},
        {"127.0.0.1:1", 421},
    };
    for (const auto& c : cases) {
        const auto response = Client().Get("/healthz", {{"Host", c.host}});
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, c.status) << c.host;
    }
}

TEST_F(SecurityTest, PostsNeedTheSessionsCookieAndSecretAndOurOrigin) {
    StartServer();
    const auto good = SignedInHeaders();
    const auto cookie = good.find("Cookie")->second;
    const auto secret = good.find("X-Kelo-Session")->second;
    // This secret is valid, but for another session, so the case that uses it shows that a secret
    // counts only together with its own cookie.
    const auto otherSecret = SignInAnotherBrowser().find("X-Kelo-Session")->second;
    const std::string batch = R"({"tab":"t1","events":[{"seq":1,"t":"back"}]})";
    // Each failing case changes one thing in the good request. A missing or wrong proof of the
    // session gives 401, a missing or foreign origin 403.
    const struct {
        const char* what;
        httplib::Headers headers;
        int status;
    } cases[] = {
        {"everything", good, 202},
        {"no cookie", {{"Origin", Origin()}, {"X-Kelo-Session", secret}}, 401},
        {"no secret", {{"Cookie", cookie}, {"Origin", Origin()}}, 401},
        {"wrong secret", {{"Cookie", cookie}, {"Origin", Origin()}, {"X-Kelo-Session", std::string(64, '0')}}, 401},
        {"another session's secret", {{"Cookie", cookie}, {"Origin", Origin()}, {"X-Kelo-Session", otherSecret}}, 401},
        {"no origin", {{"Cookie", cookie}, {"X-Kelo-Session", secret}}, 403},
        {"foreign origin", {{"Cookie", cookie}, {"Origin", "http://evil.example"}, {"X-Kelo-Session", secret}}, 403},
    };
    // Every batch gets a new sequence number, so none repeats that of an earlier case.
    std::uint64_t seq = 0;
    for (const auto& c : cases) {
        const auto body = R"({"tab":"t1","events":[{"seq":)" + std::to_string(++seq) + R"(,"t":"back"}]})";
        const auto response = Client().Post("/events", c.headers, body, "application/json");
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, c.status) << c.what;
    }
    const auto login = Client().Post("/login", {{"Origin", "http://evil.example"}}, batch, "application/json");
    EXPECT_EQ(login->status, 403) << "sign-in from another origin";
}

TEST_F(SecurityTest, ARequestOverTheServerLimitIsRefused) {
    auto options = Options();
    options.maxRequestBytes = 4096;
    StartServer(options);
    bool delivered = false;
    server->ExpectUpload("p1", {1, 1 << 20, {platform::web::FileKind::Pdf}}, [&](auto) { delivered = true; });
    // The file is 8 + 8192 = 8200 bytes, about twice the server's limit of 4096, so the request is
    // over it whatever the expected upload allows.
    const auto response = Client().Post("/upload/p1", SignedInHeaders(),
                                        {{"file", "%PDF-1.4" + std::string(8192, ' '), "a.pdf", "application/pdf"}});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 413);
    // Runs any delivery still queued, which would otherwise go unnoticed by the next check.
    mainThread.RunUntilIdle();
    EXPECT_FALSE(delivered);
}

TEST_F(SecurityTest, EveryAnswerCarriesTheSecurityHeaders) {
    StartServer();
    const auto address = server->Assets().Add("app.js", "console.log(1)", "text/javascript");
    // Covers a page, the health check, an address that nothing serves and an asset, so error
    // answers and files are held to the same headers.
    for (const std::string path : {"/", "/healthz", "/nowhere", address.c_str()}) {
        const auto response = Client().Get(path);
        ASSERT_TRUE(response) << path;
        const auto csp = response->get_header_value("Content-Security-Policy");
        EXPECT_NE(csp.find("script-src 'self'"), std::string::npos) << path;
        EXPECT_NE(csp.find("frame-ancestors 'none'"), std::string::npos) << path;
        // Scripts from the server itself are allowed, inline ones must not be.
        EXPECT_EQ(csp.find("script-src 'self' 'unsafe-inline'"), std::string::npos) << path;
        EXPECT_EQ(response->get_header_value("X-Content-Type-Options"), "nosniff") << path;
        EXPECT_EQ(response->get_header_value("Referrer-Policy"), "no-referrer") << path;
    }
}

TEST_F(SecurityTest, AssetsAreServedByContentHashAndCachedForever) {
    StartServer();
    const auto address = server->Assets().Add("app.js", "console.log(1)", "text/javascript");
    EXPECT_EQ(server->Assets().AddressOf("app.js"), address);
    const auto asset = Client().Get(address);
    ASSERT_EQ(asset->status, 200);
    EXPECT_EQ(asset->body, "console.log(1)");
    EXPECT_EQ(asset->get_header_value("Content-Type"), "text/javascript");
    // Caching without revalidation works because an address stands for one content: changed
    // content gets a new address, as below.
    EXPECT_NE(asset->get_header_value("Cache-Control").find("immutable"), std::string::npos);

    const auto changed = server->Assets().Add("app.js", "console.log(2)", "text/javascript");
    EXPECT_NE(changed, address);
    EXPECT_EQ(Client().Get(address)->status, 404) << "the old content's address";
    // Names that climb out of their folder are refused when added.
    EXPECT_THROW(server->Assets().Add("../app.js", "", "text/javascript"), platform::core::ArgumentException);
}

// An asset made on request is made at its first fetch, once, and a failure
// to make it answers that fetch with an error and leaves the next to try again.
TEST_F(SecurityTest, AnAssetMadeOnRequestIsMadeAtItsFirstFetchOnly) {
    StartServer();
    int made = 0;
    bool failing = true;
    // The content does not exist yet, so the address is derived from the key "drawing 1" and is
    // known before anything is made.
    const auto address = server->Assets().AddMadeOnRequest("icon.png", "drawing 1", "image/png", [&] {
        // Counts attempts, so a making that fails is included.
        ++made;
        if (failing) throw std::runtime_error("no picture");
        return std::string("png");
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(server->Assets().AddressOf("icon.png"), address);
    // The exception becomes a 500 for this fetch, and the server goes on to answer the next one.
    EXPECT_EQ(Client().Get(address)->status, 500);
    failing = false;
    for (int fetch = 0; fetch < 2; ++fetch) {
        const auto asset = Client().Get(address);
        ASSERT_EQ(asset->status, 200);
        EXPECT_EQ(asset->body, "png");
        EXPECT_EQ(asset->get_header_value("Content-Type"), "image/png");
    }
    // One failed attempt and one that succeeded; the second good fetch got the result already
    // made.
    EXPECT_EQ(made, 2);
    EXPECT_NE(server->Assets().AddMadeOnRequest("icon.png", "drawing 2", "image/png", [] { return std::string(); }), address)
        << "another key, another address";
    // Adding the name again with a new key replaced the asset, so its former address is gone.
    EXPECT_EQ(Client().Get(address)->status, 404);
}

} // namespace
