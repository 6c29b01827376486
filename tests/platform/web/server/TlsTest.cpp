/*
 * Runs the web server with a TLS identity and looks at it from outside, over real connections to
 * one port. The first test works on certificate files without a server; the others make an
 * identity in the data folder, hand it over in the options before StartServer, and then connect.
 * CheckingClient does a whole handshake and request in its constructor, so a test needs nothing
 * but its two strings. The last test connects through the machine's own outside address to be seen
 * as a caller that is not on loopback.
 */
#include "ServerFixture.h"

#include "platform/web/server/TlsIdentity.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <ifaddrs.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

using platform::web::TlsIdentity;

// The owner's check on the phone, in code: a TLS connection that compares
// the certificate's fingerprint with the printed one, then one request.
struct CheckingClient {
    // Upper-case hex pairs joined by colons. It stays empty, like the response, when the handshake
    // fails.
    std::string fingerprint;   // of the certificate the server showed
    std::string response;

    // The context is left at OpenSSL's default for clients, which checks no chain, so a self-made
    // certificate still gets through and the caller compares the fingerprint. The connection is
    // declared first and thus destroyed last, after the TLS objects that use its descriptor.
    CheckingClient(int port, const std::string& request) {
        testsupport::RawConnection tcp(port);
        std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
        std::unique_ptr<SSL, decltype(&SSL_free)> tls(SSL_new(context.get()), SSL_free);
        SSL_set_fd(tls.get(), tcp.Descriptor());
        if (SSL_connect(tls.get()) != 1) return;
        std::unique_ptr<X509, decltype(&X509_free)> peer(SSL_get1_peer_certificate(tls.get()), X509_free);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        X509_digest(peer.get(), EVP_sha256(), digest, &size);
        char byte[4];
        // Four chars hold a colon, two digits and the terminator: the bytes 0A FF become "0A" and
        // then ":FF".
        for (unsigned int i = 0; i < size; ++i) {
            std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : ":%02X", digest[i]);
            fingerprint += byte;
        }
        SSL_write(tls.get(), request.data(), static_cast<int>(request.size()));
        char buffer[4096];
        // Reads until the server closes, so the request must ask for "Connection: close" or this
        // would go on waiting.
        for (int n; (n = SSL_read(tls.get(), buffer, sizeof buffer)) > 0;) response.append(buffer, static_cast<std::size_t>(n));
    }
};

class TlsTest : public testsupport::ServerFixture {
protected:
    // The scheme goes into the Origin header alone and does not choose the transport; that lets a
    // test claim http over a TLS connection.
    std::string LoginRequest(const std::string& scheme) const {
        const auto body = R"({"token":")" + std::string(kToken) + "\"}";
        const auto host = "127.0.0.1:" + std::to_string(server->Port());
        return "POST /login HTTP/1.1\r\nHost: " + host + "\r\nOrigin: " + scheme + "://" + host
               + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size())
               + "\r\nConnection: close\r\n\r\n" + body;
    }
};

