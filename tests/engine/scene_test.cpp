/*
 * Checks node and component lifetimes, hierarchy, lookup by kind and the per-frame loops through a
 * test app stepped one frame at a time. The lifecycle tests hang probes on nodes; each callback
 * appends a line to the fixture's list, which is compared in order. Destroying a node and loading
 * a scene take effect when a frame ends, so those tests look both before and after a step. The
 * later tests count calls instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UI.h"

using namespace fx;

namespace {
// Probes write through this pointer without a null check, so their callbacks may run only between
// SetUp and TearDown.
std::vector<std::string>* g_events = nullptr;

class Probe : public Component {
public:
    // Read at each callback, not fixed at creation: a tag set after addComponent on an active node
    // is too late for the awake and enable lines.
    std::string tag = "p";
    void Awake() override { g_events->push_back(tag + ":awake"); }
    void OnEnable() override { g_events->push_back(tag + ":enable"); }
    void Start() override { g_events->push_back(tag + ":start"); }
    void Update() override { g_events->push_back(tag + ":update"); }
    void OnDisable() override { g_events->push_back(tag + ":disable"); }
    void OnDestroy() override { g_events->push_back(tag + ":destroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    std::vector<std::string> events;
    fxtest::TestApp t;
    void SetUp() override { g_events = &events; }
    void TearDown() override {
        // Must come before the pointer is cleared, since callbacks set off by this teardown still
        // write to the list.
        t.scene().destroyAll();
        g_events = nullptr;
    }
};
}  // namespace

TEST_F(SceneTest, LifecycleOrderAcrossActivationAndDestruction) {
    Node* n = t.scene().createNode("n");
    n->addComponent<Probe>();
    EXPECT_EQ(events, (std::vector<std::string>{"p:awake", "p:enable"}));
    // The first frame records Start and then Update; the second records just Update.
    t.step();
    t.step();
    EXPECT_EQ(events, (std::vector<std::string>{"p:awake", "p:enable", "p:start", "p:update", "p:update"}));
    events.clear();
    n->setActive(false);
    t.step();
    // Enabling again adds no second awake or start, and since destroy follows before the next
    // frame, no update either.
    n->setActive(true);
    t.scene().destroy(n);
    EXPECT_TRUE(n->getComponent<Probe>() != nullptr);  // still there until the frame ends
    t.step();
    EXPECT_EQ(events, (std::vector<std::string>{"p:disable", "p:enable", "p:disable", "p:destroy"}));
}

TEST_F(SceneTest, InactiveParentHidesChildrenAndDelaysAwake) {
    Node* parent = t.scene().createNode("parent");
    parent->setActive(false);
    Node* child = t.scene().createNode("child", parent);
    // The tag still reaches the awake line, because Awake waits until the parent is active.
    child->addComponent<Probe>()->tag = "c";
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    t.step();
    EXPECT_TRUE(events.empty());
    parent->setActive(true);
    t.step();
    EXPECT_EQ(events, (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:update"}));
}

TEST_F(SceneTest, WeakHandlesSeeDeferredDestructionOfWholeSubtree) {
    Node* a = t.scene().createNode("a");
    Node* b = t.scene().createNode("b", a);
    Probe* p = b->addComponent<Probe>();
    Weak<Node> wa(a), wb(b);
    Weak<Probe> wp(p);
    t.scene().destroy(a);
    EXPECT_TRUE(wb && wp);
    t.step();
    // Destroying the root empties the handles to its child and to the child's component too,
    // though neither was named in the call.
    EXPECT_FALSE(wa || wb || wp);
    EXPECT_EQ(t.scene().rootCount(), 0u);
}

TEST_F(SceneTest, ReparentKeepsOrDropsWorldPose) {
    Node* p = t.scene().createNode("p");
    p->setLocalPosition({10, 0, 0});
    p->setLocalScale(vec3(2));
    p->setLocalRotation(EulerDeg(0, 90, 0));
    Node* n = t.scene().createNode("n");
    n->setLocalPosition({1, 2, 3});
    n->setParent(p, true);
    EXPECT_NEAR(glm::length(n->position() - vec3(1, 2, 3)), 0.0f, 1e-4f);
    // Keeping the world pose means the parent's scale of 2 is cancelled out, so n's world scale
    // stays 1.
    EXPECT_NEAR(n->lossyScale().x, 1.0f, 1e-5f);
    Node* m = t.scene().createNode("m");
    m->setLocalPosition({1, 0, 0});
    m->setParent(p, false);
    // The local pose is kept here: (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about Y to
    // (0, 0, -2), then moved by the parent's (10, 0, 0).
    EXPECT_NEAR(glm::length(m->position() - vec3(10, 0, -2)), 0.0f, 1e-4f);
    EXPECT_EQ(p->child(0), n);
    EXPECT_EQ(p->find("m"), m);
    EXPECT_EQ(t.scene().find("p/m"), m);
    m->setSiblingIndex(0);
    EXPECT_EQ(p->child(0), m);
    EXPECT_EQ(n->siblingIndex(), 1);
    // A node can never go under its own descendant.
    p->setParent(m);
    EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(SceneTest, RotateAboutWorldAxisTurnsAboutOwnPivot) {
    Node* n = t.scene().createNode("n");
    n->setLocalPosition({5, 0, 0});
    n->Rotate({0, 1, 0}, 90, Space::World);
    // A turn about the world origin would have carried the node to (0, 0, -5).
    EXPECT_NEAR(glm::length(n->position() - vec3(5, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(n->forward() - vec3(1, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(SceneTest, SceneSwitchKeepsPersistentRoots) {
    Node* keep = t.scene().createNode("keep");
    keep->dontDestroyOnLoad = true;
    t.scene().createNode("old");
    bool built = false;
    // The builder holds built by reference and runs inside the later step, so the flag must
    // outlive that frame.
    t->registerScene("GameMain", [&](App& app) {
        built = true;
        app.scene().createNode("new");
    });
    t->loadScene("GameMain");
    EXPECT_FALSE(built);  // at the end of the frame
    t.step();
    EXPECT_TRUE(built);
    EXPECT_TRUE(t.scene().find("keep"));
    EXPECT_FALSE(t.scene().find("old"));
    EXPECT_TRUE(t.scene().find("new"));
    EXPECT_EQ(t->sceneName(), "GameMain");
}

namespace {
class PlainKind : public Component {};
class OwnImage : public Image {};  // declares no kind of its own
// This class and UpdateOnly override one callback each, so a loop that wrongly skips a component
// shows up in its counter.
class LateOnly : public Component {
public:
    int late = 0;
    void LateUpdate() override { ++late; }
};
class UpdateOnly : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
}  // namespace

TEST_F(SceneTest, ComponentLookupByKindFindsDerivedAndUndeclaredKinds) {
    Node* n = t.scene().createNode("n");
    auto* plain = n->addComponent<PlainKind>();
    auto* own = n->addComponent<OwnImage>();
    auto* text = n->addComponent<Text>();
    Node* child = t.scene().createNode("child", n);
    auto* childImage = child->addComponent<Image>();

    EXPECT_EQ(n->getComponent<PlainKind>(), plain);
    EXPECT_EQ(n->getComponent<Graphic>(), own) << "the first graphic, an image of a kind of its own";
    EXPECT_EQ(n->getComponent<Image>(), own);
    EXPECT_EQ(n->getComponent<OwnImage>(), own);
    EXPECT_EQ(n->getComponent<Text>(), text);
    EXPECT_EQ(n->getComponent<const Text>(), text);
    EXPECT_EQ(n->getComponent<Canvas>(), nullptr);
    // OwnImage inherits Image's kind, so matching on that kind alone would wrongly return the
    // child's plain Image.
    EXPECT_EQ(child->getComponent<OwnImage>(), nullptr);
    EXPECT_EQ(child->getComponentInParent<Text>(), text);
    // The order is part of the check: the node's own components as they were added, then the
    // child's.
    EXPECT_EQ(n->getComponentsInChildren<Graphic>(), (std::vector<Graphic*>{own, text, childImage}));
    EXPECT_EQ(n->getComponentsInChildren<Image>(), (std::vector<Image*>{own, childImage}));
    // A kind matches itself and its bases, compared by the address of kKind; Image is a sibling of
    // Text under Graphic, so it does not match.
    EXPECT_TRUE(text->isKind(&Graphic::kKind));
    EXPECT_TRUE(text->isKind(&Component::kKind));
    EXPECT_FALSE(text->isKind(&Image::kKind));
    EXPECT_TRUE(own->isKind(&Image::kKind));
}

TEST_F(SceneTest, UpdateAndLateUpdateEachRunEveryFrameWhereOverridden) {
    Node* n = t.scene().createNode("n");
    auto* late = n->addComponent<LateOnly>();
    auto* upd = n->addComponent<UpdateOnly>();
    t.frames(3);
    EXPECT_EQ(late->late, 3);
    EXPECT_EQ(upd->updates, 3);
    n->setActive(false);
    t.frames(2);
    n->setActive(true);
    t.frames(2);
    // 3 frames, then 2 inactive ones that count nothing, then 2 more.
    EXPECT_EQ(late->late, 5);
    EXPECT_EQ(upd->updates, 5);
}

// The frame's loops skip what has nothing to do (started, a default Update or LateUpdate) by marks
// kept beside the update order; when destroyed components leave that order, every mark must move
// with its own component.
TEST_F(SceneTest, ComponentsAfterDestroyedOnesKeepTheirUpdatesWhenTheOrderCloses) {
    Node* n = t.scene().createNode("n");
    n->addComponent<Component>();  // does nothing per frame
    n->addComponent<LateOnly>();   // no Update
    Node* gone = t.scene().createNode("gone");
    gone->addComponent<Component>();
    gone->addComponent<UpdateOnly>();
    // Created after the two components on "gone", so in creation order this one moves from place 4
    // to 2 and the next from 5 to 3. With marks left behind, it would inherit those of a plain
    // Component and lose its Update, and the LateOnly would inherit those of an UpdateOnly and
    // lose its LateUpdate.
    auto* upd = n->addComponent<UpdateOnly>();
    auto* late = n->addComponent<LateOnly>();
    t.frames(2);
    t.scene().destroy(gone);
    t.frames(3);
    // Added after the order closed: it takes the place of nothing that was.
    auto* added = n->addComponent<UpdateOnly>();
    t.frames(2);
    // 2 + 3 + 2 frames: none lost or doubled while the order closes. The late addition counts just
    // the last 2.
    EXPECT_EQ(upd->updates, 7);
    EXPECT_EQ(late->late, 7);
    EXPECT_EQ(added->updates, 2);
}
