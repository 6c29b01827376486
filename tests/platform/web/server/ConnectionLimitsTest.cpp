#include "ServerFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::RawConnection;

class ConnectionLimitsTest : public testsupport::ServerFixture {
protected:
    std::string Host() const { return "Host: 127.0.0.1:" + std::to_string(server->Port()) + "\r\n"; }

    // Sockets that each send a request a byte at a time, as slowly as the
    // given pause, until stopped.
    struct SlowClients {
        std::vector<std::unique_ptr<RawConnection>> sockets;
        std::atomic<bool> stop{false};
        std::thread sender;

        SlowClients(int port, std::size_t count, const std::string& start, std::chrono::milliseconds pause) {
            for (std::size_t i = 0; i < count; ++i) {
                sockets.push_back(std::make_unique<RawConnection>(port));
                sockets.back()->Send(start);
            }
            sender = std::thread([this, pause] {
                while (!stop) {
                    for (auto& socket : sockets) socket->Send("a");
                    std::this_thread::sleep_for(pause);
                }
            });
        }
        ~SlowClients() {
            stop = true;
            sender.join();
        }
    };

    void StartWith(void (*adjust)(platform::web::HttpServerOptions&)) {
        auto options = Options();
        adjust(options);
        StartServer(std::move(options));
    }
};

// Slow senders, each far slower than any deadline allows but steady enough
// to keep a connection alive under a per-read timeout, hold no request
// thread: a signed-in browser is served throughout, whether its address's
// cap keeps only some of them open (on loopback every client shares one) or
// a cap above their number keeps all.
TEST_F(ConnectionLimitsTest, TwoHundredSlowClientsDoNotKeepASignedInBrowserWaiting) {
    for (const std::size_t perClient : {platform::web::ConnectionLimits{}.perClient, std::size_t{512}}) {
        auto options = Options();
        options.connections.perClient = perClient;
        StartServer(std::move(options));
        const auto headers = SignedInHeaders();
        const auto port = server->Port();
        SlowClients slowHeads(port, 100, "GET / HTTP/1.1\r\n" + Host() + "X-Slow: ", 200ms);
        SlowClients slowBodies(port, 100,
                               "POST /login HTTP/1.1\r\n" + Host() + "Origin: " + Origin()
                                   + "\r\nContent-Type: application/json\r\nContent-Length: 900\r\n\r\n",
                               200ms);

        // A browser's requests among them are each answered, however loaded
        // the machine: the bound only tells a starved request from a slow one.
        for (int served = 0; served < 10; ++served) {
            auto client = Client();
            client.set_read_timeout(10, 0);
            const auto page = client.Get("/", headers);
            ASSERT_TRUE(page) << "a signed-in page timed out after " << served << " were served, cap " << perClient;
            EXPECT_EQ(page->status, 200);
            const auto batch = client.Post("/events", headers, R"({"tab":"t1","events":[]})", "application/json");
            ASSERT_TRUE(batch);
            EXPECT_EQ(batch->status, 202);
        }
    }
}

// A request without a session never holds a request thread on a body that
// comes at the client's pace: a sign-in body that is large, chunked or
// announced with Expect is refused before it is read, so however many of
// them drip, from the owner's own address too, the owner is served.
TEST_F(ConnectionLimitsTest, SlowBodiesWithoutASessionNeverKeepTheOwnerWaiting) {
    const std::string signInHead = "POST /login HTTP/1.1\r\nContent-Type: application/json\r\n";
    const struct {
        const char* body;
        const char* answer;
    } cases[] = {
        {"Content-Length: 100000\r\n\r\n{", "HTTP/1.1 413"},
        {"Transfer-Encoding: chunked\r\n\r\n1\r\n{", "HTTP/1.1 411"},
        {"Expect: 100-continue\r\nContent-Length: 100000\r\n\r\n", "HTTP/1.1 401"},
    };
    StartServer();
    const auto headers = SignedInHeaders();
    for (const auto& shape : cases) {
        SlowClients slow(server->Port(), 64, signInHead + Host() + "Origin: " + Origin() + "\r\n" + shape.body, 200ms);
        EXPECT_NE(slow.sockets.front()->Receive(5s, "\r\n").find(shape.answer), std::string::npos) << shape.body;
        for (int served = 0; served < 3; ++served) {
            auto client = Client();
            const auto batch = client.Post("/events", headers, R"({"tab":"t1","events":[]})", "application/json");
            ASSERT_TRUE(batch) << shape.body;
            EXPECT_EQ(batch->status, 202) << shape.body;
        }
    }
}

// A client may shut its side of the connection once it has sent its
// request: the request is answered all the same, a refusal included.
TEST_F(ConnectionLimitsTest, ARequestWhoseClientShutsItsSideAfterSendingIsAnswered) {
    StartServer();
    std::string manyHeaders;
    for (int i = 0; i < 200; ++i) manyHeaders += "X-H" + std::to_string(i) + ": v\r\n";
    const struct {
        std::string request;
        const char* answer;
    } cases[] = {
        {"GET /healthz HTTP/1.1\r\n" + Host() + "\r\n", "HTTP/1.1 200"},
        {"GET /healthz HTTP/1.1\r\n" + Host() + manyHeaders + "\r\n", "HTTP/1.1 431"},
        {"POST /login HTTP/1.1\r\n" + Host() + "Origin: " + Origin() + "\r\nContent-Length: 2\r\n\r\n{}",
         "HTTP/1.1 400"},
    };
    for (const auto& c : cases) {
        RawConnection connection(server->Port());
        connection.Send(c.request);
        ::shutdown(connection.Descriptor(), SHUT_WR);
        EXPECT_EQ(connection.Receive().substr(0, 12), c.answer) << c.request.substr(0, 40);
    }
}

