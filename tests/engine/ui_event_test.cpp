// The UI event system: which element gets the pointer, and what it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RectLiteral.h"
#include "TestApp.h"
#include "engine/app/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"

using namespace fx;

namespace {

class Recorder : public Component, public IPointerHandler {
public:
    std::string tag;
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEvent&) override { log->push_back(tag + ":down"); }
    void OnPointerUp(const PointerEvent&) override { log->push_back(tag + ":up"); }
    void OnPointerClick(const PointerEvent&) override { log->push_back(tag + ":click"); }
    void OnPointerEnter(const PointerEvent&) override { log->push_back(tag + ":enter"); }
    void OnPointerExit(const PointerEvent&) override { log->push_back(tag + ":exit"); }
    void OnDrag(const PointerEvent&) override { log->push_back(tag + ":drag"); }
};

class UiEvents : public ::testing::Test {
protected:
    UiEvents() : t(Config()) {
        t.app().input().mousePresent = false;  // touches unless a test says otherwise
    }
    static AppConfig Config() {
        AppConfig c;
        c.screenSize = {750, 1334};  // one canvas unit per pixel
        return c;
    }
    Node* canvas(int order, Node* parent = nullptr) {
        Node* n = t.scene().createNode("canvas", parent);
        n->addComponent<RectTransform>();
        n->addComponent<Canvas>()->sortingOrder = order;
        return n;
    }
    // A square of `size` canvas units centred at `at`, with an image and (unless tag is empty) a recorder.
    Node* box(Node* parent, vec2 at, float size, const std::string& tag) {
        Node* n = t.scene().createNode(tag.empty() ? "box" : tag, parent);
        auto* rt = n->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = vec2(0.0f);
        rt->anchoredPosition = at;
        rt->sizeDelta = vec2(size);
        n->addComponent<Image>();
        if (!tag.empty()) {
            auto* r = n->addComponent<Recorder>();
            r->tag = tag;
            r->log = &log;
        }
        return n;
    }
    void tap(vec2 at) {
        log.clear();
        t.tapTouch(at);
    }
    std::vector<std::string> log;
    fxtest::TestApp t;
};

}  // namespace

TEST_F(UiEvents, TopmostByCanvasOrderThenHierarchy) {
    // Three overlapping elements: "low" on a canvas created last but ordered below; "under" and
    // "over" on the upper canvas, "over" a later sibling; "child" inside "under".
    Node* high = canvas(5);
    Node* under = box(high, {100, 100}, 100, "under");
    box(under, {0, 0}, 40, "child");  // anchored at the parent's corner: covers (0..20, 0..20) of it
    box(high, {180, 100}, 100, "over");
    Node* low = canvas(1);
    box(low, {100, 100}, 300, "low");

    tap({100, 100});  // under only (over starts at x=130)
    EXPECT_EQ(log, (std::vector<std::string>{"under:enter", "under:down", "under:up", "under:click", "under:exit"}));
    tap({140, 100});  // under and over overlap: the later sibling wins
    EXPECT_EQ(log.at(3), "over:click");
    tap({55, 55});  // the child, drawn over its parent
    EXPECT_EQ(log.at(3), "child:click");
    tap({250, 250});  // only the lower canvas is there
    EXPECT_EQ(log.at(3), "low:click");

    high->getComponent<Canvas>()->sortingOrder = 0;  // now the other canvas covers everything
    tap({140, 100});
    EXPECT_EQ(log.at(3), "low:click");
}

TEST_F(UiEvents, RaycastTargetsGroupsAndActivity) {
    Node* c = canvas(0);
    box(c, {100, 100}, 100, "back");
    Node* front = box(c, {100, 100}, 100, "front");

    front->getComponent<Image>()->raycastTarget = false;
    tap({100, 100});
    EXPECT_EQ(log.at(3), "back:click");

    front->getComponent<Image>()->raycastTarget = true;
    auto* group = front->addComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    tap({100, 100});
    EXPECT_EQ(log.at(3), "back:click");

    // Not interactable: it still covers the back, but hears nothing.
    group->blocksRaycasts = true;
    group->interactable = false;
    tap({100, 100});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(t.app().eventSystem().RaycastTop({100, 100}), front->getComponent<Image>());

    group->interactable = true;
    front->setActive(false);
    tap({100, 100});
    EXPECT_EQ(log.at(3), "back:click");

    front->setActive(true);
    front->getComponent<Image>()->setEnabled(false);
    tap({100, 100});
    EXPECT_EQ(log.at(3), "back:click");
}

