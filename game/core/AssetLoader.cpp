/*
 * Builds asset addresses, with an empty root when there is no app, and returns assets to the app's
 * store; a null asset only warns.
 */
#include "game/core/AssetLoader.h"

std::string AssetLoader::Address(const std::string& bundle, const std::string& path) const {
    fx::App* a = app();
    return (a ? a->assets().root() : std::string()) + bundle + path;
}

void AssetLoader::ReleaseAsset(const fx::AssetPtr& asset) {
    if (!asset) {
        fx::Log::Warning("Attempted to release a null asset.");
        return;
    }
    if (fx::App* a = app()) a->assets().Release(asset);
}
