// The cipher primitives in the browser build: the page's audited AES and PBKDF2 (@noble/ciphers,
// @noble/hashes), called synchronously. The page fetches them when a text first needs them: that
// first call starts the fetch and fails with a reason saying so; calls once they are in succeed.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

#include "game/core/CipherPrimitives.h"

// Results come back in a buffer from malloc: 4 bytes of length, then the bytes; null on failure
// (-1 in *status when no cipher library can be had, -2 while it is being fetched).
EM_JS(unsigned char*, flyout_aes_cbc, (const unsigned char* key, int keyBytes, int encrypt, const unsigned char* input, int inBytes, int* status), {
    const lib = Module["flyoutCrypto"];
    if (!lib) {
        const loading = typeof Module["flyoutLoadCrypto"] === "function";
        if (loading) Module["flyoutLoadCrypto"]();
        HEAP32[status >> 2] = loading ? -2 : -1;
        return 0;
    }
    let out;
    try {
        const c = lib.cbc(HEAPU8.slice(key, key + keyBytes), new Uint8Array(16));
        const data = HEAPU8.slice(input, input + inBytes);
        out = encrypt ? c.encrypt(data) : c.decrypt(data);
    } catch (e) {
        HEAP32[status >> 2] = 1;
        return 0;
    }
    const p = _malloc(4 + out.length);
    HEAP32[p >> 2] = out.length;
    HEAPU8.set(out, p + 4);
    HEAP32[status >> 2] = 0;
    return p;
});

EM_JS(int, flyout_pbkdf2_sha1, (const char* password, int passwordBytes, const unsigned char* salt, int saltBytes, int iterations, unsigned char* out, int outBytes), {
    const lib = Module["flyoutCrypto"];
    if (!lib) {
        if (typeof Module["flyoutLoadCrypto"] === "function") Module["flyoutLoadCrypto"]();
        return 0;
    }
    try {
        const key = lib.pbkdf2(lib.sha1, HEAPU8.slice(password, password + passwordBytes), HEAPU8.slice(salt, salt + saltBytes), {c: iterations, dkLen: outBytes});
        HEAPU8.set(key, out);
        return 1;
    } catch (e) {
        return 0;
    }
});

namespace cipher {

bool AesCbc(size_t keyBytes, const unsigned char* key, bool encrypt, const std::string& in, std::string& out, std::string& reason) {
    if (keyBytes != 16 && keyBytes != 32) {
        reason = "the cipher could not be set up";
        return false;
    }
    if (!encrypt && in.size() % 16 != 0) {
        reason = "The input data is not a complete block.";
        return false;
    }
    int status = 0;
    unsigned char* result = flyout_aes_cbc(key, static_cast<int>(keyBytes), encrypt ? 1 : 0, reinterpret_cast<const unsigned char*>(in.data()),
                                           static_cast<int>(in.size()), &status);
    if (!result) {
        reason = status == -2 ? "the cipher library is still being fetched; try again in a moment"
                 : status < 0 ? "the cipher could not be set up"
                              : "Padding is invalid and cannot be removed.";
        return false;
    }
    const int n = *reinterpret_cast<const int*>(result);
    out.assign(reinterpret_cast<const char*>(result) + 4, static_cast<size_t>(n));
    std::free(result);
    return true;
}

bool Pbkdf2HmacSha1(const std::string& password, const unsigned char* salt, size_t saltBytes, int iterations, unsigned char* out, size_t outBytes) {
    return flyout_pbkdf2_sha1(password.data(), static_cast<int>(password.size()), salt, static_cast<int>(saltBytes), iterations, out,
                              static_cast<int>(outBytes)) == 1;
}

}  // namespace cipher
#endif
