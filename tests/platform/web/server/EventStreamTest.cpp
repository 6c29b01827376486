#include "ServerFixture.h"

#include "support/StreamReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::web::WebEvent;
using testsupport::StreamReader;

class EventStreamTest : public testsupport::ServerFixture {
protected:
    void Configure(platform::web::HttpServer& s) override {
        s.OnEvents([this](const std::vector<WebEvent>& batch) {
            EXPECT_EQ(std::this_thread::get_id(), testThread);
            events.insert(events.end(), batch.begin(), batch.end());
        });
        s.OnTabConnected([this](const std::string& tab) { connected.push_back(tab); });
        s.OnTabDisconnected([this](const std::string& tab) { disconnected.push_back(tab); });
    }

    httplib::Result PostBatch(const httplib::Headers& headers, const std::string& body) {
        return Client().Post("/events", headers, body, "application/json");
    }

    std::thread::id testThread = std::this_thread::get_id();
    std::vector<WebEvent> events;
    std::vector<std::string> connected;
    std::vector<std::string> disconnected;
};

TEST_F(EventStreamTest, UpdatesReachOnlyTheirTabAndEventsReachTheMainThread) {
    StartServer();
    const auto headers = SignedInHeaders();
    {
        StreamReader one(server->Port(), headers, "tab-1");
        StreamReader two(server->Port(), headers, "tab-2");
        ASSERT_TRUE(PumpUntil([&] { return connected.size() == 2; }));

        server->Send("tab-1", "render", "{\"rev\":1,\n\"regions\":{}}");
        server->Send("tab-2", "cmd", "sound 1003");
        server->Broadcast("render", "{\"rev\":2}");
        EXPECT_TRUE(one.WaitFor("event: render\ndata: {\"rev\":1,\ndata: \"regions\":{}}\n\n"));
        EXPECT_TRUE(one.WaitFor("event: render\ndata: {\"rev\":2}\n\n"));
        EXPECT_TRUE(two.WaitFor("event: cmd\ndata: sound 1003\n\n"));
        EXPECT_TRUE(two.WaitFor("{\"rev\":2}"));
        EXPECT_FALSE(one.Has("sound")) << "a one-tab command went to another tab";

        const auto answer = PostBatch(headers, R"({"tab":"tab-1","events":[{"seq":1,"t":"tap","id":"e4"}]})");
        ASSERT_EQ(answer->status, 202);
        ASSERT_TRUE(PumpUntil([&] { return !events.empty(); }));
        EXPECT_EQ(events[0].tab, "tab-1");
        EXPECT_EQ(events[0].id, "e4");

        one.Close();
        server->Send("tab-1", "render", "{}");
        ASSERT_TRUE(PumpUntil([&] { return disconnected.size() == 1; }));
        EXPECT_EQ(disconnected[0], "tab-1");
    }
}

// A broadcast made before the main thread has handled a new stream would
// build on a screen the tab has not been sent yet.
TEST_F(EventStreamTest, ANewStreamGetsBroadcastsOnlyAfterItsConnectionIsHandled) {
    StartServer();
    StreamReader one(server->Port(), SignedInHeaders(), "tab-1");
    ASSERT_TRUE(one.WaitFor("event: open"));
    server->Broadcast("render", "{\"rev\":1}");
    ASSERT_TRUE(PumpUntil([&] { return connected.size() == 1; }));
    server->Broadcast("render", "{\"rev\":2}");
    ASSERT_TRUE(one.WaitFor("{\"rev\":2}"));
    EXPECT_FALSE(one.Has("{\"rev\":1}"));
}

TEST_F(EventStreamTest, BatchesAreCheckedAndRetriedEventsAppliedOnce) {
    StartServer();
    const auto headers = SignedInHeaders();

    EXPECT_EQ(PostBatch(headers, R"({"tab":"t1","events":[{"seq":1,"t":"tap","id":"e1"},{"seq":2,"t":"back"}]})")->status,
              202);
    // A retry of the same batch with one new event: only the new one counts.
    const auto retry =
        PostBatch(headers, R"({"tab":"t1","events":[{"seq":1,"t":"tap","id":"e1"},{"seq":2,"t":"back"},{"seq":3,"t":"tab","i":2}]})");
    ASSERT_EQ(retry->status, 202);
    EXPECT_EQ(retry->body, R"({"seq":3})");
    // Another tab counts on its own.
    EXPECT_EQ(PostBatch(headers, R"({"tab":"t2","events":[{"seq":1,"t":"back"}]})")->status, 202);
    // Refused batches change nothing.
    EXPECT_EQ(PostBatch(headers, R"({"tab":"t1","events":[{"seq":4,"t":"tap","onclick":"x"}]})")->status, 400);
    EXPECT_EQ(PostBatch(headers, "not json")->status, 400);
    const std::string huge = R"({"tab":"t1","events":[{"seq":5,"t":"text","v":")" + std::string(300 * 1024, 'x') + "\"}]}";
    EXPECT_EQ(PostBatch(headers, huge)->status, 413);

    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 4; }));
    mainThread.RunUntilIdle();
    std::vector<std::pair<std::string, std::uint64_t>> seen;
    for (const auto& e : events) seen.emplace_back(e.tab, e.seq);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::uint64_t>>{{"t1", 1}, {"t1", 2}, {"t1", 3}, {"t2", 1}}));
    EXPECT_EQ(events[2].number, 2);
}

