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
