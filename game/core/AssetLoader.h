#pragma once
// Assets outside the scenes, fetched by group and path. The address is the asset root, the group
// name and the path with nothing between them: root + "Cfgs" + "/MusicCfg.json". Completions
// arrive on a later frame; a failed load logs "Failed to load asset at path: <address>" and does
// not call back, unless the caller passes `failed` (called after the same log line).
#include <functional>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/log/Log.h"
#include "game/core/IGameBundle.h"
#include "game/core/Singleton.h"

template <class T>
using LoadObj = std::function<void(std::shared_ptr<T>)>;

class AssetLoader : public StageAllSceneSingletonVisible<AssetLoader> {
public:
    static const char* ClassFullName() { return "Core.Mgr.AssetLoader"; }

    // The full address of a path in a group.
    std::string Address(const std::string& bundle, const std::string& path) const;
    std::string Address(IGameBundle bundle, const std::string& path) const { return Address(BundleName(bundle), path); }

    template <class T>
    void LoadRes(IGameBundle bundle, const std::string& path, LoadObj<T> handle, std::function<void()> failed = nullptr) {
        Start<T>(Address(bundle, path), std::move(handle), std::move(failed));
    }
    template <class T>
    void LoadRes(const std::string& bundle, const std::string& path, LoadObj<T> handle, std::function<void()> failed = nullptr) {
        Start<T>(Address(bundle, path), std::move(handle), std::move(failed));
    }
    void LoadTemplate(IGameBundle bundle, const std::string& path, LoadObj<fx::TemplateAsset> handle, std::function<void()> failed = nullptr) {
        Start<fx::TemplateAsset>(Address(bundle, path), std::move(handle), std::move(failed));
    }
    void LoadSprite(const std::string& bundle, const std::string& path, LoadObj<fx::Sprite> handle, std::function<void()> failed = nullptr) {
        Start<fx::Sprite>(Address(bundle, path), std::move(handle), std::move(failed));
    }
    void ReleaseAsset(const fx::AssetPtr& asset);

private:
    template <class T>
    void Start(const std::string& address, LoadObj<T> handle, std::function<void()> failed) {
        fx::App* a = app();
        if (!a) {
            fx::Log::Error("Failed to load asset at path: " + address);
            if (failed) failed();
            return;
        }
        a->assets().Load<T>(
            address,
            [handle = std::move(handle)](std::shared_ptr<T> a) {
                if (handle) handle(std::move(a));
            },
            [address, failed = std::move(failed)] {
                fx::Log::Error("Failed to load asset at path: " + address);
                if (failed) failed();
            });
    }
};