TEST_F(TlsTest, TheProgramsOwnCertificateIsMadeOnceAndKeptPrivate) {
    const auto made = TlsIdentity::OwnIn(DataFolder(), {"192.168.1.20"});
    for (const auto* name : {TlsIdentity::CertificateFileName, TlsIdentity::KeyFileName}) {
        struct stat info {};
        ASSERT_EQ(::stat((DataFolder() / name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
    // A SHA-256 digest has 32 bytes: two digits each and 31 colons between them make 95
    // characters.
    EXPECT_EQ(made.Fingerprint().size(), 32u * 3 - 1);
    // The host list differs from the first call's, and the stored certificate is still the one
    // returned.
    EXPECT_EQ(TlsIdentity::OwnIn(DataFolder(), {}).Fingerprint(), made.Fingerprint()) << "kept for the next start";

    // The owner's own files are taken as they are, once they belong together.
    const auto own = TlsIdentity::FromFiles(DataFolder() / TlsIdentity::CertificateFileName,
                                            DataFolder() / TlsIdentity::KeyFileName);
    EXPECT_EQ(own.Fingerprint(), made.Fingerprint());
    const auto other = Personal() / "other";
    std::filesystem::create_directories(other);
    TlsIdentity::OwnIn(other, {});
    // Both files are readable here and each is valid in its own pair; the refusal comes from the
    // key not belonging to the certificate.
    EXPECT_THROW(TlsIdentity::FromFiles(DataFolder() / TlsIdentity::CertificateFileName, other / TlsIdentity::KeyFileName),
                 platform::core::InvalidOperationException);
    EXPECT_THROW(TlsIdentity::FromFiles(other / "missing.pem", other / TlsIdentity::KeyFileName),
                 platform::core::InvalidOperationException);
}

// Over TLS the server shows the certificate whose fingerprint the owner was
// shown, and its session cookie is Secure; plain HTTP stays for this machine.
TEST_F(TlsTest, ATlsClientSeesTheFingerprintAndGetsASecureCookie) {
    // The test keeps its own share of the identity, because the options are moved into the server
    // and the fingerprint is compared afterwards.
    const auto identity = std::make_shared<const TlsIdentity>(TlsIdentity::OwnIn(DataFolder(), {}));
    auto options = Options();
    options.tls = identity;
    StartServer(std::move(options));

    const CheckingClient tls(server->Port(), LoginRequest("https"));
    EXPECT_EQ(tls.fingerprint, identity->Fingerprint());
    ASSERT_EQ(tls.response.substr(0, 12), "HTTP/1.1 200") << tls.response;
    EXPECT_NE(tls.response.find("HttpOnly; SameSite=Strict; Secure\r\n"), std::string::npos);

    // An https page may not post as if it were the http one.
    EXPECT_EQ(CheckingClient(server->Port(), LoginRequest("http")).response.substr(0, 12), "HTTP/1.1 403");

    server->IssueLoginToken();
    testsupport::RawConnection plain(server->Port());
    plain.Send("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server->Port())
               + "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(plain.Receive().substr(0, 12), "HTTP/1.1 200") << "loopback may stay plain";
}

// This machine's first address that is not on loopback, if it has one.
std::optional<in_addr> NonLoopbackAddress() {
    // Returns a copy of the address, so the result outlives the list that is freed at the end.
    // Nothing is returned when the list can't be read or holds no match.
    ifaddrs* all = nullptr;
    if (::getifaddrs(&all) != 0) return std::nullopt;
    std::optional<in_addr> found;
    for (auto* item = all; item && !found; item = item->ifa_next) {
        // An interface may have no address at all, and the cast below is valid for IPv4 entries
        // alone.
        if (!item->ifa_addr || item->ifa_addr->sa_family != AF_INET) continue;
        const auto address = reinterpret_cast<const sockaddr_in*>(item->ifa_addr)->sin_addr;
        if ((ntohl(address.s_addr) >> 24) != 127) found = address;
    }
    ::freeifaddrs(all);
    return found;
}

// Under TLS, plain HTTP is for this machine's own browsers alone: a request
// from another address gets the answer that says where to go.
TEST_F(TlsTest, PlainHttpFromAnAddressNotOnLoopbackIsToldToUseHttps) {
    const auto address = NonLoopbackAddress();
    if (!address) GTEST_SKIP() << "this machine has no address besides loopback";
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &*address, text, sizeof text);
    auto options = Options();
    options.tls = std::make_shared<const TlsIdentity>(TlsIdentity::OwnIn(DataFolder(), {}));
    // Listening on all interfaces makes the server reachable at the address found above, not just
    // on loopback.
    options.bindAddress = "0.0.0.0";
    options.lanHosts = {text};
    StartServer(std::move(options));

    // The socket is made by hand because it must go to that address. A connection to one of the
    // machine's own addresses normally also comes from it, so the server sees a peer that is not
    // on loopback.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr = *address;
    peer.sin_port = htons(static_cast<std::uint16_t>(server->Port()));
    ASSERT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&peer), sizeof peer), 0);
    const std::string request = "GET /healthz HTTP/1.1\r\nHost: " + std::string(text) + ":"
                                + std::to_string(server->Port()) + "\r\nConnection: close\r\n\r\n";
    // Without MSG_NOSIGNAL, a connection the server had already closed would raise SIGPIPE and end
    // the whole test program instead of failing this check.
    ASSERT_EQ(::send(socket, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    std::string answer;
    char buffer[1024];
    for (ssize_t n; (n = ::recv(socket, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    ::close(socket);
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 400") << answer;
    EXPECT_NE(answer.find("served over https:// only"), std::string::npos) << answer;
}

} // namespace
