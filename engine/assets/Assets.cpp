/*
 * Loads assets by address across frames and shares the results by type and address. A request is
 * queued, update() holds it while a fetch is outstanding and until its frame count runs out, then
 * takes its addresses in order: an asset already in loaded_, else a LoadFile specialisation that
 * reads the file. Text found at none of its addresses may come from a mounted archive instead. The
 * request ends in its done or failed callback, or in a log line when it has no failed callback.
 * Pictures are read as far as their header at load; Sprite::pixels() decodes them later.
 */
#include "engine/assets/Assets.h"

#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/assets/Template.h"
#include "engine/log/Log.h"
#include "engine/platform/Files.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO_OVERRIDE
#define STBI_FAILURE_USERMSG
// Every picture the game ships is a PNG: the other decoders would only add to the binary.
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace fx {

// An empty root stays empty, since a lone '/' would mean the top of the file system.
void AssetSystem::setRoot(std::string root) {
    if (!root.empty() && root.back() != '/') root.push_back('/');
    root_ = std::move(root);
}

// The exact text "cannot open file" is a contract with update(): on it the request goes on to its
// next address, while another error text ends the load as Unreadable. Change both places together.
bool AssetSystem::ReadFile(const std::string& path, std::string& out, std::string& error) {
    const ReadStatus status = ReadFileBounded(path, kMaxFileBytes, out, error);
    // A missing file is reported by the load's own line; a refused one says why.
    if (status == ReadStatus::Missing) error = "cannot open file";
    return status == ReadStatus::Ok;
}

template <>
std::shared_ptr<TextAsset> AssetSystem::LoadFile<TextAsset>(const std::string& address, std::string& error) {
    auto a = std::make_shared<TextAsset>();
    if (!ReadFile(address, a->text, error)) return nullptr;
    return a;
}

template <>
std::shared_ptr<Sprite> AssetSystem::LoadFile<Sprite>(const std::string& address, std::string& error) {
    std::string bytes;
    if (!ReadFile(address, bytes, error)) return nullptr;
    // Only the header now: the size is all that layout and the draw data need.
    int w = 0, h = 0, n = 0;
    // The cast to int cannot overflow, as ReadFile stops at 16777216 bytes.
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h, &n) || w <= 0 ||
        h <= 0) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "not a picture";
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->width = w;
    s->height = h;
    // The file's bytes move into the sprite, which from here counts as drawable although rgba is
    // still empty.
    s->encoded = std::move(bytes);
    return s;
}

// Decodes at most once: both outcomes end by emptying `encoded`, so later calls return rgba at
// once and a bad picture is logged a single time. After a failure rgba is empty too, which makes
// drawable() false.
const std::vector<uint8_t>& Sprite::pixels() const {
    if (encoded.empty()) return rgba;
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, so a 64 x 32 picture gives
    // 64 * 32 * 4 = 8192 bytes. `n` receives the file's own channel count and is not used.
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(encoded.data()), static_cast<int>(encoded.size()), &w, &h, &n, 4);
    // Layout has already used the header's size, so pixels of another size are refused rather than
    // stored under the wrong width and height.
    if (!px || w != width || h != height) {
        Log::Error("[Assets] " + (address.empty() ? std::string("a picture") : address) + ": does not decode: " +
                   (px ? "its size differs from its header" : (stbi_failure_reason() ? stbi_failure_reason() : "not a picture")));
        rgba.clear();
    } else {
        rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    }
    if (px) stbi_image_free(px);
    // Swapping with a temporary gives the memory back; clear() may keep the capacity.
    std::string().swap(encoded);
    return rgba;
}

template <>
std::shared_ptr<AudioClip> AssetSystem::LoadFile<AudioClip>(const std::string& address, std::string& error) {
    std::string bytes;
    if (!ReadFile(address, bytes, error)) return nullptr;
    auto c = std::make_shared<AudioClip>();
    c->bytes.assign(bytes.begin(), bytes.end());
    size_t slash = address.find_last_of('/');
    std::string file = slash == std::string::npos ? address : address.substr(slash + 1);
    // The dot is looked for after the folder is cut off, so a dot in a folder name does no harm:
    // "v1.2/click" gives "click", and "sfx/win.big.ogg" gives "win.big".
    const size_t dot = file.find_last_of('.');
    c->name = dot == std::string::npos ? file : file.substr(0, dot);
    return c;
}

