#pragma once

#include "support/PersonalFolderTest.h"

#include "platform/async/Dispatcher.h"
#include "platform/web/server/HttpServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace testsupport {

// A plain TCP connection to a loopback port, for what a library client
// would not send: partial requests, odd heads, several at once.
class RawConnection {
public:
    // From the given loopback address (any of 127/8 reaches 127.0.0.1).
    explicit RawConnection(int port, const char* from = "127.0.0.1") : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in source{};
        source.sin_family = AF_INET;
        inet_pton(AF_INET, from, &source.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    int Descriptor() const { return fd_; }
    bool Send(const std::string& data) {
        return ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
    }
    // What arrives until the server closes the connection, the given text has
    // arrived, or the time is up.
    std::string Receive(std::chrono::milliseconds within = std::chrono::seconds(5), std::string_view until = {}) {
        std::string received;
        const auto end = std::chrono::steady_clock::now() + within;
        while (!closed_ && (until.empty() || received.find(until) == std::string::npos)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd entry{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[4096];
            const auto n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) closed_ = true;
            else received.append(buffer, static_cast<std::size_t>(n));
        }
        return received;
    }
    // Whether the server has closed the connection, waiting at most the given time.
    bool ClosedWithin(std::chrono::milliseconds within) {
        Receive(within);
        return closed_;
    }

private:
    int fd_;
    bool connected_ = false;
    bool closed_ = false;
};

// A browser's signing key, as the page makes it with the Web Crypto API:
// P-256, the public half as base64 SubjectPublicKeyInfo, signatures as
// base64 r||s.
class BrowserKey {
public:
    BrowserKey() : key_(EVP_EC_gen("P-256"), EVP_PKEY_free) {}

    std::string PublicKey() const {
        unsigned char* der = nullptr;
        const int length = i2d_PUBKEY(key_.get(), &der);
        auto text = Base64(std::string(reinterpret_cast<char*>(der), static_cast<std::size_t>(length)));
        OPENSSL_free(der);
        return text;
    }

    std::string Sign(std::string_view message) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key_.get());
        std::size_t length = 0;
        const auto* data = reinterpret_cast<const unsigned char*>(message.data());
        EVP_DigestSign(context.get(), nullptr, &length, data, message.size());
        std::string der(length, '\0');
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(der.data()), &length, data, message.size());
        const auto* cursor = reinterpret_cast<const unsigned char*>(der.data());
        std::unique_ptr<ECDSA_SIG, decltype(&ECDSA_SIG_free)> signature(
            d2i_ECDSA_SIG(nullptr, &cursor, static_cast<long>(length)), ECDSA_SIG_free);
        std::string raw(64, '\0');
        BN_bn2binpad(ECDSA_SIG_get0_r(signature.get()), reinterpret_cast<unsigned char*>(raw.data()), 32);
        BN_bn2binpad(ECDSA_SIG_get0_s(signature.get()), reinterpret_cast<unsigned char*>(raw.data()) + 32, 32);
        return Base64(raw);
    }

private:
    static std::string Base64(const std::string& bytes) {
        std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
        const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                           reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
        text.resize(static_cast<std::size_t>(length));
        return text;
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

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

    void StartServer(platform::web::HttpServerOptions options) {
        server = std::make_unique<platform::web::HttpServer>(std::move(options), mainThread);
        server->SetLoginPage([] { return std::string("login page"); });
        server->SetShellPage([] { return std::string("shell page"); });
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

    // Signs in with the token and browserKey; returns the session cookie
    // ("name=value") and keeps the session's secret in sessionSecret.
    std::string SignIn() {
        auto response = Client().Post("/login", {{"Origin", Origin()}},
                                      R"({"token":")" + std::string(kToken) + R"(","key":")" + browserKey.PublicKey() + "\"}",
                                      "application/json");
        EXPECT_TRUE(response && response->status == 200);
        if (!response) return {};
        sessionSecret = SecretOf(response->body);
        const auto setCookie = response->get_header_value("Set-Cookie");
        return setCookie.substr(0, setCookie.find(';'));
    }

    // What a page that holds the key gets with the cookie: a challenge,
    // signed, answered with the session's secret (empty when refused).
    std::string Prove(const std::string& cookie, const BrowserKey& key) {
        const httplib::Headers headers{{"Cookie", cookie}, {"Origin", Origin()}};
        const auto asked = Client().Post("/proof", headers, "{}", "application/json");
        if (!asked || asked->status != 200) return {};
        const auto challenge = nlohmann::json::parse(asked->body).at("challenge").get<std::string>();
        const auto proven = Client().Post(
            "/proof", headers, nlohmann::json{{"challenge", challenge}, {"signature", key.Sign(challenge)}}.dump(),
            "application/json");
        return proven && proven->status == 200 ? SecretOf(proven->body) : std::string();
    }

    // The secret of a sign-in's answer {"session":"..."}.
    static std::string SecretOf(const std::string& body) {
        const std::string marker = R"("session":")";
        const auto at = body.find(marker);
        if (at == std::string::npos) return {};
        const auto start = at + marker.size();
        return body.substr(start, body.find('"', start) - start);
    }

    // Cookie, origin and the session's secret, as the shell's scripts send them.
    httplib::Headers SignedInHeaders() {
        const auto cookie = SignIn();
        return {{"Cookie", cookie}, {"Origin", Origin()}, {"X-Kelo-Session", sessionSecret}};
    }

    // A second browser, signed in with the address the program gives anew.
    httplib::Headers SignInAnotherBrowser() {
        const auto token = server->IssueLoginToken();
        const auto login = Client().Post("/login", {{"Origin", Origin()}}, R"({"token":")" + token + "\"}",
                                         "application/json");
        EXPECT_TRUE(login && login->status == 200);
        if (!login) return {};
        const auto cookie = login->get_header_value("Set-Cookie");
        return {{"Cookie", cookie.substr(0, cookie.find(';'))}, {"Origin", Origin()}, {"X-Kelo-Session", SecretOf(login->body)}};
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
    BrowserKey browserKey;
    std::string sessionSecret;
};

} // namespace testsupport
