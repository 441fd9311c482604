// The text cipher on arbitrary input: error texts instead of crashes, and round trips for any text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "game/core/StringEncryption.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fx::Log::Capture quiet;
    quiet.clear();
    static const std::string key = "0123456789abcdef";
    const std::string in(reinterpret_cast<const char*>(data), size);

    TextDecryptor::DecryptText(in, key);
    StringEncryption::Decrypt(in, key);

    const std::string c = StringEncryption::Encrypt(in, key);
    if (c.find_first_of("+/=") != std::string::npos) std::abort();
    if (StringEncryption::Decrypt(c, key) != cipher::ToValidUtf8(in)) std::abort();
    if (!in.empty() && TextDecryptor::DecryptText(TextDecryptor::EncryptText(in, key), key) != cipher::ToValidUtf8(in)) std::abort();
    return 0;
}