template <>
std::shared_ptr<TemplateAsset> AssetSystem::LoadFile<TemplateAsset>(const std::string& address, std::string& error) {
    std::string text;
    if (!ReadFile(address, text, error)) return nullptr;
    return TemplateAsset::Parse(text, address, error);
}

void AssetSystem::enqueue(Request r) {
    // With no latency this is 1, which the next update() counts down to 0 and completes; a latency
    // of 2 takes three updates. The count stands still while a fetch is outstanding.
    r.framesLeft = 1 + latency_;
    // Called for its side effect: the fetch starts now instead of at the next update(). The answer
    // is asked for again there.
    awaitsFetch(r);
    pending_.push_back(std::move(r));
}

// Walks the tries from r.fetching, which stays in the request so that the next call resumes at the
// same one. For tries a.bin and a.json, a.bin is asked for first; if it arrives but no such file
// exists, r.fetching becomes 1 and a.json is asked for. False means the request need not wait,
// which covers failure as well as success.
bool AssetSystem::awaitsFetch(Request& r) {
    if (!fetcher_ || r.unreachable) return false;
    const std::vector<std::string> one{r.address};
    const std::vector<std::string>& tries = r.tries.empty() ? one : r.tries;
    while (r.fetching < tries.size()) {
        const std::string& address = tries[r.fetching];
        auto it = fetched_->find(address);
        std::error_code ec;
        // On the device already (fetched earlier, or shipped with the page): nothing to ask.
        if (it == fetched_->end() && std::filesystem::exists(address, ec)) return false;
        if (it == fetched_->end()) {
            (*fetched_)[address] = Fetch::Waiting;
            // The callback holds the map weakly, so an answer that comes after the system is gone
            // finds nothing to lock and is dropped. Waiting is stored before the fetcher runs;
            // otherwise an answer given during the call would be overwritten by it.
            std::weak_ptr<std::map<std::string, Fetch>> state = fetched_;
            fetcher_(address, [state, address](bool ok) {
                if (auto s = state.lock()) (*s)[address] = ok ? Fetch::Arrived : Fetch::Failed;
            });
            it = fetched_->find(address);
        }
        if (it->second == Fetch::Waiting) return true;
        if (it->second == Fetch::Failed) {
            r.unreachable = true;
            return false;
        }
        // Arrived: this try is the one when its file is there, else the next one is asked for.
        if (loaded_.count(std::make_pair(r.type, address)) || std::filesystem::exists(address, ec)) return false;
        ++r.fetching;
    }
    // Every try has turned out to be missing; update() finds no file either and settles the
    // request.
    return false;
}

// Nothing is opened here, and mounting the same address twice has no further effect. An archive
// without a folder in its address gets an empty prefix, which matches every address.
void AssetSystem::mountArchive(const std::string& address) {
    if (hasArchive(address)) return;
    const size_t slash = address.find_last_of('/');
    archives_.push_back({address, slash == std::string::npos ? std::string() : address.substr(0, slash + 1), false, std::nullopt});
}

bool AssetSystem::hasArchive(const std::string& address) const {
    for (const Mounted& m : archives_)
        if (m.address == address) return true;
    return false;
}