TEST_F(UiEvents, HandlerOnAnAncestorAndTextThatLetsThrough) {
    Node* c = canvas(0);
    Node* button = box(c, {200, 200}, 100, "button");
    Node* label = t.scene().createNode("label", button);
    label->addComponent<RectTransform>();
    label->addComponent<Text>()->text = "OK";  // text is no raycast target by default
    Node* icon = box(button, {50, 50}, 20, "");  // an image without a handler of its own
    (void)icon;
    tap({200, 200});
    EXPECT_EQ(log.at(3), "button:click");
}

TEST_F(UiEvents, ClickOnlyWhenReleasedOverThePressedElement) {
    Node* c = canvas(0);
    box(c, {100, 100}, 100, "a");
    box(c, {300, 100}, 100, "b");
    t.drag({100, 100}, {300, 100}, 4);
    // x = 150 is a's edge, 200 the gap, 250 b's edge; the drag stays with a.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:drag", "a:exit", "a:drag", "b:enter", "a:drag", "a:drag",
                                             "a:up", "b:exit"}));
    // Leaving and coming back still clicks.
    log.clear();
    t.touches({{0, TouchPhase::Began, {100, 100}, {0, 0}}});
    t.touches({{0, TouchPhase::Moved, {500, 500}, {400, 400}}});
    t.touches({{0, TouchPhase::Moved, {100, 100}, {-400, -400}}});
    t.touches({{0, TouchPhase::Ended, {100, 100}, {0, 0}}});
    EXPECT_EQ(log.back(), "a:exit");
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 1);
    // A cancelled touch never clicks.
    log.clear();
    t.touches({{0, TouchPhase::Began, {100, 100}, {0, 0}}});
    t.touches({{0, TouchPhase::Canceled, {100, 100}, {0, 0}}});
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:exit"}));
}

