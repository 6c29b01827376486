/*
 * Loads, makes and installs the certificate and private key the server presents over TLS. OwnIn
 * reuses the pair in the data folder when its halves match and otherwise makes and stores a new
 * one, while FromFiles takes a given pair and throws a message that tells which check failed. The
 * object keeps both as PEM text, which Fingerprint and Install parse again on each call.
 */
#include "platform/web/server/TlsIdentity.h"

#include "platform/web/server/Secrets.h"

#include "platform/core/Errors.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace platform::web {

namespace {

constexpr long kValidDays = 3650;

// Turns an OpenSSL free function into a stateless deleter, so the handles below are released on
// every path, also when Fail throws. The function must return void, which BIO_free_all does and
// BIO_free does not.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* item) const { Free(item); }
};
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;

[[noreturn]] void Fail(const std::string& what) { throw core::InvalidOperationException(what); }

Bio Reading(const std::string& pem) {
    // The BIO reads the string's own memory without copying it, so the string must outlive the
    // BIO.
    return Bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
}

Certificate ReadCertificate(const std::string& pem) {
    auto bio = Reading(pem);
    return Certificate(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

Key ReadKey(const std::string& pem) {
    auto bio = Reading(pem);
    return Key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

std::string Written(const std::function<int(BIO*)>& write) {
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1) Fail("Cannot write the TLS certificate");
    char* data = nullptr;
    const auto size = BIO_get_mem_data(bio.get(), &data);
    // The data belongs to the BIO and goes when it is freed on return, so it is copied out here.
    return std::string(data, static_cast<std::size_t>(size));
}

bool IsAddress(const std::string& host) {
    // 16 bytes hold an IPv6 address, the larger of the two forms; the result itself is not used.
    unsigned char raw[16];
    return inet_pton(AF_INET, host.c_str(), raw) == 1 || inet_pton(AF_INET6, host.c_str(), raw) == 1;
}

// A self-signed certificate for the hosts, with a fresh P-256 key.
std::pair<std::string, std::string> MakeIdentity(const std::vector<std::string>& hosts) {
    Key key(EVP_EC_gen("P-256"));
    Certificate certificate(X509_new());
    if (!key || !certificate) Fail("Cannot make a TLS key");
    // The version field counts from zero, so 2 means X.509 v3, which the extensions below need.
    X509_set_version(certificate.get(), 2);
    const auto serial = RandomHex(16);
    BIGNUM* number = nullptr;
    // BN_hex2bn allocates the number because the pointer is null, so it is freed once the serial
    // has been copied into the certificate.
    BN_hex2bn(&number, serial.c_str());
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    // Starts a day in the past, so that a browser whose clock is somewhat behind does not find the
    // certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -24 * 60 * 60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValidDays * 24 * 60 * 60);
    X509_set_pubkey(certificate.get(), key.get());
    auto* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Kelo"), -1, -1, 0);
    // Subject and issuer are the same name because the certificate is signed with its own key.
    X509_set_issuer_name(certificate.get(), name);

    std::string alternatives = "DNS:localhost,IP:127.0.0.1,IP:::1";
    // A host "nas" appends ",DNS:nas", while a literal address takes the ",IP:" form, since
    // clients match addresses against IP entries and not DNS ones.
    for (const auto& host : hosts) alternatives += (IsAddress(host) ? ",IP:" : ",DNS:") + host;
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    for (const auto& [id, value] : {std::pair{NID_subject_alt_name, alternatives},
                                    std::pair{NID_basic_constraints, std::string("critical,CA:FALSE")},
                                    std::pair{NID_ext_key_usage, std::string("serverAuth")}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value.c_str());
        if (!extension || X509_add_ext(certificate.get(), extension, -1) != 1) Fail("Cannot make a TLS certificate");
        // X509_add_ext stores a copy, so this one is still ours to free.
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers everything set above; a later change would
    // make it invalid. X509_sign returns the signature's size, hence the test against zero.
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) <= 0) Fail("Cannot sign the TLS certificate");

    return {Written([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); }),
            Written([&](BIO* bio) {
                // Without a cipher the key is written unencrypted, so ReadKey can load it without
                // a password.
                return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
            })};
}