// Archives are asked in mount order and the first one with the entry wins. With "levels/pack.bin"
// mounted, "levels/one.txt" is looked up as "one.txt". The result is a view, so update() copies it
// into the asset straight away.
std::optional<std::string_view> AssetSystem::fromArchive(const std::string& address) {
    if (fetcher_) return std::nullopt;
    for (Mounted& m : archives_) {
        if (address.compare(0, m.folder.size(), m.folder) != 0) continue;
        if (!m.opened) {
            // Set before the read, so an archive that is missing or damaged is not read and logged
            // again by each later load.
            m.opened = true;
            std::string bytes, error;
            const ReadStatus status = ReadFileBounded(m.address, Archive::kMaxUnpackedBytes, bytes, error);
            if (status == ReadStatus::Ok) {
                m.archive = Archive::Read(bytes, &error);
                if (!m.archive) Log::Error("[Assets] " + m.address + ": " + error + "; the loose files load instead");
            } else if (status != ReadStatus::Missing) {
                Log::Error("[Assets] " + m.address + ": " + error + "; the loose files load instead");
            }
        }
        if (!m.archive) continue;
        if (auto entry = m.archive->find(address.substr(m.folder.size()))) return entry;
    }
    return std::nullopt;
}

bool AssetSystem::isLoaded(const std::string& address) const {
    // The keys sort by type first, so an address alone cannot be looked up and the whole map is
    // scanned.
    for (const auto& [k, v] : loaded_)
        if (k.second == address) return true;
    return false;
}

void AssetSystem::update() {
    if (pending_.empty()) return;
    // One pass, both lists in request order: erasing one by one made thousands of requests quadratic.
    std::vector<Request> ready, still;
    still.reserve(pending_.size());
    for (Request& r : pending_) {
        const bool waiting = awaitsFetch(r);
        // The count must stay behind `!waiting`: latency frames begin once the fetch is settled.
        if (!waiting && --r.framesLeft <= 0) {
            ready.push_back(std::move(r));
        } else {
            still.push_back(std::move(r));
        }
    }
    // pending_ is complete again before any callback runs, so a callback may start new loads; they
    // join pending_ for a later update() and do not disturb the loop over `ready`.
    pending_ = std::move(still);
    for (Request& r : ready) {
        AssetPtr asset;
        LoadFault fault = r.unreachable ? LoadFault::Unreachable : LoadFault::Missing;
        if (r.tries.empty()) r.tries.push_back(r.address);
        for (const std::string& address : r.tries) {
            const auto key = std::make_pair(r.type, address);
            // Also serves two requests for one asset in the same frame: the first stores it and
            // the second finds it here.
            if (auto it = loaded_.find(key); it != loaded_.end()) {
                asset = it->second;
                break;
            }
            std::string error;
            asset = r.make(address, error);
            if (asset) {
                asset->address = address;
                loaded_[key] = asset;
                break;
            }
            if (error != "cannot open file") {
                // There but unreadable: the load fails rather than falling back to another form.
                Log::Error("[Assets] " + address + ": " + error);
                fault = LoadFault::Unreadable;
                break;
            }
        }
        // No file of any form there: an archive's entry stands in (files on disk come first, so
        // that a level made by hand beside the archive still wins).
        if (!asset && r.text && fault == LoadFault::Missing && !r.unreachable) {
            for (const std::string& address : r.tries) {
                auto entry = fromArchive(address);
                if (!entry) continue;
                auto t = std::make_shared<TextAsset>();
                t->text.assign(entry->data(), entry->size());
                t->address = address;
                loaded_[std::make_pair(r.type, address)] = t;
                asset = t;
                break;
            }
        }
        if (!asset) {
            if (r.failed)
                r.failed(fault);
            else
                Log::Error("Failed to load asset at path: " + r.address);
            continue;
        }
        r.done(asset);
    }
    // Dropping a failed entry lets a later load ask the fetcher again; requests that met the
    // failure keep it in their own `unreachable` flag. Arrived entries stay, so those addresses
    // are not asked for twice.
    for (auto it = fetched_->begin(); it != fetched_->end();) {
        if (it->second == Fetch::Failed) it = fetched_->erase(it);
        else ++it;
    }
}

// Matches by pointer, not address. Other holders keep the object, but a later load of its address
// makes a new one.
void AssetSystem::Release(const AssetPtr& asset) {
    if (!asset) return;
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it)
        if (it->second == asset) {
            loaded_.erase(it);
            return;
        }
}

// Queued requests are not touched and still complete, filling loaded_ again.
void AssetSystem::ReleaseAll() { loaded_.clear(); }

}  // namespace fx
