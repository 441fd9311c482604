#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace fx {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Prefs::DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/flyout";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/flyout";
    return "./flyout-data";
}

namespace {
// A rename or unlink is durable only once the folder holding the entry is synced.
void SyncFolderOf(const std::string& path) {
    const std::string dir = fs::path(path).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}
}  // namespace

bool Prefs::WriteFileAtomic(const std::string& path, const std::string& data, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("open");
    size_t off = 0;
    while (off < data.size()) {
        const ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail("write");
        }
        off += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("fsync");
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
    SyncFolderOf(path);
    return true;
}

bool Prefs::RemoveFileDurable(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        if (error) *error = std::string("unlink: ") + std::strerror(errno);
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool Prefs::MakeFolders(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (fs::is_directory(path)) return true;
    if (error) *error = ec ? ec.message() : "not a folder";
    return false;
}

bool Prefs::open(const std::string& path) {
    entries_.clear();
    path_.clear();
    std::error_code ec;
    const fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    if (ec) {
        Log::Error("[Prefs] cannot create the data folder " + p.parent_path().string() + ": " + ec.message());
        return false;
    }
    path_ = path;
    if (!fs::exists(p, ec)) return true;

    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const json doc = json::parse(ss.str(), nullptr, false);
    bool ok = in.good() || in.eof();
    if (ok && doc.is_object()) {
        for (const auto& [k, v] : doc.items()) {
            if (!v.is_object() || !v.contains("t") || !v.contains("v")) {
                ok = false;
                break;
            }
            const json& t = v["t"];
            const json& val = v["v"];
            if (t == "s" && val.is_string()) entries_[k] = val.get<std::string>();
            else if (t == "i" && val.is_number_integer() && val.get<long long>() >= INT32_MIN && val.get<long long>() <= INT32_MAX)
                entries_[k] = static_cast<int32_t>(val.get<long long>());
            else if (t == "f" && val.is_number()) entries_[k] = val.get<float>();
            else {
                ok = false;
                break;
            }
        }
    } else {
        ok = false;
    }
    if (!ok) {
        entries_.clear();
        const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        std::string aside = path + ".unreadable-" + std::to_string(stamp);
        for (int i = 1; fs::exists(aside, ec); ++i) aside = path + ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(i);
        fs::rename(p, aside, ec);
        Log::Error("[Prefs] could not read " + path + "; kept it as " + aside + " and started empty");
    }
    return true;
}

bool Prefs::persist() {
    if (path_.empty()) return false;
    json doc = json::object();
    for (const auto& [k, v] : entries_) {
        if (auto* s = std::get_if<std::string>(&v)) doc[k] = {{"t", "s"}, {"v", *s}};
        else if (auto* i = std::get_if<int32_t>(&v)) doc[k] = {{"t", "i"}, {"v", *i}};
        else {
            const float f = std::get<float>(v);
            doc[k] = {{"t", "f"}, {"v", std::isfinite(f) ? f : 0.0f}};
        }
    }
    std::string error;
    lastWriteOk_ = WriteFileAtomic(path_, doc.dump(), &error);
    if (!lastWriteOk_) Log::Error("[Prefs] could not write " + path_ + ": " + error);
    return lastWriteOk_;
}

void Prefs::SetString(const std::string& k, const std::string& v) {
    entries_[k] = v;
    persist();
}
void Prefs::SetInt(const std::string& k, int32_t v) {
    entries_[k] = v;
    persist();
}
void Prefs::SetFloat(const std::string& k, float v) {
    entries_[k] = v;
    persist();
}
std::string Prefs::GetString(const std::string& k, const std::string& d) const {
    auto it = entries_.find(k);
    if (it == entries_.end()) return d;
    auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : d;
}
int32_t Prefs::GetInt(const std::string& k, int32_t d) const {
    auto it = entries_.find(k);
    if (it == entries_.end()) return d;
    auto* s = std::get_if<int32_t>(&it->second);
    return s ? *s : d;
}
float Prefs::GetFloat(const std::string& k, float d) const {
    auto it = entries_.find(k);
    if (it == entries_.end()) return d;
    auto* s = std::get_if<float>(&it->second);
    return s ? *s : d;
}
void Prefs::DeleteKey(const std::string& k) {
    if (entries_.erase(k)) persist();
}
void Prefs::DeleteAll() {
    entries_.clear();
    persist();
}
bool Prefs::Save() { return lastWriteOk_; }

}  // namespace fx
