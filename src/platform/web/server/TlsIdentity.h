#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ssl_ctx_st;

namespace platform::web {

// The certificate and private key that the server shows over TLS.
class TlsIdentity {
public:
    // The program's own: read from the data folder, or made there at first
    // use (a self-signed certificate for the given host names and addresses,
    // both files readable by the owner only).
    static TlsIdentity OwnIn(const std::filesystem::path& dataFolder, const std::vector<std::string>& hosts);
    // The owner's: a PEM certificate (chain) and its PEM private key.
    // Throws core::InvalidOperationException when they cannot be read or do
    // not belong together.
    static TlsIdentity FromFiles(const std::filesystem::path& certificate, const std::filesystem::path& key);

    // The SHA-256 fingerprint of the certificate, as browsers show it:
    // upper-case hex bytes separated by colons.
    std::string Fingerprint() const;
    const std::string& CertificatePem() const { return certificate_; }

    // Puts the certificate and key into an OpenSSL server context.
    bool Install(ssl_ctx_st& context) const;

    static constexpr const char* CertificateFileName = "tls-certificate.pem";
    static constexpr const char* KeyFileName = "tls-key.pem";

private:
    TlsIdentity(std::string certificate, std::string key);

    std::string certificate_;
    std::string key_;
};

} // namespace platform::web
