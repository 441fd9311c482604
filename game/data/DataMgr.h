#pragma once
// Loads the melody table at start-up and hands it out.
#include <functional>
#include <optional>
#include <vector>

#include "game/core/Singleton.h"
#include "game/data/MusicCfg.h"

class DataMgr : public StageAllSceneSingletonVisible<DataMgr> {
public:
    static const char* ClassFullName() { return "DataMgr"; }
    // Loads the table and then calls `callback` (also when the table could not be loaded).
    void preload(std::function<void()> callback);
    // The melodies in file order; empty when the table did not load.
    const std::vector<MusicCfg>& GetMusicCfgs() const;

    std::optional<GameData> _gameData;
};
