#pragma once
// The reward toasts: one floating toast per reward, each further one verticalSpacing lower than
// those still on screen. Opening it again while it is open adds the new toasts below.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "game/core/BaseUI.h"
#include "game/screens/ItemToastNode.h"
#include "game/screens/ToastData.h"

class PanelItemTips : public BaseUI {
public:
    std::string toastTemplate = "Interface/ItemToastNode.tpl";  // under the asset root
    fx::Weak<fx::Node> container;
    float startPosY = 0.0f;
    float verticalSpacing = 80.0f;

    std::vector<fx::Weak<ItemToastNode>> _activeToasts;
    int _pendingCount = 0;
    std::function<void()> _onAllCompleteCallback;

    void Init(const UIParams& list) override;
    void RefreshView(UIID uid, UIID fromId, const Action& callback, const UIParams& list) override;
    void AddToasts(const ToastList& list, std::function<void()> onAllComplete = nullptr);
    void AddToast(const ToastData& data, std::function<void()> onAllComplete = nullptr);
    void ClearAll();

private:
    void ShowToast(const ToastData& data);
    void Flush();
    void OnToastDone(ItemToastNode* toast);

    fx::TemplatePtr _template;
    bool _loading = false;
    std::vector<ToastData> _waiting;  // asked for before the template arrived
};
