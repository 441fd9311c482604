/*
 * Turns text into cipher text and back in two forms that share the AES-CBC and Base64 helpers.
 * StringEncryption uses the key setting's bytes directly as a 16-byte key and rewrites Base64 into
 * its compact alphabet. TextDecryptor derives a 32-byte key from the same kind of setting through
 * DerivedKey, which keeps results in a process-wide cache behind a mutex, and uses standard
 * Base64. Both check the key with ValidKey before using it, and both pass deciphered bytes through
 * ToValidUtf8 before returning them.
 */
#include "game/core/StringEncryption.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/log/Log.h"
#include "game/core/CipherPrimitives.h"
#include "game/core/GameSettings.h"

namespace cipher {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Gives the 6-bit value of a Base64 character, the inverse of kAlphabet, or -1 for a character
// outside it. "=" also gives -1, so the decoder must deal with padding before it calls this.
int Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64Encode(const std::string& in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < in.size(); i += 3) {
        // The casts to unsigned char matter: where char is signed, a byte of 0x80 or more would be
        // sign-extended and spoil the higher bits of the group.
        const uint32_t v = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8) | static_cast<unsigned char>(in[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One byte is left: its 8 bits fill two characters, the second padded with zero bits. "A"
    // (0x41) gives the values 16 and 16, so "QQ==".
    if (i + 1 == in.size()) {
        const uint32_t v = static_cast<unsigned char>(in[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        // Two bytes are left: 16 bits fill three characters. "AB" gives the values 16, 20 and 8,
        // so "QUI=".
        const uint32_t v = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

bool Base64Decode(const std::string& text, std::string& out) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s.push_back(c);
    out.clear();
    // Counted after whitespace is dropped, so wrapped lines do not matter, but missing padding is
    // refused. Empty text passes and gives empty bytes.
    if (s.size() % 4 != 0) return false;
    size_t pad = 0;
    if (!s.empty() && s.back() == '=') ++pad;
    if (s.size() >= 2 && s[s.size() - 2] == '=') ++pad;
    out.reserve(s.size() / 4 * 3);
    for (size_t i = 0; i < s.size(); i += 4) {
        int v[4];
        const bool last = i + 4 == s.size();
        for (int k = 0; k < 4; ++k) {
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            // "=" is accepted only in the last group and only in its final pad places. Anywhere
            // else it reaches Value and fails the decode, as in "Q=I=".
            if (c == '=' && last && k >= 4 - static_cast<int>(pad)) {
                v[k] = 0;
                continue;
            }
            v[k] = Value(c);
            // A failure here can leave the bytes of earlier groups in out, so callers must go by
            // the result and not by out.
            if (v[k] < 0) return false;
        }
        const uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<char>((n >> 16) & 0xFF));
        // Padding removes bytes from the last group: "QUI=" has pad 1 and yields 0x41 and 0x42,
        // while "QQ==" has pad 2 and yields only 0x41.
        if (!(last && pad >= 2)) out.push_back(static_cast<char>((n >> 8) & 0xFF));
        if (!(last && pad >= 1)) out.push_back(static_cast<char>(n & 0xFF));
    }
    return true;
}

std::string ToValidUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = 0;
        uint32_t cp = 0;
        // Lead bytes 0x80 to 0xC1 and 0xF5 upwards match no branch, so len stays 0 and the byte
        // counts as invalid.
        if (c < 0x80) len = 1, cp = c;
        else if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
        // Testing the length first keeps the loop below from reading past the end when a sequence
        // is cut off.
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are invalid too.
        if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out += "\xEF\xBF\xBD";
            // Skips one byte, not the whole sequence, so a good character after a broken one
            // survives: E2 82 41 becomes two replacement marks and then "A".
            ++i;
            continue;
        }
        out.append(s, i, len);
        i += len;
    }
    return out;
}

}  // namespace cipher

namespace {

// Puts the key into a temporary GameSettings so that an explicit key is judged by the same rule as
// the configured one.
bool ValidKey(const std::string& key) {
    GameSettings s;
    s.cipherKey = key;
    return s.HasValidCipherKey();
}

// PBKDF2 is slow on purpose; the derived key of a password is kept.
bool DerivedKey(const std::string& password, unsigned char out[32]) {
    static std::mutex m;
    static std::map<std::string, std::string> cache;
    // Held during the derivation too, so a second thread asking for the same password waits for
    // the cached key instead of deriving it again.
    std::lock_guard<std::mutex> lock(m);
    auto it = cache.find(password);
    if (it == cache.end()) {
        const unsigned char salt[16] = {0};
        std::string key(32, '\0');
        if (!cipher::Pbkdf2HmacSha1(password, salt, sizeof salt, 10000, reinterpret_cast<unsigned char*>(key.data()), 32)) return false;
        // Bounds the cache: it grows to nine keys, and the next new password empties it before
        // being added. A failed derivation returns earlier and is not stored.
        if (cache.size() > 8) cache.clear();
        it = cache.emplace(password, key).first;
    }
    std::copy(it->second.begin(), it->second.end(), out);
    return true;
}

}  // namespace

