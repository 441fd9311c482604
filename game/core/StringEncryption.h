#pragma once
// A compact cipher text safe in web addresses and file names: AES-128-CBC (PKCS#7, zero vector)
// keyed by the 16-character cipher key setting, Base64 without "=" and with "-" and "_" for "+"
// and "/".
#include <string>

class StringEncryption {
public:
    static std::string Encrypt(const std::string& plainText);
    // A damaged cipher text gives the empty text (and a warning in the log).
    static std::string Decrypt(const std::string& cipherText);
    // The same with an explicit key (16 bytes).
    static std::string Encrypt(const std::string& plainText, const std::string& key);
    static std::string Decrypt(const std::string& cipherText, const std::string& key);
};

// Decrypts a password-protected text: standard Base64, a 256-bit key from PBKDF2-HMAC-SHA1 of the
// key setting (16 zero bytes of salt, 10000 rounds), AES-256-CBC with a zero vector. Failures come
// back as texts: "1 error" (not Base64), "2 error<reason>" (decryption), "3 error <reason>".
class TextDecryptor {
public:
    static std::string DecryptText(const std::string& encryptedText);
    static std::string DecryptText(const std::string& encryptedText, const std::string& password);
    // The matching encryption, for tools and tests.
    static std::string EncryptText(const std::string& plainText, const std::string& password);
};

namespace cipher {
std::string Base64Encode(const std::string& bytes);
// Strict standard Base64 (whitespace is skipped); false when the text is not Base64.
bool Base64Decode(const std::string& text, std::string& out);
// Replaces invalid UTF-8 sequences with U+FFFD.
std::string ToValidUtf8(const std::string& bytes);
}  // namespace cipher
