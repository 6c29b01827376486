#pragma once

#include "head/app/WebHead.h"

#include "support/PersonalFolderTest.h"

#include "platform/async/Dispatcher.h"
#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/Page.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

// The real web head on an ephemeral loopback port, showing one page: a
// button that counts its taps in a label. The test's thread is the main thread.
class WebHeadFixture : public PersonalFolderTest {
protected:
    void SetUp() override {
        PersonalFolderTest::SetUp();
        auto stack = std::make_shared<platform::forms::StackLayout>();
        stack->Children().Add(counter);
        stack->Children().Add(button);
        button->Clicked.Add([this](platform::forms::Button&) { counter->SetText(std::to_string(++taps)); });
        page->SetContent(stack);
        app.SetMainPage(page);

        platform::web::HttpServerOptions options;
        options.dataFolder = Personal() / "data";
        std::filesystem::create_directories(options.dataFolder);
        options.fileRoots = {Personal()};
        options.loginToken = kToken;
        // Streams notice a closed reader at the next heartbeat.
        options.heartbeat = std::chrono::milliseconds(100);
        // The tests' client is no browser with six connections to a server:
        // all of its tabs may stream at once.
        options.maxStreamsPerBrowser = options.maxStreams;
        head = std::make_unique<kelo::head::WebHead>(options, app, mainThread);
        head->Start();
    }
    void TearDown() override {
        head.reset();
        PersonalFolderTest::TearDown();
    }

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", head->Port());
        client.set_read_timeout(30, 0);
        return client;
    }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(head->Port()); }

    // Signs in as the shell's scripts do: cookie, origin and the session's
    // secret from the sign-in's answer {"session":"..."}.
    httplib::Headers SignIn() {
        const auto login = Client().Post("/login", {{"Origin", Origin()}}, std::string(R"({"token":")") + kToken + "\"}",
                                         "application/json");
        EXPECT_TRUE(login && login->status == 200);
        if (!login) return {};
        const auto setCookie = login->get_header_value("Set-Cookie");
        const auto cookie = setCookie.substr(0, setCookie.find(';'));
        const std::string marker = R"("session":")";
        const auto at = login->body.find(marker);
        EXPECT_NE(at, std::string::npos);
        if (at == std::string::npos) return {};
        const auto start = at + marker.size();
        const auto secret = login->body.substr(start, login->body.find('"', start) - start);
        return {{"Cookie", cookie}, {"Origin", Origin()}, {"X-Kelo-Session", secret}};
    }

    // Runs the main thread until the condition holds; false after the time limit.
    template <class Condition>
    bool PumpUntil(Condition condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            mainThread.WaitForWork(std::chrono::steady_clock::now() + std::chrono::milliseconds(10));
            mainThread.RunUntilIdle();
        }
        return true;
    }

    static constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
    platform::async::Dispatcher mainThread;
    platform::forms::Application app;
    std::shared_ptr<platform::forms::ContentPage> page = std::make_shared<platform::forms::ContentPage>();
    std::shared_ptr<platform::forms::Label> counter = std::make_shared<platform::forms::Label>();
    std::shared_ptr<platform::forms::Button> button = std::make_shared<platform::forms::Button>();
    int taps = 0;
    std::unique_ptr<kelo::head::WebHead> head;
};

} // namespace testsupport