std::string StringEncryption::Encrypt(const std::string& plainText) { return Encrypt(plainText, GameSettings::Get().cipherKey); }
std::string StringEncryption::Decrypt(const std::string& cipherText) { return Decrypt(cipherText, GameSettings::Get().cipherKey); }

std::string StringEncryption::Encrypt(const std::string& plainText, const std::string& key) {
    if (plainText.empty()) return "";
    // The key check has to come before the cipher call, which is given the key as a bare pointer
    // with a length of 16.
    if (!ValidKey(key)) {
        fx::Log::Error("[StringEncryption] no valid cipher key is set; nothing was enciphered");
        return "";
    }
    std::string bytes, reason;
    if (!cipher::AesCbc(16, reinterpret_cast<const unsigned char*>(key.data()), true, plainText, bytes, reason)) {
        fx::Log::Error("[StringEncryption] " + reason);
        return "";
    }
    std::string out;
    for (char c : cipher::Base64Encode(bytes)) {
        // The padding can be dropped because the length alone restores it: 16 cipher bytes make 24
        // Base64 characters, of which 22 remain.
        if (c == '=') continue;
        out.push_back(c == '/' ? '_' : c == '+' ? '-' : c);
    }
    return out;
}

// Undoes Encrypt's steps in reverse order. An empty result can mean empty input or a failure; only
// failures are logged.
std::string StringEncryption::Decrypt(const std::string& cipherText, const std::string& key) {
    if (cipherText.empty()) return "";
    if (!ValidKey(key)) {
        fx::Log::Error("[StringEncryption] no valid cipher key is set; nothing was deciphered");
        return "";
    }
    std::string b64 = cipherText;
    for (char& c : b64) c = c == '_' ? '/' : c == '-' ? '+' : c;
    // Restores the dropped padding: 22 characters get two "=". A length such as 21 would get
    // three, which Base64Decode refuses.
    if (b64.size() % 4 != 0) b64.append(4 - b64.size() % 4, '=');
    std::string bytes, plain, reason;
    if (!cipher::Base64Decode(b64, bytes)) {
        fx::Log::Warning("[StringEncryption] the cipher text is not Base64");
        return "";
    }
    if (!cipher::AesCbc(16, reinterpret_cast<const unsigned char*>(key.data()), false, bytes, plain, reason)) {
        fx::Log::Warning("[StringEncryption] the cipher text could not be deciphered: " + reason);
        return "";
    }
    return cipher::ToValidUtf8(plain);
}

std::string TextDecryptor::DecryptText(const std::string& encryptedText) { return DecryptText(encryptedText, GameSettings::Get().cipherKey); }

std::string TextDecryptor::DecryptText(const std::string& encryptedText, const std::string& password) {
    // Exceptions are turned into an error text as well, so callers see one kind of failure. They
    // have to tell it from a real text by its wording.
    try {
        std::string bytes;
        // The Base64 check comes before the key check, so bad text reports "1 error" even when the
        // key is invalid too. The compact form's "-" and "_" are not translated here.
        if (!cipher::Base64Decode(encryptedText, bytes)) return "1 error";
        if (!ValidKey(password)) return "3 error no valid key setting";
        unsigned char key[32];
        if (!DerivedKey(password, key)) return "3 error the key could not be derived";
        std::string plain, reason;
        if (!cipher::AesCbc(32, key, false, bytes, plain, reason)) return "2 error" + reason;
        return cipher::ToValidUtf8(plain);
    } catch (const std::exception& e) {
        return std::string("3 error ") + e.what();
    }
}

// Shares DerivedKey with DecryptText, so the same password gives the same key both ways. Failures
// give the empty text, not the numbered error texts.
std::string TextDecryptor::EncryptText(const std::string& plainText, const std::string& password) {
    unsigned char key[32];
    if (!ValidKey(password) || !DerivedKey(password, key)) return "";
    std::string bytes, reason;
    if (!cipher::AesCbc(32, key, true, plainText, bytes, reason)) return "";
    return cipher::Base64Encode(bytes);
}
