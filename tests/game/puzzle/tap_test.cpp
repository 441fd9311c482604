// Tap resolution on the engine's tweens and real-time timers, by stepping simulated time.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PuzzleFixture.h"
#include "engine/render/Render.h"
#include "game/aids/BombSkill.h"
#include "game/aids/ComboController.h"
#include "game/puzzle/Cube.h"

using puzzletest::PuzzleTest;

class Taps : public PuzzleTest {
protected:
    std::vector<std::string> events;
    ComboController* combo = nullptr;
    int lastCombo = 0;
    void SetUp() override {
        PuzzleTest::SetUp();
        combo = app().scene().createNode("Combo")->addComponent<ComboController>();
        gm().OnMovesChanged.Subscribe([this](int m) { record("moves:" + std::to_string(m)); });
        gm().OnWin.Subscribe([this] { record("win"); });
        gm().OnMovesOut.Subscribe([this] { record("out"); });
        gm().OnCubeRemoved.Subscribe([this](Cube*) { record("removed"); });
        PuzzleHooks& h = PuzzleHooks::Get();
        h.AddLevel = [this](int n) {
            record("level+" + std::to_string(n));
            return 2;
        };
        h.PlayWrong = [this] { record("wrong"); };
        h.Shake = [this] { record("shake"); };
        h.PlayNote = [this](const std::string&) { record("note"); };
        gm().melody.curMusic = std::vector<std::string>{"C4"};
    }
    // The combo counter's steps show up in the event list where they happened: a step before
    // the next event is recorded, a break likewise.
    void syncCombo() {
        if (combo->combosNum > lastCombo) events.push_back("combo");
        if (combo->combosNum == 0 && lastCombo > 0) events.push_back("break");
        lastCombo = combo->combosNum;
    }
    void record(const std::string& e) {
        syncCombo();
        events.push_back(e);
    }
    const std::vector<std::string>& seen() {
        syncCombo();
        return events;
    }
    // A running combo, so that a blocked tap has one to break.
    void startCombo() {
        combo->AddCombo();
        syncCombo();
        events.clear();
    }
    // Steps until `seconds` have passed since `since` (real time).
    void until(double since, double seconds) {
        while (app().time().unscaledTime - since < seconds - 1e-6) t->step();
    }
    static bool Bumped(Cube* c) { return c->node()->localScale() != fx::vec3(1.0f) || c->node()->localPosition() != c->OriginalPosition; }
    bool red(Cube* c) { return c->GetRenderer()->sharedMaterial == cluster.red; }
};

TEST_F(Taps, RunUpOvershootAndRedFlash) {
    Cube* a = add({0, 0, 0}, 0);
    add({0, 3, 0}, 1);
    startCombo();
    gm().AddMoves(5);
    gm().HandleCubeClick(a);
    const double t0 = app().time().unscaledTime;
    EXPECT_TRUE(red(a));
    // Tapped between frames, the tween counts from the next one: 2 units of run-up in 0.12 s.
    until(t0, 0.06);
    EXPECT_GT(a->node()->localPosition().y, 1.0f);
    until(t0, 0.12);
    EXPECT_NEAR(a->node()->localPosition().y, 2.0f, 0.02f);
    until(t0, 0.12 + 0.08);
    EXPECT_NEAR(a->node()->localPosition().y, 2.25f, 0.02f);
    until(t0, 0.55);
    EXPECT_TRUE(red(a));
    until(t0, 0.62);
    EXPECT_FALSE(red(a));
    EXPECT_EQ(a->GetRenderer()->sharedMaterial, cluster.colors[0]);
    until(t0, 0.6 + 0.02);
    EXPECT_NEAR(a->node()->localPosition().y, 0.0f, 1e-4f);
    EXPECT_EQ(a->node()->localScale(), fx::vec3(1.0f));
    EXPECT_EQ(seen(), (std::vector<std::string>{"moves:5", "moves:4", "shake", "wrong", "break"}));
}

