/*
 * Turns lists of rewards into floating toasts and reports once when the last one is done. Init and
 * RefreshView both feed AddToasts, which counts the toasts as pending and passes each to
 * ShowToast. Until the toast template has loaded, requests wait in _waiting, and Flush replays
 * them. Each finished or failed toast ends in OnToastDone, which lowers the count and fires the
 * stored callback at zero.
 */
#include "game/screens/PanelItemTips.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/scene/Node.h"

namespace {
const ToastList* ListAt(const UIParams& list) { return UIParamAs<ToastList>(list, 0); }
}  // namespace

void PanelItemTips::Init(const UIParams& list) {
    if (const ToastList* l = ListAt(list)) AddToasts(*l);
}

void PanelItemTips::RefreshView(UIID, UIID, const Action&, const UIParams& list) {
    if (const ToastList* l = ListAt(list)) AddToasts(*l);
}

void PanelItemTips::AddToasts(const ToastList& list, std::function<void()> onAllComplete) {
    // A call without a callback keeps the one stored earlier.
    if (onAllComplete) _onAllCompleteCallback = std::move(onAllComplete);
    // The whole list is counted before the first toast is shown, because a failing ShowToast calls
    // OnToastDone at once and could otherwise reach zero with toasts still to come.
    _pendingCount += static_cast<int>(list.size());
    for (const ToastData& d : list) ShowToast(d);
}

void PanelItemTips::AddToast(const ToastData& data, std::function<void()> onAllComplete) { AddToasts({data}, std::move(onAllComplete)); }

// Drops the stored callback without calling it.
void PanelItemTips::ClearAll() {
    for (const auto& w : _activeToasts)
        if (ItemToastNode* t = w.get()) t->node()->scene()->destroy(t->node());
    _activeToasts.clear();
    _waiting.clear();
    _pendingCount = 0;
    _onAllCompleteCallback = nullptr;
}

void PanelItemTips::ShowToast(const ToastData& data) {
    if (!_template) {
        _waiting.push_back(data);
        // Only the first request starts the load; later ones just queue behind it.
        if (_loading || !app()) return;
        _loading = true;
        fx::Weak<PanelItemTips> self(this);
        app()->assets().Load<fx::TemplateAsset>(app()->assets().root() + toastTemplate, [self](std::shared_ptr<fx::TemplateAsset> t) {
            PanelItemTips* v = self.get();
            if (!v) return;
            v->_loading = false;
            v->_template = std::move(t);
            v->Flush();
        });
        return;
    }
    fx::Node* parent = container ? container.get() : node();
    fx::Node* n = fx::Instantiate(*node()->scene(), *_template, parent);
    ItemToastNode* toast = n ? n->getComponent<ItemToastNode>() : nullptr;
    if (!toast) {
        if (n) n->scene()->destroy(n);
        OnToastDone(nullptr);
        return;
    }
    // With the default spacing of 80 and two toasts still active, the next one sits at startPosY -
    // 160.
    if (auto* r = n->getComponent<fx::RectTransform>())
        r->anchoredPosition = {0.0f, startPosY - verticalSpacing * static_cast<float>(_activeToasts.size())};
    _activeToasts.emplace_back(toast);
    fx::Weak<PanelItemTips> self(this);
    fx::Weak<ItemToastNode> me(toast);
    toast->Show(data, [self, me] {
        if (PanelItemTips* v = self.get()) v->OnToastDone(me.get());
    });
}

void PanelItemTips::Flush() {
    std::vector<ToastData> waiting;
    // The queue is emptied first, since ShowToast may push to _waiting while this loop runs.
    waiting.swap(_waiting);
    for (const ToastData& d : waiting) ShowToast(d);
}

void PanelItemTips::OnToastDone(ItemToastNode* toast) {
    _activeToasts.erase(std::remove_if(_activeToasts.begin(), _activeToasts.end(),
                                       [toast](const fx::Weak<ItemToastNode>& w) { return !w || w.get() == toast; }),
                        _activeToasts.end());
    if (--_pendingCount <= 0) {
        // Moved out before the call, so the callback can add new toasts with a callback of their
        // own.
        auto cb = std::move(_onAllCompleteCallback);
        _onAllCompleteCallback = nullptr;
        if (cb) cb();
    }
}
