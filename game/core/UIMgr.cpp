/*
 * Runs each view through opening, showing and closing. OpenView queues a request while the same
 * identifier is in flight, refreshes a view already open, reuses a cached one, or loads a template
 * and continues in showCreated. Closing first takes the view off the open records, then plays its
 * animation and ends in finish, which caches or destroys it. The flags in openFlags, the maps
 * uistatck and uichace and the counters in orderMap are shared by these steps, so the order in
 * which they change matters. Views are held weakly because listeners and view hooks may remove
 * them midway.
 */
#include "game/core/UIMgr.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/core/AssetLoader.h"

using fx::Node;

void UIMgr::Awake() {
    // An existing string table is used as it is; otherwise this manager owns the new one and it
    // goes away with the manager.
    if (!Texts::Instance) texts_ = std::make_unique<Texts>(*app());
}

void UIMgr::Start() {
    Instance = this;
    // A root assigned beforehand is kept; otherwise the parent serves, or the manager's own node
    // when it has no parent.
    if (!uiRoot) uiRoot = node()->parent() ? node()->parent() : node();
}

void UIMgr::OnDestroy() {
    // The test keeps a manager that has since taken over the static pointer from being
    // unregistered by the old one.
    if (Instance == this) Instance = nullptr;
}

// ------------------------------------------------------------------ lookups

const UIConf* UIMgr::GetUIConf(UIID uid) const {
    // The first match wins. The result points into uiConfigs, so it must not be kept across a
    // change to that vector.
    for (const UIConf& c : uiConfigs)
        if (c.uiid == uid) return &c;
    return nullptr;
}

BaseUI* UIMgr::GetViewById(UIID uid) const {
    auto it = uistatck.find(uid);
    if (it == uistatck.end()) return nullptr;
    BaseUI* v = it->second.get();
    // A view waiting to be destroyed counts as not open, so a new request does not refresh
    // something about to vanish.
    return v && !v->destroyPending() ? v : nullptr;
}

bool UIMgr::HasView(UIID uiid) const {
    const Node* root = uiRoot.get();
    if (!root) return false;
    // The search goes by node name among the root's direct children, relying on showCreated naming
    // each instance after its identifier. A view opened under another parent is not found here.
    const std::string name = UIIDName(uiid);
    for (size_t i = 0; i < root->childCount(); ++i)
        if (root->child(i)->name == name && !root->child(i)->destroyPending()) return true;
    return false;
}

Node* UIMgr::parentOr(Node* parent) const {
    if (parent) return parent;
    if (uiRoot) return uiRoot.get();
    return node()->parent() ? node()->parent() : node();
}

void UIMgr::UpdateRootPanelOrder(OrderLayer IGameUILayer, fx::Canvas* canvas) {
    auto it = orderMap.find(IGameUILayer);
    int order = static_cast<int>(IGameUILayer);
    // The counter starts at the layer's base value: the first view on pop gets 100, the next 101.
    // CloseView counts it down again.
    if (it != orderMap.end()) order = ++it->second;
    else orderMap[IGameUILayer] = order;
    if (canvas) canvas->sortingOrder = order;
}

void UIMgr::raise(EventName name, EventParams params) {
    if (!EventMgr::Instance) return;
    UEvent evt;
    evt.eventType = name;
    evt.eventParams = std::move(params);
    EventMgr::Instance->DispatchEvent(evt, this);
}

// ------------------------------------------------------------------ open

void UIMgr::OpenView(UIID uid, UIID fromId, UIParams list) { OpenView(uid, fromId, uiRoot.get(), Action(), std::move(list)); }
void UIMgr::OpenView(UIID uid, UIID fromId, Node* parent, UIParams list) { OpenView(uid, fromId, parent, Action(), std::move(list)); }
void UIMgr::OpenView(UIID uid, UIID fromId, const Action& callback, UIParams list) {
    OpenView(uid, fromId, uiRoot.get(), callback, std::move(list));
}
void UIMgr::Toast(UIParams list) { OpenView(UIID::UITips, UIID::UINone, std::move(list)); }

