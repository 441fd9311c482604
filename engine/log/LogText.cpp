/*
 * Copies the text byte by byte up to maxChars bytes; the dots come on top, so a cut result can
 * reach maxChars + 3.
 */
#include "engine/log/LogText.h"

#include <algorithm>

namespace fx {

std::string LogSafeText(const std::string& text, size_t maxChars) {
    std::string out;
    out.reserve(std::min(text.size(), maxChars + 3));
    for (size_t i = 0; i < text.size(); ++i) {
        if (out.size() >= maxChars) {
            // Do not cut a UTF-8 sequence in half.
            while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
            // The loop stops at the lead byte, which goes with its sequence, even one that was
            // complete.
            if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
            out += "...";
            return out;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
    }
    return out;
}

}  // namespace fx
