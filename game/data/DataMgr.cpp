/*
 * Queues one loading step that fetches the melody table and parses it into _gameData, after which
 * the queue goes on to the caller's callback. A missing loader, a failed load or a text that does
 * not parse leaves _gameData as it was, and the step still reports done so that start-up cannot
 * hang on it.
 */
#include "game/data/DataMgr.h"

#include <memory>

#include "engine/log/Log.h"
#include "game/core/AssetLoader.h"
#include "game/core/QueueUtils.h"

void DataMgr::preload(std::function<void()> callback) {
    auto queue = std::make_shared<QueueUtils>("dataQueue");
    fx::Weak<DataMgr> self(this);
    queue->Eenqueue([self](QueueUtils::Continuation done) {
        AssetLoader* loader = AssetLoader::Instance;
        if (!loader) {
            fx::Log::Error("[DataMgr] no asset loader; the melody table is not loaded");
            done();
            return;
        }
        loader->LoadRes<fx::TextAsset>(
            IGameBundle::Cfgs, "/MusicCfg.json",
            [self, done](std::shared_ptr<fx::TextAsset> asset) {
                if (asset && self) {
                    std::string error;
                    if (auto table = GameData::Parse(asset->text, &error)) self->_gameData = std::move(table);
                    else fx::Log::Error("[DataMgr] " + asset->address + " is not a melody table: " + error);
                    // The parsed table holds its own copies of the strings, so the asset is not
                    // needed any longer.
                    if (AssetLoader::Instance) AssetLoader::Instance->ReleaseAsset(asset);
                }
                done();
            },
            // A missing table still lets start-up go on.
            done);
    });
    queue->AddCallback(std::move(callback));
    queue->asynRun(true);
}

const std::vector<MusicCfg>& DataMgr::GetMusicCfgs() const {
    static const std::vector<MusicCfg> none;
    return _gameData ? _gameData->MusicCfg : none;
}