void UIMgr::OpenView(UIID uid, UIID fromId, Node* parent, const Action& callback, UIParams list) {
    const UIConf* cfg = GetUIConf(uid);
    if (!cfg) return;
    // One request per identifier runs at a time. Later ones keep their own payload and a weak
    // parent until retryWaiting issues them again.
    if (auto it = openFlags.find(uid); it != openFlags.end() && it->second) {
        watingOpen.push_back(UIConfig{uid, fromId, callback, parent, std::move(list)});
        return;
    }
    // Set before any view code runs, so that a nested request for the same identifier from
    // RefreshView or Init is queued instead of starting a second open.
    openFlags[uid] = true;

    if (BaseUI* open = GetViewById(uid); open && !cfg->showMult) {
        // A refresh keeps the view's place and sorting order, so the layer counter is not touched
        // and OPENUI is not raised here.
        open->RefreshView(uid, fromId, callback, list);
        openFlags[uid] = false;
        return;
    }

    UIConfig req{uid, fromId, callback, parent, std::move(list)};
    if (auto it = uichace.find(uid); it != uichace.end()) {
        BaseUI* cached = it->second.get();
        if (cached && !cached->destroyPending()) {
            showReused(req, cached);
            return;
        }
        uichace.erase(it);  // gone with its scene
    }

    AssetLoader* loader = AssetLoader::Instance;
    if (!loader) {
        fx::Log::Error("[UIMgr] no asset loader to load " + cfg->GetName());
        return;  // stays in flight, like a failed load
    }
    // The load may end after this manager is gone, so the callback holds it weakly and carries its
    // own copy of the request.
    fx::Weak<UIMgr> self(this);
    loader->LoadTemplate(cfg->bundleName, ViewPath(*cfg), [self, req](std::shared_ptr<fx::TemplateAsset> tpl) {
        if (UIMgr* m = self.get(); m && tpl) m->showCreated(req, *tpl);
    });
}

void UIMgr::Preload(UIID uid, const Action& callback) {
    const UIConf* cfg = GetUIConf(uid);
    if (!cfg) return;
    AssetLoader* loader = AssetLoader::Instance;
    if (!loader) {
        fx::Log::Error("[UIMgr] no asset loader to load " + cfg->GetName());
        return;
    }
    // The callback runs when the load reports back, without looking at the asset. No view is
    // created and openFlags stays unchanged.
    loader->LoadTemplate(cfg->bundleName, ViewPath(*cfg), [callback](std::shared_ptr<fx::TemplateAsset>) { callback(); });
}

void UIMgr::showCreated(const UIConfig& req, const fx::TemplateAsset& tpl) {
    const UIConf* cfg = GetUIConf(req.uid);
    const std::string name = UIIDName(req.uid);
    fx::Scene& scene = *this->scene();
    // Built inactive, so that nothing of the view wakes before Init.
    scene.beginBatch();
    Node* inst = fx::Instantiate(scene, tpl, parentOr(req.parent.get()));
    inst->setActive(false);
    scene.endBatch();
    inst->name = name;
    inst->setPosition(fx::vec3(0.0f));
    inst->setLocalScale(fx::vec3(1.0f));

    BaseUI* view = inst->getComponent<BaseUI>();
    if (!view || !cfg) {
        fx::Log::Error("[UIMgr] " + name + ": the template's root has no view component");
        scene.destroy(inst);
        // The flag is cleared and the queue moved on here too; otherwise later requests for this
        // identifier would wait on an open that has already ended.
        openFlags[req.uid] = false;
        retryWaiting();
        return;
    }
    fx::Canvas* canvas = inst->getComponent<fx::Canvas>();
    if (!canvas) {
        fx::Log::Warning("[UIMgr] " + name + ": the template's root has no canvas; one is added");
        canvas = inst->addComponent<fx::Canvas>();
    }
    // The counter moves only after the view and its configuration are known to exist, so a
    // rejected template leaves no gap in the layer.
    UpdateRootPanelOrder(cfg->zIndex, canvas);
    canvas->renderMode = fx::RenderMode::ScreenSpaceOverlay;
    canvas->worldCamera = camera;

    // The identifier must be set before the view is recorded or closed, since isOpen and leaveOpen
    // look it up through view->uid.
    view->uid = req.uid;
    view->fromId = req.fromId;
    // Init runs while the node is inactive, so the payload is in place before activation.
    view->Init(req.list);
    inst->setActive(true);
    // Recorded before OPENUI is raised, so that a listener can already find the view by its
    // identifier.
    enterOpen(req.uid, view);
    // Listeners and the retried request can close or destroy this view, so it is looked up again
    // before the animation.
    fx::Weak<BaseUI> w(view);
    raise(EventName::OPENUI, {req.uid});
    openFlags[req.uid] = false;
    retryWaiting();
    if (BaseUI* v = w.get()) playOpen(v);
}