// Every request's head must arrive within the deadline, and a large body
// keep a pace, however steadily they trickle.
TEST_F(ConnectionLimitsTest, AHeadOrABodyThatTricklesPastItsDeadlineEndsTheConnection) {
    StartWith([](auto& options) { options.connections.headTimeout = 300ms; });
    SlowClients slowHead(server->Port(), 1, "GET / HTTP/1.1\r\n" + Host() + "X-Slow: ", 50ms);
    EXPECT_TRUE(slowHead.sockets.front()->ClosedWithin(10s));

    const auto headers = SignedInHeaders();
    server->ExpectUpload("pick", {}, [](auto) {});
    std::string upload = "POST /upload/pick HTTP/1.1\r\n" + Host();
    for (const auto& [name, value] : headers) upload += name + ": " + value + "\r\n";
    upload += "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: 1000000\r\n\r\n--b\r\n";
    SlowClients slowBody(server->Port(), 1, upload, 50ms);
    EXPECT_TRUE(slowBody.sockets.front()->ClosedWithin(10s));

    // A whole request in time is answered, and its connection kept for the next.
    RawConnection prompt(server->Port());
    prompt.Send("GET /healthz HTTP/1.1\r\n" + Host() + "\r\n");
    EXPECT_NE(prompt.Receive(5s, "200 OK").find("200 OK"), std::string::npos);
    prompt.Send("GET /healthz HTTP/1.1\r\n" + Host() + "Connection: close\r\n\r\n");
    EXPECT_NE(prompt.Receive().find("200 OK"), std::string::npos);
}

TEST_F(ConnectionLimitsTest, AHeadWithTooManyHeadersIsRefused) {
    StartServer();
    const auto request = [&](int headers) {
        std::string head = "GET /healthz HTTP/1.1\r\n" + Host() + "Connection: close\r\n";
        for (int i = 0; i < headers; ++i) head += "X-H" + std::to_string(i) + ": v\r\n";
        RawConnection connection(server->Port());
        connection.Send(head + "\r\n");
        return connection.Receive();
    };
    EXPECT_NE(request(90).find("HTTP/1.1 200"), std::string::npos);
    EXPECT_NE(request(200).find("HTTP/1.1 431"), std::string::npos);
    EXPECT_NE(request(3000).find("HTTP/1.1 431"), std::string::npos);
}

// Over its cap, one address's oldest connection that is still waiting for
// a request gives way to the new one; other addresses are not touched.
TEST_F(ConnectionLimitsTest, OneAddressKeepsAtMostItsCapOfConnections) {
    StartWith([](auto& options) { options.connections.perClient = 4; });
    RawConnection other(server->Port(), "127.0.0.2");
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 4; ++i) idle.push_back(std::make_unique<RawConnection>(server->Port()));
    std::this_thread::sleep_for(100ms);
    for (auto& connection : idle) EXPECT_FALSE(connection->ClosedWithin(10ms));

    auto client = Client();
    const auto answer = client.Get("/healthz");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(idle.front()->ClosedWithin(5s)) << "the oldest gave way";
    for (std::size_t i = 1; i < idle.size(); ++i) EXPECT_FALSE(idle[i]->ClosedWithin(10ms));
    EXPECT_FALSE(other.ClosedWithin(10ms));
}

// Open tabs' event streams run beside the request threads, not on them.
TEST_F(ConnectionLimitsTest, OpenEventStreamsLeaveTheRequestThreadsFree) {
    StartWith([](auto& options) {
        options.connections.requestThreads = 2;
        options.maxStreams = 4;
    });
    const auto headers = SignedInHeaders();
    std::vector<std::unique_ptr<RawConnection>> streams;
    for (int t = 0; t < 4; ++t) {
        streams.push_back(std::make_unique<RawConnection>(server->Port()));
        streams.back()->Send("GET /events?tab=t" + std::to_string(t) + " HTTP/1.1\r\n" + Host()
                             + "Cookie: " + headers.find("Cookie")->second + "\r\nX-Kelo-Session: "
                             + headers.find("X-Kelo-Session")->second + "\r\n\r\n");
        EXPECT_NE(streams.back()->Receive(5s, "event: open").find("event: open"), std::string::npos);
    }
    for (int i = 0; i < 4; ++i) {
        auto client = Client();
        client.set_read_timeout(2, 0);
        const auto page = client.Get("/", headers);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
    }
}

// A request refused before its body was read (no session here) must not
// leave the body to be read as the next request on the connection.
TEST_F(ConnectionLimitsTest, ARefusedRequestsUnreadBodyIsNeverTakenForTheNextRequest) {
    StartServer();
    RawConnection connection(server->Port());
    const std::string body = "GET /healthz HTTP/1.1\r\n" + Host() + "\r\n";
    connection.Send("POST /events HTTP/1.1\r\n" + Host() + "Origin: " + Origin()
                    + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n"
                    + body);
    const auto answers = connection.Receive(2s);
    EXPECT_EQ(answers.substr(0, 12), "HTTP/1.1 401");
    EXPECT_EQ(answers.find("HTTP/1.1 200"), std::string::npos) << "the body was answered as a request";
}

} // namespace
