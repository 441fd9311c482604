#pragma once
// Start-up of the player-data side for a front end: creates the managers in the loading scene's
// order (scheduler, event bus, DataMgr, UserCacheMgr, then the asset loader) and the cloud bridge,
// and runs the loading steps: melody table, stored record, one-time cloud merge. The host that
// serves the cloud bridge's class is the front end's choice, set on the App's host transport.
// `onReady` gets the level to play once the merge has finished (or was given up).
#include <functional>
#include <string>

class UserData;

struct GameServicesConfig {
    // The cloud bridge is created; off: the record stays on the device.
    bool desktopCloud = true;
};

class GameServices {
public:
    // Call once after the App exists (its data folder holds the record).
    static void Start(const GameServicesConfig& config, std::function<void(int level)> onReady = nullptr);
    // True once the loading steps have all finished.
    static bool Ready();
    // The player record (created on first use if the loading steps have not reached it yet).
    static UserData* Record();
    // A main-sequence win: the stored level goes up by one (device at once, cloud after the merge).
    static int OnMainLevelWon();
    // Sends a cloud upload still waiting for its slot.
    static void Shutdown();
    // "cloud" beside the data folder.
    static std::string DefaultCloudDir(const std::string& dataDir);
};
