// The player-record reader on stored texts: never crashes, and afterwards the store always holds a
// readable record while an unreadable text is kept under a backup key.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/data/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fx::App app;  // no data folder: the store stays in memory
    static fx::Log::Capture quiet;
    quiet.clear();
    const std::string text(reinterpret_cast<const char*>(data), size);

    UserRunData direct;
    std::string error;
    const bool readable = RecordJson<UserRunData>::Read(text, direct, error);
    if (readable) {
        UserRunData again;
        if (!RecordJson<UserRunData>::Read(RecordJson<UserRunData>::Write(direct), again, error) || !(again == direct)) std::abort();
    }

    app.prefs().DeleteAll();
    app.prefs().SetString("UserData", text);
    {
        UserData u(app);
        u.GetData();
        u.AddLevel(1);
        u.SubGoldNum(5);
        u.AddeveryDay();
    }
    UserRunData stored;
    if (!RecordJson<UserRunData>::Read(app.prefs().GetString("UserData"), stored, error)) std::abort();
    // An unreadable non-empty text must survive under a backup key.
    if (!readable && !text.empty() && app.prefs().size() < 2) std::abort();
    return 0;
}
