#pragma once
// The loading scene's controller. When created it brings up the process-wide managers in their
// order; on its first frame it runs the start-up queue "Loading" (melody table, stored record,
// one-time cloud merge) and then switches to the main scene "GameMain".
#include <memory>

#include "engine/scene/Component.h"

class QueueUtils;
class UIMgr;
namespace fx {
class App;
}

class Load : public fx::Component {
public:
    static inline Load* Instance = nullptr;
    static constexpr const char* kSceneName = "Load";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // 0 at start, 100 once the queue has finished.
    int currentPercentage = 0;
    std::shared_ptr<QueueUtils> queueUtils;

    // True once every start-up step has reported back.
    static bool Ready();
    // The UI root with the UI manager, kept across scene changes; the one there is when present.
    static UIMgr* CreateUIRoot(fx::App& app);
    // A new app starts again from nothing loaded.
    static void Reset();

private:
    void StartLoading();
};