void UIMgr::showReused(const UIConfig& req, BaseUI* view) {
    const UIConf* cfg = GetUIConf(req.uid);
    // Leaves the cache before being recorded as open, so that one instance is not offered for
    // reuse while it is showing.
    uichace.erase(req.uid);
    enterOpen(req.uid, view);
    Node* n = view->node();
    // Undoes what finish set when it put the view in the cache.
    n->dontDestroyOnLoad = false;
    n->setParent(parentOr(req.parent.get()), false);
    n->setPosition(fx::vec3(0.0f));
    n->setLocalScale(fx::vec3(1.0f));
    view->uid = req.uid;
    view->fromId = req.fromId;
    view->isClose = false;  // open again: late results are wanted again
    view->Init(req.list);
    n->setActive(true);
    fx::Canvas* canvas = n->getComponent<fx::Canvas>();
    if (cfg) UpdateRootPanelOrder(cfg->zIndex, canvas);
    fx::Weak<BaseUI> w(view);
    raise(EventName::OPENUI, {req.uid});
    // Cleared after the event, so a request for this identifier made by a listener is queued and
    // can be picked up by the retry below.
    openFlags[req.uid] = false;
    retryWaiting();
    if (BaseUI* v = w.get()) playOpen(v);
}

void UIMgr::enterOpen(UIID uid, BaseUI* view) {
    // The map holds one view per identifier, the newest. After opening A and then B, the map has B
    // and _moreOpen has A; a view already recorded is not listed twice.
    if (BaseUI* older = GetViewById(uid); older && older != view) _moreOpen.emplace_back(older);
    uistatck[uid] = view;
}

void UIMgr::retryWaiting() {
    if (watingOpen.empty()) return;
    // The entry is taken out before OpenView runs, because OpenView may append to the same list. A
    // request whose identifier is still in flight goes to the back.
    UIConfig next = std::move(watingOpen.front());
    watingOpen.pop_front();
    OpenView(next.uid, next.fromId, next.parent.get(), next.callback, std::move(next.list));
}

// ------------------------------------------------------------------ close

bool UIMgr::isOpen(const BaseUI* view) const {
    auto it = uistatck.find(view->uid);
    if (it != uistatck.end() && it->second.get() == view) return true;
    return std::any_of(_moreOpen.begin(), _moreOpen.end(), [view](const fx::Weak<BaseUI>& w) { return w.get() == view; });
}