TEST_F(Taps, NextToItsBlockerItOnlyOvershoots) {
    Cube* a = add({0, 0, 0}, 3);
    add({1, 0, 0}, 3);
    gm().AddMoves(5);
    gm().HandleCubeClick(a);
    const double t0 = app().time().unscaledTime;
    until(t0, 0.04);
    EXPECT_GT(a->node()->localPosition().x, 0.01f);
    until(t0, 0.08);
    EXPECT_NEAR(a->node()->localPosition().x, 0.25f, 0.02f);
    until(t0, 0.46);
    EXPECT_TRUE(red(a));
    until(t0, 0.5);
    EXPECT_FALSE(red(a));
}

TEST_F(Taps, BlockersBumpInTurnNearestFirst) {
    Cube* a = add({0, 0, 0}, 0);
    Cube* b1 = add({0, 1, 0}, 2);
    Cube* b2 = add({0, 2, 0}, 2);
    Cube* b4 = add({0, 4, 0}, 2);
    gm().AddMoves(5);
    gm().HandleCubeClick(a);
    const double t0 = app().time().unscaledTime;
    EXPECT_EQ(gm().PendingBumpCount(), 3u);
    const double frame = 1.0 / 60;
    until(t0, 0.08 - 0.005);
    EXPECT_FALSE(Bumped(b1));
    until(t0, 0.08 + 2 * frame + 0.001);
    EXPECT_TRUE(Bumped(b1));
    EXPECT_FALSE(Bumped(b2));
    until(t0, 0.16 + 2 * frame + 0.001);
    EXPECT_TRUE(Bumped(b2));
    EXPECT_FALSE(Bumped(b4));
    // Each blocker is pushed bounceDistance along the tapped cube's axis and settles home (the
    // bump made in the frame its timer fired counts from the next one).
    until(t0, 10 * frame + 0.08);
    EXPECT_NEAR(b2->node()->localPosition().y, 2.25f, 0.03f);
    until(t0, 0.24 + 2 * frame + 0.001);
    EXPECT_TRUE(Bumped(b4));
    until(t0, 1.0);
    for (Cube* c : {b1, b2, b4}) EXPECT_FALSE(Bumped(c));
}

TEST_F(Taps, RealTimeTimersIgnoreTheTimeScale) {
    Cube* a = add({0, 0, 0}, 0);
    Cube* b = add({0, 1, 0}, 2);
    gm().AddMoves(5);
    app().time().timeScale = 0.0f;
    gm().HandleCubeClick(a);
    const double t0 = app().time().unscaledTime;
    const double frame = 1.0 / 60;
    const size_t tweensAtTap = app().tweens().activeCount();
    until(t0, gm().chainDelay - frame);
    EXPECT_EQ(gm().PendingBumpCount(), 1u);
    EXPECT_EQ(app().tweens().activeCount(), tweensAtTap);
    // With game time frozen the bump still falls due on real time and is made...
    until(t0, gm().chainDelay + frame + 0.001);
    EXPECT_EQ(gm().PendingBumpCount(), 0u);
    EXPECT_EQ(app().tweens().activeCount(), tweensAtTap + 1);
    // ...but its tween runs on game time, so nothing has moved yet.
    until(t0, 0.7);
    EXPECT_FALSE(red(a));
    EXPECT_FALSE(Bumped(b));
    app().time().timeScale = 1.0f;
    t->frames(2);
    EXPECT_TRUE(Bumped(b));
}

TEST_F(Taps, LastMoveBlockedRaisesZeroThenMovesOut) {
    Cube* a = add({0, 0, 0}, 0);
    add({0, 2, 0}, 0);
    gm().AddMoves(1);
    startCombo();
    gm().HandleCubeClick(a);
    EXPECT_EQ(seen(), (std::vector<std::string>{"moves:0", "shake", "wrong", "break", "out"}));
    // Without moves a tap does nothing at all.
    events.clear();
    t->runFor(1.0);
    gm().HandleCubeClick(gm().allCubes[1].get());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(gm().PendingBumpCount(), 0u);
}

TEST_F(Taps, CleanTapsClearTheLevelAndTheLastRemovalComesAfterTheWin) {
    Cube* a = add({0, 0, 0}, 0);
    Cube* b = add({1, 0, 0}, 3);
    gm().AddMoves(2);
    events.clear();
    gm().HandleCubeClick(a);
    EXPECT_EQ(events, (std::vector<std::string>{"moves:1", "combo", "note", "moves:1", "removed"}));
    events.clear();
    gm().HandleCubeClick(b);
    EXPECT_EQ(events, (std::vector<std::string>{"moves:0", "combo", "note", "moves:0", "level+1", "win", "removed"}));
    EXPECT_TRUE(gm().allCubes.empty());
}

