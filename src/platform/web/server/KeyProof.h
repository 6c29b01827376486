#pragma once

#include <string_view>

namespace platform::web {

// A browser's own signing key, made by the page with the Web Crypto API as
// not extractable: the browser signs with it but never hands it out, so a
// copy of the origin's storage cannot sign. The public half arrives as a
// base64 SubjectPublicKeyInfo of a P-256 key; signatures are ECDSA over
// SHA-256 in the Web Crypto form (r and s, 32 bytes each), base64 too.

// Whether the text is a base64 P-256 public key.
bool IsPublicKey(std::string_view base64);

// Whether the base64 signature over the message verifies with the base64 key.
bool SignatureVerifies(std::string_view publicKeyBase64, std::string_view message, std::string_view signatureBase64);

} // namespace platform::web