void UIMgr::leaveOpen(const BaseUI* view) {
    // Entries whose view has already vanished are swept out along with the one being closed.
    _moreOpen.erase(std::remove_if(_moreOpen.begin(), _moreOpen.end(),
                                   [view](const fx::Weak<BaseUI>& w) { return !w || w.get() == view; }),
                    _moreOpen.end());
    auto it = uistatck.find(view->uid);
    if (it == uistatck.end() || it->second.get() != view) return;
    uistatck.erase(it);
    // An older instance of the same view becomes the one found by identifier.
    for (size_t i = _moreOpen.size(); i-- > 0;)
        if (BaseUI* v = _moreOpen[i].get(); v && v->uid == view->uid) {
            // The search runs from the newest end: with C in the map and A, B in the list, closing
            // C promotes B and leaves A. Closing A leaves the map alone.
            uistatck[view->uid] = v;
            _moreOpen.erase(_moreOpen.begin() + static_cast<long>(i));
            break;
        }
}

void UIMgr::CloseView(BaseUI* ui) {
    EventParams none;
    CloseView(ui, none);
}

void UIMgr::CloseView(BaseUI* ui, EventParams& list) {
    // The view leaves the open records before its closing animation starts, so a second close
    // during the animation ends here and neither counts the layer down twice nor announces CLOSEUI
    // again.
    if (!ui || !isOpen(ui)) {
        if (ui) fx::Log::Warning("[UIMgr] " + UIIDName(ui->uid) + " is not open; close ignored");
        return;
    }
    const UIID uid = ui->uid;
    // Gives back the step taken on opening: with one view on pop the counter falls from 100 to 99,
    // and the next open raises it to 100.
    if (const UIConf* cfg = GetUIConf(uid))
        if (auto it = orderMap.find(cfg->zIndex); it != orderMap.end()) --it->second;
    // From here until finish the view is in neither map, so a request in that time does not pick
    // up the instance that is closing.
    leaveOpen(ui);
    // The payload: the caller's list with the identifier at position 0 (written now, so that the
    // caller's list never has to outlive a closing animation), or just the identifier.
    EventParams payload;
    if (!list.empty()) {
        // Position 0 is overwritten, not shifted, in the caller's own list, so a non-empty list
        // must keep that place free for the identifier.
        list[0] = uid;
        payload = list;
    } else {
        payload = {uid};
    }
    // BeforeClose is the view's own code and may remove it, hence the second lookup before the
    // animation.
    fx::Weak<BaseUI> w(ui);
    ui->BeforeClose();
    if (BaseUI* v = w.get()) playClose(v, std::move(payload));
}

void UIMgr::CloseViewById(UIID uid) {
    EventParams none;
    CloseViewById(uid, none);
}

void UIMgr::CloseViewById(UIID uid, EventParams& list) {
    // With several instances open this closes the newest. If none is open, the list stays
    // unchanged and no event follows.
    if (BaseUI* v = GetViewById(uid)) CloseView(v, list);
}

void UIMgr::finish(fx::Weak<BaseUI> w, UIID uid, EventParams payload) {
    if (BaseUI* view = w.get()) {
        Node* n = view->node();
        if (view->autoCache) {
            // Kept for reuse as a root object. It is hidden as well, so that a closed view is
            // neither drawn nor hit by the pointer while it waits.
            n->setParent(nullptr, false);
            n->setActive(false);
            n->dontDestroyOnLoad = true;
            if (auto it = uichace.find(uid); it != uichace.end() && it->second && it->second.get() != view)
                scene()->destroy(it->second->node());  // one cached view per identifier: the newest
            uichace[uid] = view;
        } else {
            n->setActive(false);
            scene()->destroy(n);
        }
    }
    // Raised last, so listeners see the view already cached or marked for destruction. It stands
    // outside the test above, so it also goes out when the view itself is gone.
    raise(EventName::CLOSEUI, std::move(payload));
}

// ------------------------------------------------------------------ animations

