#pragma once

#include "support/PersonalFolderTest.h"

#include "platform/async/Dispatcher.h"
#include "platform/web/server/HttpServer.h"

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>

namespace testsupport {

// A real server on an ephemeral loopback port, with its data folder and a
// shared folder for user files in a fresh personal folder, and a dispatcher
// standing in for the main thread.
class ServerFixture : public PersonalFolderTest {
protected:
    void SetUp() override {
        PersonalFolderTest::SetUp();
        std::filesystem::create_directories(DataFolder());
        std::filesystem::create_directories(SharedFolder());
    }
    void TearDown() override {
        server.reset();
        PersonalFolderTest::TearDown();
    }

    std::filesystem::path DataFolder() const { return Personal() / "data"; }
    std::filesystem::path SharedFolder() const { return Personal() / "shared"; }

    platform::web::HttpServerOptions Options() const {
        platform::web::HttpServerOptions options;
        options.dataFolder = DataFolder();
        options.fileRoots = {SharedFolder()};
        options.loginToken = kToken;
        options.heartbeat = std::chrono::milliseconds(100);
        return options;
    }

    // The shell page is just its CSRF token, so tests can read it.
    void StartServer(platform::web::HttpServerOptions options) {
        server = std::make_unique<platform::web::HttpServer>(std::move(options), mainThread);
        server->SetLoginPage([] { return std::string("login page"); });
        server->SetShellPage([](const std::string& csrf) { return csrf; });
        Configure(*server);
        server->Start();
    }
    void StartServer() { StartServer(Options()); }
    virtual void Configure(platform::web::HttpServer&) {}

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", server->Port());
        client.set_read_timeout(5, 0);
        return client;
    }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(server->Port()); }

    // Signs in with the token; returns the session cookie ("name=value").
    std::string SignIn() {
        auto response = Client().Post("/login", {{"Origin", Origin()}}, R"({"token":")" + std::string(kToken) + "\"}",
                                      "application/json");
        EXPECT_TRUE(response && response->status == 204);
        if (!response) return {};
        const auto setCookie = response->get_header_value("Set-Cookie");
        return setCookie.substr(0, setCookie.find(';'));
    }

    // Cookie, origin and CSRF header, as the shell's scripts send them.
    httplib::Headers SignedInHeaders() {
        const auto cookie = SignIn();
        const auto shell = Client().Get("/", {{"Cookie", cookie}});
        EXPECT_TRUE(shell && shell->status == 200);
        return {{"Cookie", cookie}, {"Origin", Origin()}, {"X-Kelo-CSRF", shell ? shell->body : ""}};
    }

    // Runs the main thread's work until the condition holds or 5 s pass.
    template <class Condition>
    bool PumpUntil(Condition condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            mainThread.WaitForWork(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
            mainThread.RunUntilIdle();
        }
        return true;
    }

    static constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
    platform::async::Dispatcher mainThread;
    std::unique_ptr<platform::web::HttpServer> server;
};

} // namespace testsupport
