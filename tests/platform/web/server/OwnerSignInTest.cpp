// Signing in with the owner's passphrase, and the shortcut addresses.

#include "ServerFixture.h"

#include "platform/core/Clock.h"
#include "platform/web/server/OwnerPassphrase.h"
#include "platform/web/server/Sessions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::core::Clock;
using platform::core::DateTime;
using platform::core::FixedClock;
using platform::core::TimeSpan;

// Records launches and supplies a today page. StartServer calls Configure before Start, so both
// handlers are in place for the first request, and again for every new server a test starts.
class OwnerSignInTest : public testsupport::ServerFixture {
protected:
    void Configure(platform::web::HttpServer& configured) override {
        configured.OnLaunch([this](const std::string& shortcut) { launched.push_back(shortcut); });
        configured.SetTodayPage([] { return std::string("today page"); });
    }

    // The passphrase is stored before the server starts, and the server shares this very object
    // through its options.
    void StartWithPassphrase() {
        passphrase = std::make_shared<platform::web::OwnerPassphrase>(DataFolder());
        passphrase->Set("correct horse");
        auto options = Options();
        options.passphrase = passphrase;
        StartServer(std::move(options));
    }

    // Sends our own Origin, since a sign-in from a foreign one is refused before these tests'
    // answers could be seen.
    httplib::Result Login(const std::string& body) {
        return Client().Post("/login", {{"Origin", Origin()}}, body, "application/json");
    }
    // The text goes into the JSON unescaped, so it must hold no quotes or backslashes.
    static std::string WithPassphrase(const std::string& text) {
        return R"({"token":")" + std::string(kToken) + R"(","passphrase":")" + text + "\"}";
    }

    std::shared_ptr<platform::web::OwnerPassphrase> passphrase;
    std::vector<std::string> launched;
};

TEST_F(OwnerSignInTest, WithAPassphraseTheTokenAloneDoesNotSignIn) {
    const auto clock = std::make_shared<FixedClock>(DateTime(2026, 1, 1));
    Clock::Override fixed(clock);
    StartWithPassphrase();

    const auto tokenOnly = Login(R"({"token":")" + std::string(kToken) + "\"}");
    ASSERT_TRUE(tokenOnly);
    // A missing passphrase gives 401, a wrong one 403. It does not count as a wrong answer either:
    // if it did, the second "wrong" below would come too soon and get 429.
    EXPECT_EQ(tokenOnly->status, 401);
    EXPECT_FALSE(tokenOnly->has_header("Set-Cookie"));

    // Wrong answers are refused, and soon make the next attempt wait, even
    // the right one; the token stays good meanwhile.
    EXPECT_EQ(Login(WithPassphrase("wrong"))->status, 403);
    const auto again = Login(WithPassphrase("wrong"));
    EXPECT_EQ(again->status, 403);
    // The second wrong answer is the first to cost a wait, one second; the clock stands still, so
    // the right passphrase that follows is early.
    EXPECT_EQ(again->get_header_value("Retry-After"), "1");
    const auto tooSoon = Login(WithPassphrase("correct horse"));
    EXPECT_EQ(tooSoon->status, 429);
    EXPECT_FALSE(tooSoon->has_header("Set-Cookie"));

    clock->Advance(TimeSpan::FromSeconds(1));
    const auto admitted = Login(WithPassphrase("correct horse"));
    ASSERT_EQ(admitted->status, 200);
    const auto cookie = admitted->get_header_value("Set-Cookie");
    // A browser sends back just the name=value pair, so the attributes after the first semicolon
    // are cut off.
    EXPECT_EQ(Client().Get("/", {{"Cookie", cookie.substr(0, cookie.find(';'))}})->body, "shell page");
}

TEST_F(OwnerSignInTest, WithoutAPassphraseTheTokenSignsIn) {
    StartServer();
    // With no passphrase configured, the one in the request is ignored and not refused.
    EXPECT_EQ(Login(WithPassphrase("anything"))->status, 200);
}

TEST_F(OwnerSignInTest, SessionsEndedWhileStoppedNeedANewSignIn) {
    StartServer();
    const auto cookie = SignIn();
    // Sessions are ended here with no server running, through the data folder alone. A restart by
    // itself keeps a session valid, so the login page below comes from EndAllStored.
    server.reset();
    platform::web::Sessions::EndAllStored(DataFolder());
    StartServer();
    EXPECT_EQ(Client().Get("/", {{"Cookie", cookie}})->body, "login page");
}

TEST_F(OwnerSignInTest, AShortcutAddressReachesTheProgramOnlyFromASignedInBrowser) {
    StartServer();
    const auto cookie = SignIn();
    // Every case gets the same redirect to "/", so the answer does not tell whether the shortcut
    // was taken; the recorded launches do. The encoded id %3Cb%3E stands for <b>, which is not a
    // plain id.
    const struct {
        const char* Name;
        httplib::Headers Headers;
        std::string Path;
        bool Reaches;
    } cases[] = {
        {"signed in, opened by the browser", {{"Cookie", cookie}, {"Sec-Fetch-Site", "none"}}, "/launch?shortcut=expense", true},
        {"signed in, from our page", {{"Cookie", cookie}, {"Sec-Fetch-Site", "same-origin"}}, "/launch?shortcut=statistics", true},
        {"from another site", {{"Cookie", cookie}, {"Sec-Fetch-Site", "cross-site"}}, "/launch?shortcut=expense", false},
        {"a replayed cookie, not from a browser", {{"Cookie", cookie}}, "/launch?shortcut=expense", false},
        {"not signed in", {}, "/launch?shortcut=expense", false},
        {"not a plain id", {{"Cookie", cookie}, {"Sec-Fetch-Site", "none"}}, "/launch?shortcut=%3Cb%3E", false},
        {"no shortcut", {{"Cookie", cookie}, {"Sec-Fetch-Site", "none"}}, "/launch", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto response = Client().Get(c.Path, c.Headers);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, 303);
        EXPECT_EQ(response->get_header_value("Location"), "/");
        // The id is what follows the equals sign: "/launch?shortcut=expense" gives "expense".
        if (c.Reaches) expected.push_back(c.Path.substr(c.Path.find('=') + 1));
    }
    // The launches reach the main thread in order; nothing else does.
    EXPECT_TRUE(PumpUntil([&] { return launched.size() >= expected.size(); }));
    // PumpUntil returns as soon as enough launches have come, so the remaining work is run too; a
    // launch that should have been refused would then show in the comparison.
    mainThread.RunUntilIdle();
    EXPECT_EQ(launched, expected);
}

TEST_F(OwnerSignInTest, TheTodayPageIsShownOnlyToASignedInBrowser) {
    StartServer();
    const auto cookie = SignIn();
    const auto signedIn = Client().Get("/today", {{"Cookie", cookie}});
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->status, 200);
    EXPECT_EQ(signedIn->body, "today page");
    const auto stranger = Client().Get("/today");
    ASSERT_TRUE(stranger);
    // A stranger is sent to the start page, which offers the login, and does not get a bare 401.
    EXPECT_EQ(stranger->status, 303);
    EXPECT_EQ(stranger->get_header_value("Location"), "/");
}

} // namespace
