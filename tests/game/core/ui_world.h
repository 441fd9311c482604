/*
 * Builds a small running interface for tests and records what happens in it. Constructing UiWorld
 * registers the components, creates the bus, scheduler and loader, and then adds a UIMgr under a
 * canvas; a first frame makes the manager usable. A test writes a template with writeView, opens
 * it through mgr and steps t. ProbeView stands in for the real screens and writes its hooks to the
 * log, while listeners on the bus fill events and senders. The probes reach the log through a
 * static pointer, so only one world should be alive at a time.
 */
#pragma once
// A headless app on the 750 x 1334 reference screen with the bus, the scheduler, the asset
// loader and a UI manager under a UI root, and probe views written as templates on demand.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/ui/UI.h"
#include "game/core/AssetLoader.h"
#include "game/core/BaseUI.h"
#include "game/core/CoreComponents.h"
#include "game/core/EventMgr.h"
#include "game/core/IScheduler.h"
#include "game/core/UIMgr.h"

namespace fxtest {

// Records its hooks as "Hook:View:payload text".
class ProbeView : public BaseUI {
public:
    // Points at the log of the living world and is null otherwise, in which case the hooks record
    // nothing.
    static inline std::vector<std::string>* log = nullptr;
    int starts = 0;
    void note(const std::string& what, const UIParams& list) {
        // A missing first payload item becomes empty text, so Init on PanelTop without a payload
        // reads "Init:PanelTop:".
        if (log) log->push_back(what + ":" + UIIDName(uid) + ":" + UIParamText(list, 0).value_or(""));
    }
    void Init(const UIParams& list) override { note("Init", list); }
    // The callback runs before the method returns and after the note, so "Refresh" is in the log
    // ahead of anything the callback causes.
    void RefreshView(UIID, UIID, const Action& cb, const UIParams& list) override {
        note("Refresh", list);
        cb();
    }
    void BeforeClose() override { note("BeforeClose", {}); }
    void OnOpenAnimationComplete() override { note("OpenDone", {}); }
    // Like the other hooks here, this one does not call the BaseUI version.
    void Start() override {
        ++starts;
        note("Start", {});
    }
};

inline fx::AppConfig UiConfig(const std::string& root) {
    fx::AppConfig c;
    c.assetRoot = root;
    c.screenSize = {750, 1334};
    return c;
}

class UiWorld {
public:
    // The initialiser of t already reads dir, so dir must stay declared before it. With a root
    // given by the caller no string table is copied, and writeView still writes under dir.
    explicit UiWorld(std::string assetRoot = "") : t(UiConfig(assetRoot.empty() ? dir.str() : assetRoot)) {
        t.app().input().mousePresent = false;
        if (assetRoot.empty()) {  // the shipped string table, which the interface reads when it starts
            std::filesystem::create_directories(dir.path() / "Cfgs");
            std::filesystem::copy_file(std::filesystem::path(FLYOUT_SOURCE_DIR) / "assets/Cfgs/Texts.json", dir.path() / "Cfgs/Texts.json");
        }
        // Component types have to be known before a node or template asks for them, so
        // registration comes first.
        RegisterCoreComponents(t->components());
        for (const ScreenInfo& s : ScreenTable())
            if (s.layer) RegisterView<ProbeView>(t->components(), s.id);  // every screen the game opens
        EventMgr::Create();
        IScheduler::Create(t.app());
        AssetLoader::Create(t.app());
        ProbeView::log = &log;
        root = t.scene().createNode("UIRoot");
        root->addComponent<fx::RectTransform>();
        root->addComponent<fx::Canvas>();
        mgr = t.scene().createNode("UIMgr", root)->addComponent<UIMgr>();
        mgr->uiRoot = root;
        for (EventName e : {EventName::OPENUI, EventName::CLOSEUI})
            EventMgr::Instance->AddEventListener(e, EventListenerDelegate([this](UEvent& ev) {
                                                     // Each event becomes its name followed by its
                                                     // parameters, joined by colons. Any integer
                                                     // parameter is taken to be a screen id and written
                                                     // as that screen's name.
                                                     std::string s = EventNameText(ev.eventType);
                                                     for (const auto& v : ev.eventParams)
                                                         s += ":" + (v.isInt() ? UIIDName(static_cast<UIID>(v.asInt())) : v.asString());
                                                     events.push_back(s);
                                                     // Pushed together with the text, so the same index
                                                     // in events and senders means the same event.
                                                     senders.push_back(ev.target);
                                                 }));
        t.step();  // the manager publishes itself on its first frame
    }
    ~UiWorld() {
        // Members go in reverse order, so log and events die before the app. Views torn down with
        // the app must find no log by then, and the listeners, which capture this, must not
        // outlive the lists.
        ProbeView::log = nullptr;
        EventMgr::Terminate();
    }

    // Writes Interface/<name>.tpl: a root with a canvas and the view, a full-screen mask (child 0)
    // and a dialog body (child 1) with a button inside.
    void writeView(UIID id, const std::string& popAni = "NONE", bool autoCache = false) {
        // The screen's name serves as both the file name and the component type in the template,
        // which is how a ProbeView registered for that id gets created.
        const std::string name = UIIDName(id);
        std::filesystem::create_directories(dir.path() / "Interface");
        std::ofstream(dir.path() / "Interface" / (name + ".tpl")) << R"({ "root": { "name": "X",
          "components": [ {"type": "RectTransform", "anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0]},
                          {"type": "Canvas"}, {"type": ")" << name << R"(", "popAni": ")" << popAni
                                                                << R"(", "autoCache": )" << (autoCache ? "true" : "false") << R"(} ],
          "children": [
            { "name": "Mask", "components": [ {"type": "RectTransform", "anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0]},
                                              {"type": "Image"} ] },
            { "name": "Body", "components": [ {"type": "RectTransform", "sizeDelta": [400,300]}, {"type": "Image"} ],
              "children": [ { "name": "Btn", "components": [ {"type": "RectTransform", "sizeDelta": [200,80]}, {"type": "Image"},
                                                              {"type": "IButton"} ] } ] } ] } })";
    }
    ProbeView* view(UIID id) { return mgr->GetView<ProbeView>(id); }
    int count(const std::string& event) const {
        int n = 0;
        // Only a whole entry counts, with its parameters, not a prefix.
        for (const auto& e : events) n += e == event;
        return n;
    }

    TempDir dir;
    TestApp t;
    fx::Node* root = nullptr;
    UIMgr* mgr = nullptr;
    std::vector<std::string> log, events;
    std::vector<const void*> senders;
};

}  // namespace fxtest
