#pragma once
// The two primitives the text ciphers stand on. Natively they come from OpenSSL's libcrypto; in
// the browser build from the page's audited JavaScript ciphers. Both give the same bytes and the
// same failure reasons.
#include <cstddef>
#include <string>

namespace cipher {

// AES-CBC with PKCS#7 padding and a zero vector, with a 16- or 32-byte key; false with a reason
// ("The input data is not a complete block.", "Padding is invalid and cannot be removed.").
bool AesCbc(size_t keyBytes, const unsigned char* key, bool encrypt, const std::string& in, std::string& out, std::string& reason);
// PBKDF2 with HMAC-SHA1.
bool Pbkdf2HmacSha1(const std::string& password, const unsigned char* salt, size_t saltBytes, int iterations, unsigned char* out, size_t outBytes);

}  // namespace cipher