bool Matching(const std::string& certificatePem, const std::string& keyPem) {
    const auto certificate = ReadCertificate(certificatePem);
    const auto key = ReadKey(keyPem);
    return certificate && key && X509_check_private_key(certificate.get(), key.get()) == 1;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("Cannot read " + path.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

TlsIdentity::TlsIdentity(std::string certificate, std::string key)
    : certificate_(std::move(certificate)), key_(std::move(key)) {}

TlsIdentity TlsIdentity::OwnIn(const std::filesystem::path& dataFolder, const std::vector<std::string>& hosts) {
    const auto certificatePath = dataFolder / CertificateFileName;
    const auto keyPath = dataFolder / KeyFileName;
    auto certificate = ReadSecretFile(certificatePath);
    auto key = ReadSecretFile(keyPath);
    // A missing, unreadable or mismatched half means both are made again. The hosts matter only
    // then: a matching pair is kept whatever names it carries.
    if (certificate && key && Matching(*certificate, *key)) return TlsIdentity(std::move(*certificate), std::move(*key));
    auto [madeCertificate, madeKey] = MakeIdentity(hosts);
    // The key first: a certificate never stands beside a key it does not match for long.
    WriteSecretFile(keyPath, madeKey);
    // If the program stops between the two writes, Matching fails at the next start and a new pair
    // replaces both.
    WriteSecretFile(certificatePath, madeCertificate);
    return TlsIdentity(std::move(madeCertificate), std::move(madeKey));
}

TlsIdentity TlsIdentity::FromFiles(const std::filesystem::path& certificate, const std::filesystem::path& key) {
    auto certificatePem = ReadFile(certificate);
    auto keyPem = ReadFile(key);
    // Matching would fail in all three cases alike; testing each half first lets the message name
    // the file concerned.
    if (!ReadCertificate(certificatePem)) Fail(certificate.string() + " holds no PEM certificate");
    if (!ReadKey(keyPem)) Fail(key.string() + " holds no PEM private key (without a password)");
    if (!Matching(certificatePem, keyPem)) Fail(key.string() + " is not the key of " + certificate.string());
    return TlsIdentity(std::move(certificatePem), std::move(keyPem));
}

std::string TlsIdentity::Fingerprint() const {
    const auto certificate = ReadCertificate(certificate_);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // A certificate that cannot be parsed or hashed gives an empty text, not an exception.
    if (!certificate || X509_digest(certificate.get(), EVP_sha256(), digest, &size) != 1) return {};
    constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        if (i > 0) text += ':';
        // The high four bits come first: 0xA3 gives "A" and then "3". The 32 bytes of SHA-256 make
        // 64 digits and 31 colons, 95 characters in all.
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xF];
    }
    return text;
}

bool TlsIdentity::Install(ssl_ctx_st& context) const {
    SSL_CTX_set_min_proto_version(&context, TLS1_2_VERSION);
    // One BIO serves the leaf and the chain: each read continues where the last one stopped, so
    // the server's own certificate must come first in the text.
    auto bio = Reading(certificate_);
    Certificate leaf(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!leaf || SSL_CTX_use_certificate(&context, leaf.get()) != 1) return false;
    // Any further certificates in the file are the chain.
    while (X509* next = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr))
        if (SSL_CTX_add0_chain_cert(&context, next) != 1) X509_free(next);
    // The loop ends on a failed read, which leaves an error in OpenSSL's queue for this thread;
    // left there, it could be taken for the failure of a later TLS call.
    ERR_clear_error();
    const auto key = ReadKey(key_);
    // The context takes its own reference to the key, so ours may be released on return. The last
    // check confirms that the key belongs to the leaf set above.
    return key && SSL_CTX_use_PrivateKey(&context, key.get()) == 1 && SSL_CTX_check_private_key(&context) == 1;
}

} // namespace platform::web