TEST_F(EventStreamTest, StreamsAreCappedAndEndWhenTheServerStops) {
    auto options = Options();
    options.maxStreams = 1;
    StartServer(options);
    const auto headers = SignedInHeaders();
    StreamReader one(server->Port(), headers, "t1");
    ASSERT_TRUE(PumpUntil([&] { return connected.size() == 1; }));

    const auto refused = Client().Get("/events?tab=t2", headers);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_TRUE(refused->has_header("Retry-After"));
    auto crossSite = headers;
    crossSite.emplace("Sec-Fetch-Site", "cross-site");
    EXPECT_EQ(Client().Get("/events?tab=t1", crossSite)->status, 403);

    // The same tab reconnecting replaces its stream, within the cap.
    StreamReader again(server->Port(), headers, "t1");
    EXPECT_TRUE(one.WaitEnded());
    ASSERT_TRUE(PumpUntil([&] { return connected.size() == 2; }));
    server->Send("t1", "render", "{}");
    EXPECT_TRUE(again.WaitFor("event: render"));
    mainThread.RunUntilIdle();
    EXPECT_TRUE(disconnected.empty()) << "the tab is still connected";

    server->Stop();  // returns only once the open stream has ended
}

// One browser's tabs take at most four of its six connections to the
// server with their streams, so that its events still get through; another
// browser's tabs have places of their own.
TEST_F(EventStreamTest, OneBrowsersTabsLeaveItConnectionsForItsEvents) {
    StartServer();
    const auto headers = SignedInHeaders();
    std::vector<std::unique_ptr<StreamReader>> tabs;
    for (int tab = 1; tab <= 4; ++tab) {
        tabs.push_back(std::make_unique<StreamReader>(server->Port(), headers, "t" + std::to_string(tab)));
        ASSERT_TRUE(tabs.back()->WaitFor("event: open")) << tab;
    }
    // Left at once, whatever the answer: an open stream would not end.
    int fifth = -1;
    Client().Get(
        "/events?tab=t5", headers,
        [&](const httplib::Response& response) {
            fifth = response.status;
            return true;
        },
        [](const char*, std::size_t) { return false; });
    EXPECT_EQ(fifth, 503) << "the fifth tab waits, saying why";
    StreamReader again(server->Port(), headers, "t1");
    EXPECT_TRUE(again.WaitFor("event: open")) << "a tab reconnecting keeps its place";
    StreamReader other(server->Port(), SignInAnotherBrowser(), "t6");
    EXPECT_TRUE(other.WaitFor("event: open")) << "another browser";
}

// A closed tab gives its place back between heartbeats, however far apart
// they are, and the tab refused meanwhile gets it on its next try.
TEST_F(EventStreamTest, AClosedTabsStreamGivesUpItsPlaceBeforeTheNextHeartbeat) {
    auto options = Options();
    options.maxStreams = 1;
    options.heartbeat = std::chrono::hours(1);
    StartServer(options);
    const auto headers = SignedInHeaders();
    {
        testsupport::RawConnection closing(server->Port());
        closing.Send("GET /events?tab=t1 HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server->Port())
                     + "\r\nCookie: " + headers.find("Cookie")->second + "\r\nX-Kelo-Session: "
                     + headers.find("X-Kelo-Session")->second + "\r\n\r\n");
        ASSERT_NE(closing.Receive(std::chrono::milliseconds(500)).find("event: open"), std::string::npos);
        EXPECT_EQ(Client().Get("/events?tab=t2", headers)->status, 503);
    }
    ASSERT_TRUE(PumpUntil([&] { return disconnected.size() == 1; }));
    StreamReader next(server->Port(), headers, "t2");
    EXPECT_TRUE(next.WaitFor("event: open"));
}

// Tab ids are the browsers' to choose: what a tab left behind goes a while
// after it went, and a new tab of the same id starts afresh.
TEST_F(EventStreamTest, WhatAGoneTabSentIsForgottenAfterAWhile) {
    auto now = std::chrono::system_clock::time_point(std::chrono::hours(500000));
    auto options = Options();
    options.clock = [&] { return now; };
    StartServer(options);
    const auto headers = SignedInHeaders();
    ASSERT_EQ(PostBatch(headers, R"({"tab":"t1","events":[{"seq":1,"t":"back"}]})")->status, 202);
    now += std::chrono::minutes(1);
    ASSERT_EQ(PostBatch(headers, R"({"tab":"t2","events":[{"seq":1,"t":"back"}]})")->status, 202);
    ASSERT_EQ(PostBatch(headers, R"({"tab":"t1","events":[{"seq":1,"t":"back"}]})")->body, R"({"seq":1})")
        << "kept a minute: the retry is known";
    now += std::chrono::minutes(3);
    ASSERT_EQ(PostBatch(headers, R"({"tab":"t3","events":[{"seq":1,"t":"back"}]})")->status, 202);
    ASSERT_EQ(PostBatch(headers, R"({"tab":"t1","events":[{"seq":1,"t":"tap","id":"e9"}]})")->status, 202);
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 4; }));
    EXPECT_EQ(events.back().id, "e9");
}

} // namespace
