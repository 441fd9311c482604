#pragma once
// Assets by address: the call returns at once and the callback runs on a later frame. A missing
// address logs "Failed to load asset at path: <address>" (unless the caller handles failures) and
// never calls back. A loaded asset is shared until released; loading it again returns it.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/Archive.h"
#include "engine/assets/Asset.h"

namespace fx {

// Why a load failed: no file at the address, a file there that cannot be read as the asset, or a
// fetch that did not bring the file (offline, an error answer, a cut body), which may work later.
enum class LoadFault { Missing, Unreadable, Unreachable };

class AssetSystem {
public:
    // Folder prefix of every address; ends with '/'.
    void setRoot(std::string root);
    const std::string& root() const { return root_; }
    // Extra frames before a load completes (tests).
    void setLatencyFrames(int frames) { latency_ = frames < 0 ? 0 : frames; }
    // Where files arrive some time after they are asked for (a browser fetching them by address):
    // asked once per address, the fetcher calls `arrived` on the main thread, true when the file
    // can now be read (or the server has no such file), false when it could not be fetched (those
    // loads fail as unreachable, and a later load asks again). Loads of that address wait until
    // then. A load with several tries asks for them in order, each only once the one before it
    // turned out to be missing, so that the packed form alone crosses the network.
    using Fetcher = std::function<void(const std::string& address, std::function<void(bool ok)> arrived)>;
    void setFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }
    // An archive file whose entries stand in for the files beside it: a text load that finds
    // no file at any of its addresses reads the archive's entry of that name (relative to the
    // archive's folder). Opened when first needed; a missing archive is no error (the loose files load as before), a
    // damaged one is logged once and skipped. Pages fetching by address never open archives:
    // there each file comes on its own, when it is needed.
    void mountArchive(const std::string& address);
    bool hasArchive(const std::string& address) const;

    template <class T>
    void Load(const std::string& address, std::function<void(std::shared_ptr<T>)> done, std::function<void()> failed = nullptr) {
        request<T>(address, {}, std::move(done), Untold(std::move(failed)));
    }
    template <class T>
    void Load(const std::string& address, std::function<void(std::shared_ptr<T>)> done, std::function<void(LoadFault)> failed) {
        request<T>(address, {}, std::move(done), std::move(failed));
    }
    // Loads the first of `tries` that exists (a shipped form before its source form, say); a
    // failure is reported under `address`, which is tried last when `tries` does not hold it.
    template <class T>
    void LoadFirst(std::vector<std::string> tries, const std::string& address, std::function<void(std::shared_ptr<T>)> done,
                   std::function<void()> failed = nullptr) {
        LoadFirst<T>(std::move(tries), address, std::move(done), Untold(std::move(failed)));
    }
    template <class T>
    void LoadFirst(std::vector<std::string> tries, const std::string& address, std::function<void(std::shared_ptr<T>)> done,
                   std::function<void(LoadFault)> failed) {
        if (std::find(tries.begin(), tries.end(), address) == tries.end()) tries.push_back(address);
        request<T>(address, std::move(tries), std::move(done), std::move(failed));
    }
    // Gives an asset back; the memory goes when the last holder lets go.
    void Release(const AssetPtr& asset);
    void ReleaseAll();
    // The asset at `address` when it is loaded already, else null (no load starts).
    template <class T>
    std::shared_ptr<T> Find(const std::string& address) const {
        auto it = loaded_.find(std::make_pair(std::type_index(typeid(T)), address));
        return it == loaded_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    size_t loadedCount() const { return loaded_.size(); }
    size_t pendingCount() const { return pending_.size(); }
    bool isLoaded(const std::string& address) const;

    // Runs once per frame: completes the loads whose latency has passed.
    void update();

    // Reads an address into an asset of type T (specialised per asset type).
    template <class T>
    static std::shared_ptr<T> LoadFile(const std::string& address, std::string& error);
    // Reads a regular file of at most kMaxFileBytes; anything else fails with the reason.
    static bool ReadFile(const std::string& path, std::string& out, std::string& error);
    // The largest asset file read (the level text's own limit).
    static constexpr size_t kMaxFileBytes = 16u << 20;

private:
    struct Request {
        std::type_index type = std::type_index(typeid(void));
        std::string address;
        std::function<void(const AssetPtr&)> done;
        std::function<void(LoadFault)> failed;
        std::function<AssetPtr(const std::string&, std::string&)> make;
        bool text = false;  // a text asset, which an archive entry can stand in for
        std::vector<std::string> tries;  // addresses to try in order; empty: `address` alone
        int framesLeft = 0;
        size_t fetching = 0;       // the try whose fetch it waits for
        bool unreachable = false;  // its fetch failed
    };
    static std::function<void(LoadFault)> Untold(std::function<void()> failed) {
        if (!failed) return nullptr;
        return [failed = std::move(failed)](LoadFault) { failed(); };
    }
    template <class T>
    void request(const std::string& address, std::vector<std::string> tries, std::function<void(std::shared_ptr<T>)> done,
                 std::function<void(LoadFault)> failed) {
        Request r;
        r.type = std::type_index(typeid(T));
        r.address = address;
        r.tries = std::move(tries);
        r.done = [done = std::move(done)](const AssetPtr& a) {
            if (done) done(std::static_pointer_cast<T>(a));
        };
        r.failed = std::move(failed);
        r.make = [](const std::string& addr, std::string& error) -> AssetPtr { return LoadFile<T>(addr, error); };
        r.text = std::is_same_v<T, TextAsset>;
        enqueue(std::move(r));
    }
    void enqueue(Request r);
    // Starts the fetches a request needs and tells whether it still waits for one.
    bool awaitsFetch(Request& r);
    std::optional<std::string_view> fromArchive(const std::string& address);
    struct Mounted {
        std::string address, folder;  // the archive file; its folder, ending with '/'
        bool opened = false;
        std::optional<Archive> archive;
    };
    std::vector<Mounted> archives_;
    std::string root_;
    int latency_ = 0;
    std::vector<Request> pending_;
    Fetcher fetcher_;
    enum class Fetch { Waiting, Arrived, Failed };
    // Shared with the fetcher's callbacks, which may outlive this system.
    std::shared_ptr<std::map<std::string, Fetch>> fetched_ = std::make_shared<std::map<std::string, Fetch>>();
    std::map<std::pair<std::type_index, std::string>, AssetPtr> loaded_;
};

}  // namespace fx
