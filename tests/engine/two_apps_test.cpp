// Two apps in one process: each component reaches its own App through its scene, so neither
// sees the other's nodes, component kinds, stored preferences, time, tweens, screen or audio.
#include <gtest/gtest.h>

#include <memory>

#include "TestApp.h"
#include "engine/assets/Template.h"
#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"

using namespace fx;

namespace {

struct Marker : Component {
    int value = 0;
};

// Members are destroyed in reverse order, so both apps close before their folders go. Since b is
// built last, anything that wrongly reached for the latest app would find b, which is why several
// checks act on a. b's screen is twice a's in both directions.
struct Pair {
    fxtest::TempDir dirA, dirB;
    std::unique_ptr<fxtest::TestApp> a, b;
    Pair() {
        AppConfig ca, cb;
        ca.dataDir = dirA.str();
        ca.screenSize = {450, 800};
        cb.dataDir = dirB.str();
        cb.screenSize = {900, 1600};
        a = std::make_unique<fxtest::TestApp>(ca);
        b = std::make_unique<fxtest::TestApp>(cb);
    }
};

}  // namespace

TEST(TwoApps, RegistriesAndScenesAreTheirOwn) {
    Pair p;
    p.a->app().components().Register<Marker>("Marker", [](Marker& m, const TemplateFields& f) { f.get("value", m.value); });
    EXPECT_TRUE(p.a->app().components().Has("Marker"));
    EXPECT_FALSE(p.b->app().components().Has("Marker"));
    EXPECT_TRUE(p.b->app().components().Has("Camera"));  // each has the engine's own kinds

    std::string error;
    auto tpl = TemplateAsset::Parse(R"({ "root": { "name": "M", "components": [ { "type": "Marker", "value": 7 } ] } })", "m.tpl", error);
    ASSERT_TRUE(tpl) << error;
    Node* inA = Instantiate(p.a->scene(), *tpl);
    ASSERT_NE(inA->getComponent<Marker>(), nullptr);
    EXPECT_EQ(inA->getComponent<Marker>()->value, 7);
    Log::Capture log;
    // The same parsed template goes into both scenes. Where the kind is not registered, the
    // component is left out with a warning, but the node is still made and is used further down.
    Node* inB = Instantiate(p.b->scene(), *tpl);
    EXPECT_EQ(inB->getComponent<Marker>(), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "unknown component type \"Marker\""));

    Node* only = p.a->scene().createNode("OnlyInA");
    EXPECT_EQ(p.a->scene().find("OnlyInA"), only);
    EXPECT_EQ(p.b->scene().find("OnlyInA"), nullptr);
    EXPECT_EQ(inA->getComponent<Marker>()->app(), &p.a->app());
    // Adding by C++ type works without a registration; only templates look kinds up by name.
    EXPECT_EQ(inB->addComponent<Marker>()->app(), &p.b->app());
}

TEST(TwoApps, PrefsLiveInTheirOwnFolders) {
    Pair p;
    p.a->app().prefs().SetString("who", "a");
    EXPECT_FALSE(p.b->app().prefs().HasKey("who"));
    Prefs onDiskA, onDiskB;
    // Fresh Prefs objects read the files while both apps are still open and no frame has run, so
    // SetString itself must have put the value on disk.
    onDiskA.open(p.dirA.str() + "/prefs.json");
    onDiskB.open(p.dirB.str() + "/prefs.json");
    EXPECT_EQ(onDiskA.GetString("who"), "a");
    EXPECT_FALSE(onDiskB.HasKey("who"));
}

TEST(TwoApps, TimeAndTweensRunOnlyWhereTheyWereMade) {
    Pair p;
    Node* na = p.a->scene().createNode("n");
    Node* nb = p.b->scene().createNode("n");
    tw::LocalMove(na, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    auto seq = tw::Sequence();  // joins b's manager with its first tween
    seq.Append(tw::LocalMove(nb, {0, 4, 0}, 0.5f).SetEase(Ease::Linear));
    // Appending hands the tween over to the sequence: b counts one active entry, not two.
    EXPECT_EQ(p.a->app().tweens().activeCount(), 1u);
    EXPECT_EQ(p.b->app().tweens().activeCount(), 1u);

    p.a->runFor(0.5);
    EXPECT_GT(p.a->app().time().frameCount, 0);
    EXPECT_EQ(p.b->app().time().frameCount, 0);
    EXPECT_EQ(p.b->app().time().unscaledTime, 0.0);
    // At 10 units a second the node is near 5 after half a second; the bound of 4 leaves room for
    // the frame on which the tween starts.
    EXPECT_GT(na->localPosition().x, 4.0f);
    EXPECT_EQ(nb->localPosition(), vec3(0.0f));  // b's sequence waits for b's frames

    p.b->runFor(1.0);
    EXPECT_NEAR(nb->localPosition().y, 4.0f, 1e-4f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_LT(na->localPosition().x, 10.0f);  // a has not moved on meanwhile

    // A tween of the other app is refused by a sequence; a killed target is looked up in its own app.
    auto mixed = tw::Sequence(p.a->app().tweens());
    Log::Capture log;
    mixed.Append(tw::Scale(nb, 2.0f, 0.1f));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "another app"));
    EXPECT_EQ(tw::KillTarget(na), 1);
    // b's own sequence has finished by now, so the single tween counted here is the refused scale.
    // Refusal keeps it out of the sequence without killing it.
    EXPECT_EQ(tw::KillTarget(nb), 1);  // the refused tween stays on b
}

TEST(TwoApps, ComponentsReadTheirOwnScreenCameraAndAudio) {
    Pair p;
    auto canvasIn = [](fxtest::TestApp& t) {
        Node* n = t.scene().createNode("Canvas");
        n->addComponent<RectTransform>();
        Canvas* c = n->addComponent<Canvas>();
        c->referenceResolution = {450, 800};
        return c;
    };
    // Width and height grow by the same ratio, 450 by 800 against 900 by 1600, so the factors 1
    // and 2 hold whichever side the canvas scales by.
    EXPECT_FLOAT_EQ(canvasIn(*p.a)->scaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(canvasIn(*p.b)->scaleFactor(), 2.0f);

    Camera* camA = p.a->scene().createNode("Cam")->addComponent<Camera>();
    camA->isMain = true;
    EXPECT_EQ(Camera::main(p.a->scene()), camA);
    EXPECT_EQ(Camera::main(p.b->scene()), nullptr);
    EXPECT_EQ(camA->pixelSize(), vec2(450, 800));

    auto clip = std::make_shared<AudioClip>();
    clip->name = "Click";
    AudioSource* src = p.a->scene().createNode("Speaker")->addComponent<AudioSource>();  // the older app
    src->clip = clip;
    src->Play();
    EXPECT_TRUE(p.b->app().nullAudio().played.empty());
    // Must stop the test on a wrong size, as the next line reads element 0.
    ASSERT_EQ(p.a->app().nullAudio().played.size(), 1u);
    EXPECT_EQ(p.a->app().nullAudio().played[0].clip, "Click");
}

TEST(Tweens, ANodeOutsideAnyAppGetsNoTween) {
    Scene bare;
    Node* n = bare.createNode("loose");
    Log::Capture log;
    // The refused tween still returns a handle that takes chained calls, so callers need no check
    // before OnComplete. The callback fails the test if it is ever run, which rules out finishing
    // at once as a fallback.
    TweenHandle h = tw::LocalMove(n, {1, 0, 0}, 0.5f).OnComplete([] { FAIL(); });
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(log.contains(LogLevel::Error, "not in a running app"));
    EXPECT_EQ(tw::KillTarget(n), 0);
}
