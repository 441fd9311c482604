// The cipher primitives on OpenSSL's libcrypto (every build but the browser's).
#ifndef __EMSCRIPTEN__
#include <openssl/evp.h>

#include <memory>

#include "game/core/CipherPrimitives.h"

namespace cipher {

namespace {
// Lets unique_ptr free the context on each return path of AesCbc.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
}  // namespace

// A keyBytes of 32 selects AES-256; any other value selects AES-128, which reads 16 key bytes. On
// false, reason is set and out may hold partial data.
bool AesCbc(size_t keyBytes, const unsigned char* key, bool encrypt, const std::string& in, std::string& out, std::string& reason) {
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    const unsigned char iv[16] = {0};
    if (!ctx || EVP_CipherInit_ex(ctx.get(), keyBytes == 32 ? EVP_aes_256_cbc() : EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1) {
        reason = "the cipher could not be set up";
        return false;
    }
    if (!encrypt && in.size() % 16 != 0) {
        reason = "The input data is not a complete block.";
        return false;
    }
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes encrypt to 16, and 16
    // bytes to 32. The real length is set at the end.
    out.resize(in.size() + 16);
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n1, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1) {
        reason = "the cipher failed";
        return false;
    }
    // Writes the last block behind the n1 bytes already there; when decrypting, this is where the
    // padding is checked and removed.
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n1, &n2) != 1) {
        reason = "Padding is invalid and cannot be removed.";
        return false;
    }
    out.resize(static_cast<size_t>(n1 + n2));
    return true;
}

// The caller provides room for outBytes at out.
bool Pbkdf2HmacSha1(const std::string& password, const unsigned char* salt, size_t saltBytes, int iterations, unsigned char* out, size_t outBytes) {
    return PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt, static_cast<int>(saltBytes), iterations,
                                  static_cast<int>(outBytes), out) == 1;
}

}  // namespace cipher
#endif
