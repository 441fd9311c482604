#pragma once
// A whole file's bytes for a test to check; empty when it cannot be read, so the checks that
// follow fail on their own terms.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fxtest {

inline std::string ReadFileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace fxtest