TEST_F(UiEvents, MouseHoverEnterExitAndClick) {
    t.app().input().mousePresent = true;
    Node* c = canvas(0);
    box(c, {100, 100}, 100, "a");
    t.input.mousePosition = {500, 500};
    t.step();
    t.input.mousePosition = {100, 100};
    t.step();
    t.step();  // staying over it sends nothing more
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter"}));
    t.mouseClick({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click"}));
    t.input.mousePosition = {500, 500};
    t.step();
    EXPECT_EQ(log.back(), "a:exit");
    // Two fingers and the mouse are separate pointers.
    log.clear();
    t.touches({{1, TouchPhase::Began, {100, 100}, {0, 0}}, {2, TouchPhase::Began, {600, 600}, {0, 0}}});
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down"}));
    EXPECT_EQ(t.app().eventSystem().pressed(1), c->child(0)->getComponent<Recorder>());
    EXPECT_EQ(t.app().eventSystem().pressed(2), nullptr);
}

TEST_F(UiEvents, PointerOverUiForTouchesAndMouseWithCanvasScale) {
    t.app().setScreenSize({375, 667});  // half the reference: a canvas unit is half a pixel
    Node* c = canvas(0);
    box(c, {100, 100}, 100, "a");
    Input& in = t.app().input();
    t.input.nextTouches = {{3, TouchPhase::Began, {50, 50}, {0, 0}}, {4, TouchPhase::Began, {100, 100}, {0, 0}}};
    t.input.hasTouches = true;
    bool over3 = false, over4 = false, overMissing = true;
    auto* probe = t.scene().createNode("probe");
    struct Ask : Component {
        bool *a, *b, *m;
        void Update() override {
            const Input& in = app()->input();
            *a = in.IsPointerOverUI(3);
            *b = in.IsPointerOverUI(4);
            *m = in.IsPointerOverUI(9);
        }
    };
    auto* ask = probe->addComponent<Ask>();
    ask->a = &over3;
    ask->b = &over4;
    ask->m = &overMissing;
    t.step();
    EXPECT_TRUE(over3);   // (50, 50) px is (100, 100) canvas units
    EXPECT_FALSE(over4);  // (200, 200) units: outside
    EXPECT_FALSE(overMissing);
    in.mousePresent = true;
    in.mousePosition = {50, 50};
    EXPECT_TRUE(in.IsPointerOverUI());
    in.mousePresent = false;
    EXPECT_FALSE(in.IsPointerOverUI());
    t.app().eventSystem().enabled = false;
    EXPECT_FALSE(in.IsPointerOverUI(3));
}

TEST_F(UiEvents, DestroyedOrHiddenElementsGetNoMoreEvents) {
    Node* c = canvas(0);
    Node* a = box(c, {100, 100}, 100, "a");
    t.touches({{0, TouchPhase::Began, {100, 100}, {0, 0}}});
    t.scene().destroy(a);
    t.step();
    log.clear();
    t.touches({{0, TouchPhase::Ended, {100, 100}, {0, 0}}});
    EXPECT_TRUE(log.empty());
    // Hiding the canvas takes everything under it out.
    box(c, {100, 100}, 100, "b");
    c->setActive(false);
    tap({100, 100});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(t.app().eventSystem().RaycastTop({100, 100}), nullptr);
}

// A hit test later in the frame, after a handler changed the interface, sees the change: the
// picture the event system shares between hit tests is dropped once handlers have run.
TEST_F(UiEvents, HitTestsAfterAHandlerSeeWhatItChangedInTheSameFrame) {
    struct Vanish : Component, IPointerHandler {
        void OnPointerClick(const PointerEvent&) override { node()->setActive(false); }
    };
    Node* c = canvas(0);
    Node* back = box(c, {100, 100}, 100, "");
    Node* front = box(c, {100, 100}, 100, "");
    front->addComponent<Vanish>();
    std::vector<Graphic*> seen;
    const int hook = t.app().addInputHook([&](App& a) {
        seen.push_back(a.eventSystem().RaycastTop({100, 100}));
        seen.push_back(a.eventSystem().RaycastTop({100, 100}));
    });
    t.touches({{0, TouchPhase::Began, {100, 100}, {0, 0}}});
    t.touches({{0, TouchPhase::Ended, {100, 100}, {0, 0}}});
    t.app().removeInputHook(hook);
    Graphic* f = front->getComponent<Image>();
    Graphic* b = back->getComponent<Image>();
    EXPECT_EQ(seen, (std::vector<Graphic*>{f, f, b, b}));
    // Between frames it answers from the interface as it is.
    back->setActive(false);
    EXPECT_EQ(t.app().eventSystem().RaycastTop({100, 100}), nullptr);
}

TEST_F(UiEvents, EqualSortingOrdersGoByPlaceInTheHierarchy) {
    // Two dialogs on one order: the one moved to the end of the root (a view reused from a cache)
    // is drawn and hit on top, however old its canvas is.
    Node* root = t.scene().createNode("root");
    Node* older = canvas(101, root);
    box(older, {200, 200}, 100, "older");
    Node* newer = canvas(101, root);
    box(newer, {200, 200}, 100, "newer");
    tap({200, 200});
    EXPECT_EQ(log.front(), "newer:enter");
    older->setParent(nullptr);
    older->setParent(root);  // now the last child
    tap({200, 200});
    EXPECT_EQ(log.front(), "older:enter");
    const auto order = Canvas::DrawOrder(t.scene());
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.back()->node(), older);
}

// Random interface trees (nested canvases, plain nodes without a rectangle between rectangles,
// stretched and scaled parts, chains deeper than worldRect keeps): every node's canvas rectangle
// has the same bits as the level-by-level form.
TEST(RectTransformWorldRect, MatchesTheLevelByLevelFormOnRandomTrees) {
    AppConfig cfg;
    cfg.screenSize = {1080, 1920};
    fxtest::TestApp t(cfg);
    Random rng(7);
    auto pick = [&](float lo, float hi) { return rng.range(lo, hi); };
    int compared = 0;
    for (int tree = 0; tree < 40; ++tree) {
        Node* root = t.scene().createNode("canvas");
        root->addComponent<RectTransform>();
        root->addComponent<Canvas>()->referenceResolution = vec2(750, 1334);
        std::vector<Node*> nodes{root};
        const int count = tree == 0 ? 45 : 30;
        for (int i = 0; i < count; ++i) {
            // The first tree is one long chain, past what worldRect keeps on its stack.
            Node* parent = tree == 0 ? nodes.back() : nodes[static_cast<size_t>(rng.range(0, static_cast<int>(nodes.size())))];
            Node* n = t.scene().createNode("part", parent);
            const float kind = rng.value();
            if (kind < 0.85f || tree == 0) {
                auto* rt = n->addComponent<RectTransform>();
                rt->anchorMin = vec2(pick(0, 0.6f), pick(0, 0.6f));
                rt->anchorMax = rng.value() < 0.3f ? rt->anchorMin : vec2(pick(0.5f, 1), pick(0.5f, 1));
                rt->pivot = vec2(pick(0, 1), pick(0, 1));
                rt->sizeDelta = vec2(pick(-40, 300), pick(-40, 300));
                rt->anchoredPosition = vec2(pick(-200, 200), pick(-200, 200));
                if (kind < 0.05f) n->addComponent<Canvas>();  // a nested canvas
            }
            if (rng.value() < 0.5f) n->setLocalScale(vec3(pick(0.5f, 1.6f)));
            nodes.push_back(n);
        }
        for (const Node* n : nodes)
            if (const auto* rt = n->getComponent<RectTransform>()) {
                const Rect fast = rt->worldRect(), plain = fxtest::WorldRectLiteral(*rt);
                EXPECT_EQ(fast.min, plain.min) << "tree " << tree;
                EXPECT_EQ(fast.max, plain.max) << "tree " << tree;
                ++compared;
            }
        t.scene().destroy(root);
        t.step();
    }
    EXPECT_GT(compared, 1000);
}
