#include "game/core/AssetLoader.h"

std::string AssetLoader::Address(const std::string& bundle, const std::string& path) {
    return fx::App::Get().assets().root() + bundle + path;
}

void AssetLoader::ReleaseAsset(const fx::AssetPtr& asset) {
    if (!asset) {
        fx::Log::Warning("Attempted to release a null asset.");
        return;
    }
    fx::App::Get().assets().Release(asset);
}
