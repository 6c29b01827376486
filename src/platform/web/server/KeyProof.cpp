/*
 * Decides whether base64 text is a usable P-256 key and whether a signature over a message matches
 * it. Both public functions decode through ProofBytes and load the key through ReadP256, so a key
 * that IsPublicKey turns down cannot verify a signature either. Malformed input ends in false, and
 * nothing is kept between calls.
 */
#include "platform/web/server/KeyProof.h"

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sodium.h>

#include <memory>
#include <optional>
#include <string>

namespace platform::web {

namespace {

constexpr std::size_t kMaxKeyText = 512;
constexpr std::size_t kCoordinateBytes = 32;

std::optional<std::string> ProofBytes(std::string_view text) {
    // Bounds the work before anything is allocated: 512 characters decode to at most 384 bytes.
    if (text.size() > kMaxKeyText) return std::nullopt;
    std::string bytes(text.size(), '\0');
    std::size_t length = 0;
    // With no end pointer, libsodium fails unless it consumed the whole text; with no characters
    // to ignore, a line break fails too.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL)
        != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

struct ProofKeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using ProofKey = std::unique_ptr<EVP_PKEY, ProofKeyFree>;

struct ProofDerFree {
    void operator()(unsigned char* bytes) const { OPENSSL_free(bytes); }
};

ProofKey ReadP256(std::string_view der) {
    auto* data = reinterpret_cast<const unsigned char*>(der.data());
    ProofKey key(d2i_PUBKEY(nullptr, &data, static_cast<long>(der.size())));
    // d2i_PUBKEY moves data past what it parsed, so bytes left over after the key are refused.
    if (!key || data != reinterpret_cast<const unsigned char*>(der.data()) + der.size()) return nullptr;
    if (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_EC) return nullptr;
    char curve[32] = {};
    std::size_t length = 0;
    if (EVP_PKEY_get_group_name(key.get(), curve, sizeof curve, &length) != 1 || std::string_view(curve) != "prime256v1")
        return nullptr;
    return key;
}

} // namespace

bool IsPublicKey(std::string_view base64) {
    const auto der = ProofBytes(base64);
    return der && ReadP256(*der);
}

bool SignatureVerifies(std::string_view publicKeyBase64, std::string_view message, std::string_view signatureBase64) {
    const auto keyDer = ProofBytes(publicKeyBase64);
    const auto key = keyDer ? ReadP256(*keyDer) : nullptr;
    const auto raw = ProofBytes(signatureBase64);
    // The size must be exactly 64 bytes, as the two BN_bin2bn calls below read 32 bytes each
    // without looking at it.
    if (!key || !raw || raw->size() != 2 * kCoordinateBytes) return false;

    // OpenSSL verifies the DER form of (r, s).
    std::unique_ptr<ECDSA_SIG, decltype(&ECDSA_SIG_free)> signature(ECDSA_SIG_new(), ECDSA_SIG_free);
    auto* bytes = reinterpret_cast<const unsigned char*>(raw->data());
    BIGNUM* r = BN_bin2bn(bytes, kCoordinateBytes, nullptr);
    BIGNUM* s = BN_bin2bn(bytes + kCoordinateBytes, kCoordinateBytes, nullptr);
    // ECDSA_SIG_set0 takes over r and s only when it succeeds; on failure both are still freed
    // here, and BN_free accepts null.
    if (!signature || !r || !s || ECDSA_SIG_set0(signature.get(), r, s) != 1) {
        BN_free(r);
        BN_free(s);
        return false;
    }
    unsigned char* der = nullptr;
    // Given a null pointer, OpenSSL allocates the buffer itself, hence the owner below.
    const int derLength = i2d_ECDSA_SIG(signature.get(), &der);
    if (derLength <= 0) return false;
    const std::unique_ptr<unsigned char, ProofDerFree> owned(der);

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Errors can come back as negative values, so only exactly 1 counts as verified.
    return context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1
           && EVP_DigestVerify(context.get(), der, static_cast<std::size_t>(derLength),
                               reinterpret_cast<const unsigned char*>(message.data()), message.size())
                  == 1;
}

} // namespace platform::web
