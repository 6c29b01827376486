// Sessions: what a cookie alone gets (it reaches every server on this
// host), signing out, ending all sessions, and the end of an unused one.

#include "ServerFixture.h"

#include "support/StreamReader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace std::chrono_literals;
using testsupport::StreamReader;

class SessionsTest : public testsupport::ServerFixture {
protected:
    void Configure(platform::web::HttpServer& configured) override {
        configured.SetTodayPage([] { return std::string("today page"); });
    }

    // From the page of the current server, whose port a restart changes.
    int PostBack(httplib::Headers headers) {
        const auto body = R"({"tab":"t1","events":[{"seq":)" + std::to_string(++seq) + R"(,"t":"back"}]})";
        headers.erase("Origin");
        headers.emplace("Origin", Origin());
        const auto response = Client().Post("/events", headers, body, "application/json");
        return response ? response->status : -1;
    }
    // The stream's status; it is left at once.
    int OpenStream(const httplib::Headers& headers) {
        int status = -1;
        Client().Get(
            "/events?tab=probe", headers,
            [&](const httplib::Response& response) {
                status = response.status;
                return true;
            },
            [](const char*, std::size_t) { return false; });
        return status;
    }
    std::uint64_t seq = 0;
};

// Another program on this host receives the cookie with any request the
// browser makes to it; replayed, it must reach nothing of the owner's.
TEST_F(SessionsTest, TheCookieAloneReachesNeitherTheScreenNorTheEvents) {
    StartServer();
    const auto signedIn = SignedInHeaders();
    const httplib::Headers cookieOnly{{"Cookie", signedIn.find("Cookie")->second}, {"Origin", Origin()}};

    EXPECT_EQ(Client().Get("/", cookieOnly)->body, "shell page") << "the shell holds no secret";
    EXPECT_EQ(OpenStream(cookieOnly), 401) << "the stream carries the screen";
    EXPECT_EQ(PostBack(cookieOnly), 401);
    EXPECT_EQ(Client().Post("/logout", cookieOnly, "", "text/plain")->status, 401);

    EXPECT_EQ(OpenStream(signedIn), 200);
    EXPECT_EQ(PostBack(signedIn), 202);
}

// While the program is stopped another program may take its port and serve
// the owner's bookmark: it is then our origin, and copies the cookie and
// everything the origin stores. The browser's key stays unreadable to it,
// so after a restart the copy gets a challenge and nothing more.
TEST_F(SessionsTest, AfterARestartOnlyTheBrowsersKeyGetsTheSecretBackNeverACopyOfTheCookie) {
    StartServer();
    const auto cookie = SignIn();
    const auto signedInSecret = sessionSecret;
    server.reset();
    StartServer();
    const httplib::Headers copied{{"Cookie", cookie}, {"Origin", Origin()}};

    EXPECT_EQ(OpenStream(copied), 401);
    EXPECT_EQ(Prove(cookie, testsupport::BrowserKey()), "") << "a key of the copier's own";
    const auto asked = Client().Post("/proof", copied, "{}", "application/json");
    ASSERT_EQ(asked->status, 200);
    const auto challenge = nlohmann::json::parse(asked->body).at("challenge").get<std::string>();
    const auto answer = nlohmann::json{{"challenge", challenge}, {"signature", browserKey.Sign("another text")}}.dump();
    EXPECT_EQ(Client().Post("/proof", copied, answer, "application/json")->status, 403) << "a signature of another text";
    const auto signedAnswer = nlohmann::json{{"challenge", challenge}, {"signature", browserKey.Sign(challenge)}}.dump();
    EXPECT_EQ(Client().Post("/proof", copied, signedAnswer, "application/json")->status, 403)
        << "a challenge is answered once";
    EXPECT_EQ(Client().Post("/proof", {{"Origin", Origin()}}, "{}", "application/json")->status, 401)
        << "no challenge without a session";

    const auto proven = Prove(cookie, browserKey);
    EXPECT_EQ(proven, signedInSecret) << "the page that holds the key";
    EXPECT_EQ(OpenStream({{"Cookie", cookie}, {"Origin", Origin()}, {"X-Kelo-Session", proven}}), 200);
}

// A session whose browser gave no key could only be used with the secret
// its page held in memory: after a restart, one still around is a copy.
TEST_F(SessionsTest, ASessionWithoutABrowserKeyEndsWithTheServer) {
    StartServer();
    const auto keyless = SignInAnotherBrowser();
    EXPECT_EQ(PostBack(keyless), 202);
    server.reset();
    StartServer();
    EXPECT_EQ(PostBack(keyless), 401);
}

