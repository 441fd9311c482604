#pragma once
// The loading scene's controller. When created it brings up the process-wide managers in their
// order, keeps the UI root (and under it the loading cover) across the scene change and starts
// the host's services. On its first frame it checks the login, then counts 0 to 100 % over
// 2.5 s while the start-up queue "Loading" runs, and switches to the main scene "GameMain" when
// the count ends, whatever the queue has done by then.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"

class QueueUtils;
class IButton;

class Load : public fx::Component {
public:
    static inline Load* Instance = nullptr;
    static constexpr const char* kSceneName = "Load";
    static constexpr float kProgressSeconds = 2.5f;
    // The cover's template, under the asset root.
    static constexpr const char* kCoverAddress = "Interface/UILoading.tpl";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    fx::Weak<fx::Node> uiRoot;
    fx::Weak<fx::Text> loadingText;
    fx::Weak<IButton> btnLogin;
    fx::Weak<fx::Node> loadNode;
    fx::Weak<fx::Image> progressFill;  // the bar under the percentage

    int currentPercentage = 0;
    std::shared_ptr<QueueUtils> queueUtils;

    // True once every start-up step has reported back.
    static bool Ready();
    // A new app starts again from nothing loaded.
    static void Reset();

private:
    void StartLoading();
    void ShowPercentage();
    void BuildCover();
    bool started_ = false;
    fx::TweenHandle progress_;
};