TEST_F(Taps, LastMoveOnAFreeCubeWithCubesLeftIsALoss) {
    Cube* a = add({0, 0, 0}, 0);
    add({1, 0, 0}, 3);
    gm().AddMoves(1);
    events.clear();
    gm().HandleCubeClick(a);
    EXPECT_EQ(events, (std::vector<std::string>{"moves:0", "combo", "note", "moves:0", "out", "removed"}));
}

TEST_F(Taps, DailyChallengeWinLeavesTheLevelAlone) {
    Constants::IsDayChallenge = true;
    Cube* a = add({0, 0, 0}, 0);
    gm().AddMoves(3);
    events.clear();
    gm().HandleCubeClick(a);
    EXPECT_EQ(events, (std::vector<std::string>{"moves:2", "combo", "note", "moves:2", "win", "removed"}));
}

TEST_F(Taps, PropsBombAndMissingCubesAreIgnored) {
    Cube* prop = add({0, 0, 0}, 0, true);
    Cube* a = add({3, 0, 0}, 0);
    gm().AddMoves(3);
    events.clear();
    gm().HandleCubeClick(prop);
    app().scene().createNode("Bomb")->addComponent<BombSkill>();
    add({0, 0, -3}, 0);  // nearest the camera: the bomb's target, exploding later
    BombSkill::Instance->DoBomb();
    ASSERT_TRUE(BombSkill::Instance->IsBombing());
    gm().HandleCubeClick(a);
    gm().HandleCubeClick(nullptr);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(gm().GetMovesLeft(), 3);
}