// The browser keeps the cookie as long as the session lasts unused (closing
// the browser does not sign out), and each proof renews it.
TEST_F(SessionsTest, TheCookieLastsAsLongAsTheSessionAndEachProofRenewsIt) {
    auto options = Options();
    options.sessionIdleLimit = std::chrono::days(30);
    StartServer(options);
    const auto login = Client().Post(
        "/login", {{"Origin", Origin()}},
        R"({"token":")" + std::string(kToken) + R"(","key":")" + browserKey.PublicKey() + "\"}", "application/json");
    ASSERT_EQ(login->status, 200);
    EXPECT_NE(login->get_header_value("Set-Cookie").find("; Max-Age=2592000;"), std::string::npos)
        << login->get_header_value("Set-Cookie");

    const auto cookie = login->get_header_value("Set-Cookie").substr(0, login->get_header_value("Set-Cookie").find(';'));
    const httplib::Headers headers{{"Cookie", cookie}, {"Origin", Origin()}};
    const auto challenge = nlohmann::json::parse(Client().Post("/proof", headers, "{}", "application/json")->body)
                               .at("challenge")
                               .get<std::string>();
    const auto proven = Client().Post(
        "/proof", headers, nlohmann::json{{"challenge", challenge}, {"signature", browserKey.Sign(challenge)}}.dump(),
        "application/json");
    ASSERT_EQ(proven->status, 200);
    EXPECT_EQ(proven->get_header_value("Set-Cookie").substr(0, cookie.size()), cookie);
    EXPECT_NE(proven->get_header_value("Set-Cookie").find("; Max-Age=2592000;"), std::string::npos);
}

TEST_F(SessionsTest, SigningOutEndsThatBrowsersSessionAndStreamsOnly) {
    StartServer();
    const auto leaving = SignedInHeaders();
    const auto staying = SignInAnotherBrowser();

    StreamReader stream(server->Port(), leaving, "t1");
    ASSERT_TRUE(stream.WaitFor("event: open"));
    const auto out = Client().Post("/logout", leaving, "", "text/plain");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->status, 204);
    EXPECT_NE(out->get_header_value("Set-Cookie").find("Max-Age=0"), std::string::npos);
    EXPECT_TRUE(stream.WaitEnded()) << "its tabs' streams end";
    EXPECT_EQ(PostBack(leaving), 401);
    EXPECT_EQ(Client().Get("/", leaving)->body, "login page");
    EXPECT_EQ(PostBack(staying), 202) << "another browser stays signed in";
}

TEST_F(SessionsTest, EndingAllSessionsRefusesEveryBrowserAtOnceAndAfterARestart) {
    StartServer();
    const auto one = SignedInHeaders();
    const auto two = SignInAnotherBrowser();
    StreamReader stream(server->Port(), one, "t1");
    ASSERT_TRUE(stream.WaitFor("event: open"));
    server->EndAllSessions();
    EXPECT_TRUE(stream.WaitEnded());
    EXPECT_EQ(PostBack(one), 401);
    EXPECT_EQ(PostBack(two), 401);

    server.reset();
    StartServer();
    EXPECT_EQ(PostBack(one), 401);
    EXPECT_EQ(Client().Get("/", one)->body, "login page");
    for (const char* file : {"session.key", "sessions"}) {
        struct stat info {};
        ASSERT_EQ(::stat((DataFolder() / file).c_str(), &info), 0) << file;
        EXPECT_EQ(info.st_mode & 0777, 0600) << file;
    }
}

// The file of the live sessions alone names none of them.
TEST_F(SessionsTest, TheStoredSessionsHoldNoSessionId) {
    StartServer();
    const auto cookie = SignIn();
    const auto id = cookie.substr(cookie.find('=') + 1, 32);
    std::ifstream in(DataFolder() / "sessions");
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find(id), std::string::npos);
    EXPECT_EQ(stored.find(sessionSecret), std::string::npos);
}

// Measured from the last use, and kept over a restart.
TEST_F(SessionsTest, ASessionUnusedForTheIdleLimitEnds) {
    auto now = std::chrono::system_clock::time_point(std::chrono::hours(500000));
    auto options = Options();
    options.sessionIdleLimit = std::chrono::days(30);
    options.clock = [&] { return now; };
    StartServer(options);
    const auto headers = SignedInHeaders();

    now += std::chrono::days(20);
    EXPECT_EQ(PostBack(headers), 202);
    server.reset();
    StartServer(options);
    now += std::chrono::days(20);
    EXPECT_EQ(PostBack(headers), 202) << "used 20 days ago";
    now += std::chrono::days(31);
    EXPECT_EQ(PostBack(headers), 401);
    now -= std::chrono::days(31);
    EXPECT_EQ(PostBack(headers), 401) << "an ended session stays ended";
}

} // namespace