void UIMgr::playOpen(BaseUI* view) {
    Node* root = view->node();
    fx::Weak<BaseUI> w(view);
    switch (view->popAni) {
        case PopAni::NONE: return;
        case PopAni::POP_UP: {
            Node* body = root->child(1);
            if (!body) {
                fx::Log::Warning("[UIMgr] " + UIIDName(view->uid) + ": no dialog body (child 1) to pop up");
                // With nothing to animate, the completion hook is still called, so a view waiting
                // for it is not left hanging.
                view->OnOpenAnimationComplete();
                return;
            }
            // The body grows from 0 to 1.05 in 0.2 seconds, then settles at 1 in another 0.1.
            // Tagging the sequence with the view lets playClose stop it through KillTarget.
            body->setLocalScale(fx::vec3(0.0f));
            fx::tw::Sequence()
                .Append(fx::tw::Scale(body, OnePointOne, 0.2f))
                .Append(fx::tw::Scale(body, fx::vec3(1.0f), 0.1f))
                .SetEase(fx::Ease::Linear)
                .SetTarget(view)
                .SetLink(root)
                .OnComplete([w] {
                    if (BaseUI* v = w.get()) v->OnOpenAnimationComplete();
                });
            return;
        }
        case PopAni::SLICE_UP: {
            Node* panel = root->child(0);
            fx::RectTransform* rt = panel ? panel->getComponent<fx::RectTransform>() : nullptr;
            if (!rt) {
                fx::Log::Warning("[UIMgr] " + UIIDName(view->uid) + ": no rectangle (child 0) to slide up");
                return;
            }
            // The panel starts at -650, overshoots to 10 and settles at 0, each move taking 0.1
            // seconds. This style does not call OnOpenAnimationComplete.
            rt->anchoredPosition = fx::vec2(0.0f, -650.0f);
            // The getter and setter outlive this call, so they hold the rectangle weakly and do
            // nothing to it once it is gone.
            fx::Weak<fx::RectTransform> r(rt);
            auto get = [r] { return r ? r->anchoredPosition.y : 0.0f; };
            auto set = [r](float y) {
                if (r) r->anchoredPosition.y = y;
            };
            fx::tw::Sequence()
                .Append(fx::tw::Float(get, set, 10.0f, 0.1f, panel))
                .Append(fx::tw::Float(get, set, 0.0f, 0.1f, panel))
                .SetTarget(view)
                .SetLink(root);
            return;
        }
    }
}

void UIMgr::playClose(BaseUI* view, EventParams payload) {
    fx::tw::KillTarget(view);  // an opening still running stops where it is
    Node* root = view->node();
    const UIID uid = view->uid;
    fx::Weak<BaseUI> w(view);
    fx::Weak<UIMgr> self(this);
    // The lambda is mutable so that its captured payload can be moved into finish. Identifier and
    // payload are copied in, so the close can be announced without the view.
    auto done = [self, w, uid, payload]() mutable {
        if (UIMgr* m = self.get()) m->finish(w, uid, std::move(payload));
    };
    switch (view->popAni) {
        case PopAni::POP_UP:
            if (Node* body = root->child(1)) {
                // Returns at once because OnComplete will call done; falling through as well would
                // run finish twice.
                fx::tw::Scale(body, fx::vec3(0.0f), 0.1f).SetTarget(view).SetLink(root).OnComplete(done);
                return;
            }
            break;
        case PopAni::SLICE_UP:
            if (Node* panel = root->child(0)) {
                if (fx::RectTransform* rt = panel->getComponent<fx::RectTransform>()) {
                    fx::Weak<fx::RectTransform> r(rt);
                    fx::tw::Float([r] { return r ? r->anchoredPosition.y : 0.0f; },
                                  [r](float y) {
                                      if (r) r->anchoredPosition.y = y;
                                  },
                                  -650.0f, 0.1f, panel)
                        .SetTarget(view)
                        .SetLink(root)
                        .OnComplete(done);
                    return;
                }
            }
            break;
        case PopAni::NONE: break;
    }
    // Reached when there is no animation or its target is missing, so the view is then finished
    // immediately.
    done();
}