TEST_F(Taps, FlightLeavesTheClusterAlongTheArrowAndEndsDestroyed) {
    cluster.root->setLocalEulerAngles({0, 90, 0});  // +z of the cluster is world +x
    Cube* a = add({0, 0, 0}, 4);
    fx::Weak<fx::Node> node(a->node());
    gm().AddMoves(3);
    gm().HandleCubeClick(a);
    EXPECT_EQ(node->parent(), cluster.removed);
    EXPECT_TRUE(node->find("Trail")->activeSelf());
    t->runFor(0.9);
    // Turning the cluster meanwhile does not bend the path.
    cluster.root->setLocalEulerAngles({0, 0, 0});
    t->runFor(0.3);
    const fx::vec3 p = node->position();
    EXPECT_GT(p.x, 15.0f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    t->runFor(0.7);
    EXPECT_FALSE(node);
}

// The trail is only looks: a cube made from a template without a "Trail" child, and one whose
// "Trail" holds no trail effect, fly the same 30 units in 1.8 s at constant speed and are
// destroyed at the end.
TEST_F(Taps, WithoutATrailACubeStillFliesItsThirtyUnitsAndEnds) {
    std::ifstream in(assets.path() / "Cubes/Cube.tpl");
    nlohmann::json tpl = nlohmann::json::parse(in);
    auto& children = tpl["root"]["children"];
    children.erase(std::remove_if(children.begin(), children.end(), [](const nlohmann::json& c) { return c.value("name", "") == "Trail"; }),
                   children.end());
    writeAsset("Cubes/NoTrail.tpl", tpl.dump());
    writeAsset("Levels/Level1.json", puzzletest::LevelText({puzzletest::BlockJson({0, 0, 0}, 1, 3)}));
    gm().cubeTemplateAddress = "Cubes/NoTrail.tpl";
    gm().LoadLevel(1);
    ASSERT_TRUE(runUntilReady());
    ASSERT_EQ(gm().allCubes.size(), 1u);
    Cube* fromTemplate = gm().allCubes[0].get();
    ASSERT_FALSE(fromTemplate->node()->find("Trail"));

    Cube* bare = add({0, 2, 0}, 3);
    fx::Node* trail = bare->node()->find("Trail");
    app().scene().destroy(trail->getComponent<fx::TrailRenderer>());
    t->step();
    ASSERT_FALSE(trail->getComponent<fx::TrailRenderer>());

    const float perFrame = 30.0f / 1.8f * fxtest::TestApp::kDt;  // the tween counts from the next frame
    for (Cube* c : {fromTemplate, bare}) {
        const float y = c->OriginalPosition.y;
        fx::Weak<fx::Node> n(c->node());
        gm().HandleCubeClick(c);
        ASSERT_EQ(n->parent(), cluster.removed);
        const double t0 = app().time().time;
        auto until = [&](double s) {
            while (app().time().time - t0 < s - 1e-6) t->step();
        };
        until(0.45);
        EXPECT_NEAR(n->position().x, 7.5f, perFrame + 0.01f) << y;
        until(0.9);
        EXPECT_NEAR(n->position().x, 15.0f, perFrame + 0.01f) << y;
        EXPECT_NEAR(n->position().y, y, 1e-4f);
        until(1.8 - 2 * fxtest::TestApp::kDt);
        ASSERT_TRUE(n) << y;
        until(1.9);
        EXPECT_FALSE(n) << y;
    }
}

TEST_F(Taps, TappingABlockerMidBumpCancelsItsBumpAndItLeavesFromHome) {
    Cube* a = add({0, 0, 0}, 0);
    Cube* b = add({0, 1, 0}, 3);  // free to the right
    Cube* c = add({0, 2, 0}, 3);  // free to the right
    gm().AddMoves(5);
    gm().HandleCubeClick(a);
    t->runFor(0.1);
    EXPECT_TRUE(Bumped(b));  // bumping now; c's bump still pending
    gm().HandleCubeClick(b);
    EXPECT_EQ(b->node()->parent(), cluster.removed);
    EXPECT_EQ(b->node()->localScale(), fx::vec3(1.0f));
    // b's world position at the start of its flight is its home.
    EXPECT_NEAR(b->node()->position().y, 1.0f, 1e-4f);
    gm().HandleCubeClick(c);  // flies before its scheduled bump
    t->runFor(0.3);
    EXPECT_EQ(c->node()->localScale(), fx::vec3(1.0f));
}

TEST_F(Taps, APropInTheWayEatsTheTrigger) {
    Cube* a = add({0, 0, 0}, 0);
    add({0, 2, 0}, 0, true);
    fx::Weak<fx::Node> n(a->node());
    gm().AddMoves(5);
    startCombo();
    gm().HandleCubeClick(a);
    EXPECT_FALSE(red(a));
    // Its win-and-loss check runs while the trigger is still counted.
    EXPECT_EQ(seen(), (std::vector<std::string>{"moves:4", "shake", "wrong", "break"}));
    t->runFor(0.15);
    EXPECT_EQ(events.back(), "removed");
    EXPECT_TRUE(gm().allCubes.size() == 1 && gm().allCubes[0]->IsProps);
    t->step();
    EXPECT_FALSE(n);
}

TEST_F(Taps, ReviveCancelsPendingBumpsAndRestoresCubes) {
    Cube* a = add({0, 0, 0}, 0);
    Cube* b = add({0, 1, 0}, 0);
    add({0, 4, 0}, 0);
    gm().AddMoves(1);
    gm().HandleCubeClick(a);
    t->runFor(0.1);
    gm().AddMoves(5);
    gm().CancelAllAnimations();
    EXPECT_EQ(gm().PendingBumpCount(), 0u);
    EXPECT_FALSE(red(a));
    t->step();
    for (Cube* c : {a, b}) EXPECT_FALSE(Bumped(c));
    t->runFor(0.5);
    EXPECT_FALSE(Bumped(b));
}

TEST_F(Taps, TheTapPathCastsARayThroughTheScreenPoint) {
    Cube* a = add({0, 0, 0}, 5);
    gm().AddMoves(3);
    const fx::vec3 sp = cluster.camera->WorldToScreenPoint(a->node()->position());
    gm().OnCubeClick(10, 10);  // nothing there
    EXPECT_EQ(gm().GetMovesLeft(), 3);
    gm().OnCubeClick(sp.x, sp.y);
    EXPECT_EQ(gm().GetMovesLeft(), 2);
    EXPECT_EQ(a->node()->parent(), cluster.removed);
}
