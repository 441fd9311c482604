#pragma once
// Outside texts (host answers, keys read from a file) cut to a printable, bounded form for log lines.
#include <cstddef>
#include <string>

namespace fx {

// Control characters become '?'; a longer text ends in "..." without cutting a UTF-8 sequence.
std::string LogSafeText(const std::string& text, size_t maxChars = 200);

}  // namespace fx
