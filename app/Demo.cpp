/*
 * Turns a view name into an id, creates whichever managers do not exist yet, and asks the UI
 * manager to open the view with sample arguments. Each manager is made only while its Instance is
 * null, so the call works over a bare scene as well as over one already set up. Component types
 * are registered before the first node is built. A true result means the opening was requested,
 * not that the view is on screen.
 */
#include "app/Demo.h"

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/ui/UI.h"
#include "game/core/AssetLoader.h"
#include "game/core/AudioMgr.h"
#include "game/core/CanvasScreenAdapter.h"
#include "game/core/CoreComponents.h"
#include "game/core/EventMgr.h"
#include "game/core/IScheduler.h"
#include "game/core/Texts.h"
#include "game/core/UIMgr.h"
#include "game/data/UserCacheMgr.h"
#include "game/demo/DemoComponents.h"
#include "game/screens/PanelSkills.h"
#include "game/screens/ToastData.h"

namespace {
// What the game would hand these views when it opens them.
UIParams SamplePayload(UIID id) {
    // Arguments are positional, so their order and exact types matter. An id without a case opens
    // with no arguments.
    switch (id) {
        case UIID::PanelDefeat: return {int32_t{14}, Action([] { fx::Log::Info("[Demo] revive"); })};
        case UIID::PanelTips: return {Tr(TextId::GameSkillBusy)};
        case UIID::PanelItemTips: return {ToastList{{true, 0, 50}, {true, 2, 1}, {false, 1, 1}}};
        case UIID::PanelSkills: return {int32_t{1}, PanelSkills::SkillCallback([](int32_t) {})};
        default: return {};
    }
}
}  // namespace

bool OpenDemo(fx::App& app, const std::string& name) {
    const auto id = UIIDFromName(name);
    // Checked before anything is created, so a bad name leaves the scene as it was. UINone is
    // refused too: it resolves as a name but stands for no view.
    if (!id || *id == UIID::UINone) {
        fx::Log::Error("[Demo] no view named \"" + name + "\" (try PanelDemo)");
        return false;
    }
    RegisterCoreComponents(app.components());
    RegisterDemoComponents(app.components());
    if (!IScheduler::Instance) IScheduler::Create(app);  // the start-up order: scheduler, then the bus
    if (!EventMgr::Instance) EventMgr::Create();
    if (!AssetLoader::Instance) AssetLoader::Create(app);
    fx::Scene& scene = app.scene();
    // The second line goes through Instance, so the component must have set it by the time
    // addComponent returns. The stored sound switches are applied only to a manager made here.
    if (!AudioMgr::Instance) {
        scene.createNode("AudioMgr")->addComponent<AudioMgr>();
        AudioMgr::Instance->SetSoundSwitches(UserCacheMgr::SoundSwitches());
    }

    UIMgr* mgr = UIMgr::Instance;
    if (!mgr) {
        fx::Node* root = scene.createNode("UIRoot");
        root->layer = 5;
        root->dontDestroyOnLoad = true;
        root->addComponent<fx::RectTransform>();
        root->addComponent<fx::Canvas>();
        root->addComponent<CanvasScreenAdapter>();
        // uiRoot is assigned after the component is added, so UIMgr cannot count on it while it is
        // being added.
        mgr = scene.createNode("UIMgr", root)->addComponent<UIMgr>();
        mgr->uiRoot = root;
    }
    mgr->SetCamera(fx::Camera::main(scene));
    // A view with no configuration gets a plain pop-layer entry first; one that has its own keeps
    // it.
    if (!mgr->GetUIConf(*id)) mgr->uiConfigs.push_back(UIConf{*id, OrderLayer::pop, false, IGameBundle::Interface});
    mgr->OpenView(*id, UIID::UINone, SamplePayload(*id));
    fx::Log::Info("[Demo] opening " + name);
    return true;
}
