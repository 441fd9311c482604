#pragma once
// Opens and closes every view by identifier: loads its template on first use, places it under a
// parent, gives its canvas a sorting order on its layer, initialises it with the payload,
// announces OPENUI, plays the opening animation; on close plays the closing animation, caches
// or destroys the view and announces CLOSEUI. Requests for a view whose open is in flight wait
// in a list and are re-issued one per shown view.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/camera/Camera.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UI.h"
#include "game/core/BaseUI.h"
#include "game/core/Texts.h"
#include "game/core/UIConf.h"

class UIMgr : public fx::Component {
public:
    static inline UIMgr* Instance = nullptr;
    static constexpr const char* kTemplateExtension = ".tpl";

    fx::Weak<fx::Node> uiRoot;     // default parent of views (the manager's parent when unset)
    fx::Weak<fx::Node> uiLoading;  // the loading cover
    std::vector<UIConf> uiConfigs = DefaultUIConfigs();
    fx::Weak<fx::Camera> camera;
    std::map<UIID, fx::Weak<BaseUI>> uistatck;
    std::map<UIID, fx::Weak<BaseUI>> uichace;
    std::map<OrderLayer, int> orderMap;
    std::deque<UIConfig> watingOpen;
    fx::vec3 OnePointOne{1.05f, 1.05f, 1.05f};
    std::map<UIID, bool> openFlags;

    void OpenView(UIID uid, UIID fromId, fx::Node* parent, const Action& callback, UIParams list);
    void OpenView(UIID uid, UIID fromId, UIParams list = {});
    void OpenView(UIID uid, UIID fromId, fx::Node* parent, UIParams list);
    void OpenView(UIID uid, UIID fromId, const Action& callback, UIParams list);
    void Toast(UIParams list);
    void Preload(UIID uid, const Action& callback);
    void CloseView(BaseUI* ui);
    void CloseView(BaseUI* ui, EventParams& list);
    void CloseViewById(UIID uid);
    void CloseViewById(UIID uid, EventParams& list);
    BaseUI* GetViewById(UIID uid) const;
    template <class T>
    T* GetView(UIID uid) const {
        return dynamic_cast<T*>(GetViewById(uid));
    }
    bool HasView(UIID uiid) const;
    const UIConf* GetUIConf(UIID uid) const;
    fx::Node* GetUILoading() const { return uiLoading.get(); }
    void UpdateRootPanelOrder(OrderLayer IGameUILayer, fx::Canvas* canvas);
    void SetCamera(fx::Camera* cam) { camera = cam; }
    // The template address of a view: group name + "/" + view name + ".tpl".
    static std::string ViewPath(const UIConf& cfg) { return "/" + cfg.GetName() + kTemplateExtension; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The string table lives as long as the interface does (none made when one exists already).
    std::unique_ptr<Texts> texts_;
    void showCreated(const UIConfig& req, const fx::TemplateAsset& tpl);
    void showReused(const UIConfig& req, BaseUI* view);
    void enterOpen(UIID uid, BaseUI* view);
    bool isOpen(const BaseUI* view) const;
    void leaveOpen(const BaseUI* view);
    void raise(EventName name, EventParams params);
    void retryWaiting();
    void playOpen(BaseUI* view);
    void playClose(BaseUI* view, EventParams payload);
    void finish(fx::Weak<BaseUI> view, UIID uid, EventParams payload);
    fx::Node* parentOr(fx::Node* parent) const;

    // Older instances of showMult views still open (the map holds the newest).
    std::vector<fx::Weak<BaseUI>> _moreOpen;
};
